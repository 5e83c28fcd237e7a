#include "media/codecs/PhotoSignature.h"

#include "media/codecs/heif/HeifBoxes.h"

#include <climits>
#include <cstdint>

namespace vistrel {
namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PixelSize> sizeOf(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return PixelSize{int(width), int(height)};
}

// The frame header's size, walking the marker segments before it. A height of 0 (left to a DNL
// marker) gives no size.
std::optional<PixelSize> jpegSize(std::string_view bytes)
{
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            return std::nullopt;
        const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a segment
            at += 2;
            continue;
        }
        const std::size_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size())
                return std::nullopt;
            return sizeOf(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        }
        if (marker == 0xDA || marker == 0xD9) // scan data or the end before any frame header
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// WebP's size: the extended header's canvas, or the lossy or lossless bitstream's own header.
std::optional<PixelSize> webpSize(std::string_view bytes)
{
    if (bytes.size() < 30)
        return std::nullopt;
    const std::string_view chunk = bytes.substr(12, 4);
    if (chunk == "VP8X")
        return sizeOf(std::int64_t(littleEndian(bytes, 24, 3)) + 1, std::int64_t(littleEndian(bytes, 27, 3)) + 1);
    if (chunk == "VP8 ")
        return sizeOf(littleEndian(bytes, 26, 2) & 0x3FFF, littleEndian(bytes, 28, 2) & 0x3FFF);
    if (chunk == "VP8L" && static_cast<unsigned char>(bytes[20]) == 0x2F) {
        const std::uint32_t bits = littleEndian(bytes, 21, 4);
        return sizeOf(std::int64_t(bits & 0x3FFF) + 1, std::int64_t(bits >> 14 & 0x3FFF) + 1);
    }
    return std::nullopt;
}

// The size in a BMP's information header: 16-bit in the old OS/2 layout, 32-bit (the height
// negative for rows stored top down) in the others.
std::optional<PixelSize> bmpSize(std::string_view bytes)
{
    if (bytes.size() < 26)
        return std::nullopt;
    const std::uint32_t headerSize = littleEndian(bytes, 14, 4);
    if (headerSize == 12)
        return sizeOf(littleEndian(bytes, 18, 2), littleEndian(bytes, 20, 2));
    const std::int64_t height = std::int32_t(littleEndian(bytes, 22, 4));
    return sizeOf(std::int32_t(littleEndian(bytes, 18, 4)), height < 0 ? -height : height);
}

} // namespace

PhotoSignature readPhotoSignature(std::string_view head)
{
    const auto startsWith = [&](const char *signature, std::size_t length) {
        return head.starts_with(std::string_view(signature, length));
    };
    if (startsWith("\xFF\xD8\xFF", 3))
        return {PhotoContainer::jpeg, jpegSize(head)};
    if (startsWith("\x89PNG\r\n\x1A\n", 8)) {
        const bool header = head.size() >= 24 && head.substr(12, 4) == "IHDR";
        return {PhotoContainer::png,
                header ? sizeOf(bigEndian(head, 16, 4), bigEndian(head, 20, 4)) : std::optional<PixelSize>()};
    }
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) {
        const bool header = head.size() >= 10;
        return {PhotoContainer::gif,
                header ? sizeOf(littleEndian(head, 6, 2), littleEndian(head, 8, 2)) : std::optional<PixelSize>()};
    }
    if (startsWith("BM", 2))
        return {PhotoContainer::bmp, bmpSize(head)};
    if (startsWith("RIFF", 4) && head.size() >= 12 && head.substr(8, 4) == "WEBP")
        return {PhotoContainer::webp, webpSize(head)};
    if (startsWith("II", 2) || startsWith("MM", 2))
        return {PhotoContainer::tiffLike, std::nullopt}; // pages anywhere in the file
    // An ISO media file of the HEIF family, or Canon's CR3 (refused as raw); not a video.
    if (looksLikeHeif(head) || (head.size() >= 12 && head.substr(4, 8) == "ftypcrx "))
        return {PhotoContainer::isoMedia, std::nullopt}; // the size sits in a box anywhere
    if (startsWith("FUJIFILM", 8) || startsWith("\0MRM", 4))
        return {PhotoContainer::otherRaw, std::nullopt};
    return {};
}

} // namespace vistrel
