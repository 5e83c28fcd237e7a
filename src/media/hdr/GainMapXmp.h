#pragma once

#include "media/hdr/GainMapMetadata.h"

#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// What an XMP packet says of a gain map, in the three vocabularies that photos use: Adobe's hdrgm
// (Ultra HDR and Adobe's own files; in the primary picture its version only, in the gain map its
// values), Google's GContainer directory of the items after the primary picture, and Apple's
// HDRGainMap with the pixel-data type of its auxiliary pictures.
struct GainMapXmp {
    bool unreadable = false;       // it names one of those vocabularies, but exiv2 cannot read it
    bool hdrgm = false;            // hdrgm:Version is there
    bool containerGainMap = false; // the GContainer directory lists an item of semantic GainMap
    // The hdrgm values in ISO form, when there are any: GainMapMax and HDRCapacityMax are required,
    // the others have their defaults.
    std::optional<GainMapMetadata> metadata;
    std::string metadataProblem;         // why the hdrgm values there cannot be used
    bool apple = false;                  // HDRGainMap:HDRGainMapVersion, or Apple's gain-map type
    std::optional<double> appleHeadroom; // HDRGainMap:HDRGainMapHeadroom, linear (2 is one stop)
};

// Reads a packet with exiv2; one that names none of the vocabularies is not parsed at all.
GainMapXmp readGainMapXmp(std::string_view packet);

} // namespace vistrel
