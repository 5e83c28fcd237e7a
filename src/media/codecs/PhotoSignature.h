#pragma once

#include "core/geometry/PixelSize.h"

#include <optional>
#include <string_view>

namespace vistrel {

// The kinds of file the decoders take, told by their first bytes.
// isoMedia: HEIF, HEIC and AVIF, and Canon's CR3; otherRaw: raw formats with signatures of their own.
enum class PhotoContainer { unknown, jpeg, png, gif, bmp, webp, tiffLike, isoMedia, otherRaw };

// What the first bytes of a file say: its kind and, where the header sits in them, the stored
// pixel size the file claims. Enough to refuse what is not a photo, or a photo over the pixel
// limit, before the rest of the file is read.
struct PhotoSignature {
    PhotoContainer container = PhotoContainer::unknown;
    std::optional<PixelSize> claimedSize; // width and height as the header gives them (not turned)
};

// Reads the signature from the start of a file (a few hundred kilobytes hold a JPEG's frame
// header behind its metadata segments; the other kinds put their size in the first bytes).
PhotoSignature readPhotoSignature(std::string_view head);

} // namespace vistrel
