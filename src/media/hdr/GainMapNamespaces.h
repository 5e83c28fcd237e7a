#pragma once

#include <string_view>

namespace vistrel {

// The XMP namespaces of gain maps, registered with exiv2 under these prefixes (prepareExiv2), so
// that its keys name them so whatever prefixes a photo's packet binds them to.
namespace gainMapNamespaces {
inline constexpr std::string_view hdrgm = "http://ns.adobe.com/hdr-gain-map/1.0/";
inline constexpr std::string_view container = "http://ns.google.com/photos/1.0/container/";
inline constexpr std::string_view containerItem = "http://ns.google.com/photos/1.0/container/item/";
inline constexpr std::string_view appleGainMap = "http://ns.apple.com/HDRGainMap/1.0/";
inline constexpr std::string_view applePixelData = "http://ns.apple.com/pixeldatainfo/1.0/";

struct Registration {
    std::string_view uri;
    const char *prefix;
};
inline constexpr Registration registrations[] = {{hdrgm, "hdrgm"},
                                                 {container, "Container"},
                                                 {containerItem, "Item"},
                                                 {appleGainMap, "HDRGainMap"},
                                                 {applePixelData, "apdi"}};
} // namespace gainMapNamespaces

// The type of Apple's gain map: of the auxiliary image in a HEIC, and in the XMP of the one in a JPEG.
inline constexpr std::string_view appleGainMapType = "urn:com:apple:photo:2020:aux:hdrgainmap";

} // namespace vistrel
