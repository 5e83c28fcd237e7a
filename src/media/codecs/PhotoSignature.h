#pragma once

#include "core/geometry/PixelSize.h"
#include "media/codecs/ReadAt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// The kinds of file the decoders take, told by their first bytes.
// isoMedia: HEIF, HEIC and AVIF, and Canon's CR3; otherRaw: raw formats with signatures of their own.
enum class PhotoContainer { unknown, jpeg, png, gif, bmp, webp, tiffLike, isoMedia, otherRaw };

// What the header of a file says: its kind and, where the header tells it, the stored pixel size
// the file claims. Enough to refuse what is not a photo, or a photo over the pixel limit, before
// the rest of the file is read, and to size a photo without a decoder (whose own header reading
// may do much more: libpng reads every chunk before the picture, libjpeg-turbo keeps segments).
struct PhotoSignature {
    PhotoContainer container = PhotoContainer::unknown;
    std::optional<PixelSize> claimedSize; // width and height as the header gives them (not turned)
    // Why the header alone refuses the file (more segments before a JPEG's picture than any photo
    // has); empty when it does not.
    std::string refusal;
};

// Reads the signature from the file's header: its first bytes, the segments before a JPEG's
// frame header and the first directory of a TIFF, however far into the file they reach.
PhotoSignature readPhotoSignature(const ReadAt &read, std::uint64_t size);
PhotoSignature readPhotoSignature(std::string_view bytes);

} // namespace vistrel
