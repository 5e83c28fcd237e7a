#pragma once

#include "core/geometry/PixelSize.h"
#include "media/codecs/ReadAt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// What a HEIF or AVIF file's header tells of its primary image: its size, already upright because
// libheif applies the rotation boxes itself, and its metadata blocks.
struct HeifHeader {
    std::optional<PixelSize> uprightSize;
    std::string exif; // the TIFF structure of its EXIF item, or empty
    std::string xmp;  // its XMP packet, or empty
};

// From the file's boxes alone when they are plain, with libheif otherwise; none when the bytes are
// not a HEIF file libheif reads.
std::optional<HeifHeader> readHeifHeader(std::string_view bytes);

// The same of a file, LOCALPATH being its path's bytes and READ reading it.
std::optional<HeifHeader> readHeifHeaderFile(const std::string &localPath, const ReadAt &read, std::uint64_t size);

} // namespace vistrel
