#pragma once

#include "media/hdr/GainMapMetadata.h"

#include <string>
#include <string_view>

namespace vistrel {

// What starts a JPEG's APP2 segment of ISO 21496-1 gain-map metadata.
inline constexpr std::string_view isoGainMapIdentifier{"urn:iso:std:iso:ts:21496:-1\0", 28};

// An ISO 21496-1 block: in the primary picture of a JPEG only its versions (saying that a gain map
// follows), in the gain map's own JPEG or a HEIF tone-map item the whole metadata.
struct IsoGainMapBlock {
    enum class Kind {
        versionOnly,
        metadata,
        unreadable,
    };
    Kind kind = Kind::unreadable;
    GainMapMetadata metadata; // with Kind::metadata
    std::string problem;      // with Kind::unreadable: why, in a few words
};

// The block of a JPEG's APP2 segment, after the identifier: big-endian, the minimum and writer
// versions, then flags and the values, as fractions (with one common denominator, or each with
// its own). A block that needs a newer reader (a minimum version above 0), is cut short, or holds
// a denominator of 0 or values that cannot apply is unreadable.
IsoGainMapBlock readIsoGainMapBlock(std::string_view block);

// The payload of a HEIF `tmap` item: a version byte (0), then the same block.
IsoGainMapBlock readToneMapItem(std::string_view item);

} // namespace vistrel
