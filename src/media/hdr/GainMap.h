#pragma once

#include "core/geometry/PixelSize.h"
#include "media/hdr/GainMapMetadata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// The kinds of file a gain map comes in.
enum class GainMapSource {
    ultraHdr,    // a JPEG with hdrgm XMP and a GContainer directory, the map after it (MPF)
    isoJpeg,     // a JPEG with ISO 21496-1 blocks only
    adobeJpeg,   // a JPEG with hdrgm XMP and no GContainer directory
    appleJpeg,   // an iPhone's JPEG: the map is an MPF picture of Apple's type
    appleHeic,   // an iPhone's HEIC: the map is an auxiliary image of Apple's type
    heifToneMap, // a HEIF with an ISO 21496-1 tone-map item (`tmap`), from Samsung or iOS 18
};

// A short name for scripts ("ultra-hdr") and one for people ("Ultra HDR JPEG").
std::string_view gainMapSourceKey(GainMapSource source);
std::string_view gainMapSourceName(GainMapSource source);

// A photo's gain map as its file holds it, found from the headers without decoding a pixel.
struct GainMap {
    GainMapSource source = GainMapSource::ultraHdr;
    GainMapMetadata metadata;
    PixelSize size;   // upright: the photo's orientation applied, as to the photo
    int channels = 1; // of its pixels: 1 (grey), or 3 (red, green, blue)
    // The EXIF orientation (1 to 8) that turns the stored map upright: the photo's own, whatever
    // the map's file says (HEIF rotation and mirror boxes given as their equivalent).
    int orientation = 1;
    // Where the map's pixels are. A JPEG's map is a JPEG of its own in the file's bytes; a HEIF's
    // is an image item.
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::uint32_t item = 0;
};

// What a photo's file holds of a gain map: one, or none, with the reason when the file says it has
// one (a damaged or missing map, values that cannot apply): the photo then reads as SDR, and an
// export says why.
struct GainMapReading {
    std::optional<GainMap> gainMap;
    std::string sdrReason;
};

// Whether a gain map of size MAP (stored) has the shape of a photo of size PHOTO (stored): some
// scale turns the one into the other, each side rounded to within one pixel of the map.
bool gainMapFitsPhoto(PixelSize map, PixelSize photo);

// The reason for a map whose shape differs from the photo's.
std::string gainMapShapeReason(PixelSize map, PixelSize photo);

} // namespace vistrel
