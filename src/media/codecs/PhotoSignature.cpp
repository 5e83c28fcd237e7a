#include "media/codecs/PhotoSignature.h"

#include "media/codecs/WindowedReader.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/jpeg/JpegSegments.h"

#include <algorithm>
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
std::optional<PixelSize> jpegSize(WindowedReader &reader, std::uint64_t size, std::string &refusal)
{
    std::optional<PixelSize> frameSize;
    const JpegWalkEnd end = walkJpegSegments(reader, size, [&](const JpegSegment &segment) {
        const unsigned char marker = segment.marker;
        if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
            return marker != 0xDA; // no frame header before the scan: no size
        const std::string frame = reader.bytesAt(segment.payloadAt, 5);
        if (frame.size() == 5 && segment.payloadLength >= 5)
            frameSize = sizeOf(bigEndian(frame, 3, 2), bigEndian(frame, 1, 2));
        return false;
    });
    if (end == JpegWalkEnd::tooManySegments)
        refusal = "more than " + std::to_string(jpegMaxSegments) + " segments before the picture";
    return frameSize;
}

// The size in the first directory of a TIFF, unless that directory holds a reduced picture (a raw
// file's preview): the first page, as the readers take it. Of a directory, only as many entries
// are read as a camera writes there.
std::optional<PixelSize> tiffSize(WindowedReader &reader)
{
    constexpr std::uint32_t maxEntries = 4096;
    const std::string header = reader.bytesAt(0, 8);
    if (header.size() < 8)
        return std::nullopt;
    const bool little = header[0] == 'I';
    const auto number = [little](std::string_view bytes, std::size_t at, int count) {
        return little ? littleEndian(bytes, at, count) : bigEndian(bytes, at, count);
    };
    if (number(header, 2, 2) != 42) // BigTIFF is laid out otherwise
        return std::nullopt;
    const std::uint64_t directory = number(header, 4, 4);
    const std::string countBytes = reader.bytesAt(directory, 2);
    if (countBytes.size() < 2)
        return std::nullopt;
    const std::uint32_t count = std::min<std::uint32_t>(number(countBytes, 0, 2), maxEntries);
    const std::string entries = reader.bytesAt(directory + 2, std::uint64_t(count) * 12);
    std::int64_t width = 0, height = 0;
    for (std::size_t at = 0; at + 12 <= entries.size(); at += 12) {
        const std::uint32_t tag = number(entries, at, 2), type = number(entries, at + 2, 2);
        if ((type != 3 && type != 4) || number(entries, at + 4, 4) != 1)
            continue; // one SHORT or LONG
        const std::uint32_t value = type == 3 ? number(entries, at + 8, 2) : number(entries, at + 8, 4);
        if (tag == 254 && (value & 1)) // NewSubfileType: a reduced picture
            return std::nullopt;
        if (tag == 256)
            width = value;
        else if (tag == 257)
            height = value;
    }
    return sizeOf(width, height);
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

PhotoSignature readPhotoSignature(const ReadAt &read, std::uint64_t size)
{
    WindowedReader reader(read);
    // JPEG and TIFF aside, the kinds put their size in their first bytes; a HEIF file's first box
    // lists its brands.
    const std::string first = reader.bytesAt(0, 4096);
    const std::string_view head(first);
    using namespace std::string_view_literals;
    const auto startsWith = [&](std::string_view signature) { return head.starts_with(signature); };
    if (startsWith("\xFF\xD8\xFF"sv)) {
        PhotoSignature signature{PhotoContainer::jpeg, {}, {}};
        signature.claimedSize = jpegSize(reader, size, signature.refusal);
        return signature;
    }
    if (startsWith("\x89PNG\r\n\x1A\n"sv)) {
        const bool header = head.size() >= 24 && head.substr(12, 4) == "IHDR";
        return {PhotoContainer::png,
                header ? sizeOf(bigEndian(head, 16, 4), bigEndian(head, 20, 4)) : std::optional<PixelSize>(),
                {}};
    }
    if (startsWith("GIF87a"sv) || startsWith("GIF89a"sv)) {
        const bool header = head.size() >= 10;
        return {PhotoContainer::gif,
                header ? sizeOf(littleEndian(head, 6, 2), littleEndian(head, 8, 2)) : std::optional<PixelSize>(),
                {}};
    }
    if (startsWith("BM"sv))
        return {PhotoContainer::bmp, bmpSize(head), {}};
    if (startsWith("RIFF"sv) && head.size() >= 12 && head.substr(8, 4) == "WEBP")
        return {PhotoContainer::webp, webpSize(head), {}};
    if (startsWith("II*\0"sv) || startsWith("MM\0*"sv))
        return {PhotoContainer::tiffLike, tiffSize(reader), {}};
    if (startsWith("II"sv) || startsWith("MM"sv))
        return {PhotoContainer::tiffLike, std::nullopt, {}}; // BigTIFF and the raw formats built like TIFF
    // An ISO media file of the HEIF family, or Canon's CR3 (refused as raw); not a video.
    if (looksLikeHeif(head) || (head.size() >= 12 && head.substr(4, 8) == "ftypcrx "))
        return {PhotoContainer::isoMedia, std::nullopt, {}}; // the size sits in a box anywhere
    if (startsWith("FUJIFILM"sv) || startsWith("\0MRM"sv))
        return {PhotoContainer::otherRaw, std::nullopt, {}};
    return {};
}

PhotoSignature readPhotoSignature(std::string_view bytes)
{
    return readPhotoSignature(readAtMemory(bytes), bytes.size());
}

} // namespace vistrel
