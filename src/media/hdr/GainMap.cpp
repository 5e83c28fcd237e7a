/*
 * Gives gain map sources their fixed names, and compares a map's shape with its photo's. The names
 * are views of string literals, so they stay valid for the whole run.
 */
#include "media/hdr/GainMap.h"

namespace vistrel {

std::string_view gainMapSourceKey(GainMapSource source)
{
    switch (source) {
    case GainMapSource::ultraHdr: return "ultra-hdr";
    case GainMapSource::isoJpeg: return "iso-jpeg";
    case GainMapSource::adobeJpeg: return "adobe-jpeg";
    case GainMapSource::appleJpeg: return "apple-jpeg";
    case GainMapSource::appleHeic: return "apple-heic";
    case GainMapSource::heifToneMap: return "heif-tmap";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

std::string_view gainMapSourceName(GainMapSource source)
{
    switch (source) {
    case GainMapSource::ultraHdr: return "Ultra HDR JPEG";
    case GainMapSource::isoJpeg: return "ISO 21496-1 JPEG";
    case GainMapSource::adobeJpeg: return "Adobe gain-map JPEG";
    case GainMapSource::appleJpeg: return "Apple JPEG";
    case GainMapSource::appleHeic: return "Apple HEIC";
    case GainMapSource::heifToneMap: return "HEIF tone-map item";
    }
    return {};
}

bool gainMapFitsPhoto(PixelSize map, PixelSize photo)
{
    if (map.isEmpty() || photo.isEmpty())
        return false;
    // The scales each side allows, (mapSide +- 1) / photoSide, must overlap.
    const std::int64_t mw = map.width, mh = map.height, pw = photo.width, ph = photo.height;
    // Cross-multiplied in 64 bits, so nothing is rounded. For a 4000 x 3000 photo, a 1000 x 751
    // map fits (750 * 4000 = 3000000 <= 1001 * 3000 = 3003000), but 1000 x 752 does not (751 *
    // 4000 = 3004000).
    return (mw - 1) * ph <= (mh + 1) * pw && (mh - 1) * pw <= (mw + 1) * ph;
}

std::string gainMapShapeReason(PixelSize map, PixelSize photo)
{
    return "the gain map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
           ", not of the photo's shape (" + std::to_string(photo.width) + " x " + std::to_string(photo.height) + ")";
}

} // namespace vistrel
