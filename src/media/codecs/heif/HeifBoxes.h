#pragma once

#include "core/geometry/PixelSize.h"
#include "media/codecs/ReadAt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// Whether the bytes start like an ISO media file of the HEIF family (HEIC, HEIF, AVIF).
bool looksLikeHeif(std::string_view bytes);

// What a HEIF or AVIF file's boxes say about its primary image, read from the boxes alone: the
// `meta` box at the top and the bytes of the EXIF item, never the coded picture. libheif reads the
// whole file to tell the same, which is most of the time `vistrel metadata` spends on a phone photo.
struct HeifBoxHeader {
    PixelSize uprightSize; // the image's size after its rotation box
    std::string exifItem;  // the EXIF item's bytes as stored (offset to the TIFF header first), or empty
    std::string xmpItem;   // the XMP packet (a `mime` item of type application/rdf+xml), or empty
};

// None when the boxes are damaged, or hold what this reader leaves to libheif: a clean aperture
// (a crop), an image or EXIF item without its size or stored other than in the file's own bytes.
std::optional<HeifBoxHeader> readHeifBoxes(const ReadAt &read, std::uint64_t fileSize);

// The TIFF structure of an EXIF item's bytes: after four bytes of big-endian offset from their end
// to the TIFF header. Empty when the offset points past the item.
std::string heifExifItemTiff(std::string_view item);

// How many tiles the primary image's grid is made of (its `dimg` references), 0 when the primary
// image is not a grid; none when the boxes are damaged. libheif allocates the whole picture before
// it decodes the tiles, and may refuse their number only then. With ITEM, the grid of that image.
std::optional<std::uint64_t> heifGridTiles(const ReadAt &read, std::uint64_t fileSize,
                                           std::optional<std::uint32_t> item = std::nullopt);

// libheif (1.15.1 as Debian patches it) decodes a grid of at most this many tiles; it stops at 2,000
// derived-image decodes, having allocated the whole picture first (1.5 GiB for a grid of 255 x 255
// references to one small tile, in a file of 130 KB).
inline constexpr std::uint64_t heifMaxGridTiles = 1998;

} // namespace vistrel
