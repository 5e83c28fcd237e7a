/*
 * Finds what a JPEG keeps outside its pixels by stepping from marker to marker, without decoding.
 * walkJpegSegments() does the stepping and hands each segment's position to a visitor; the other
 * functions are visitors with their own rules on top. The profile and metadata readers collect
 * payloads during the walk and ignore how it ended, so what was found before damage still counts.
 * The end marker check needs the walk to reach the first scan, then searches on through the
 * picture data itself.
 */
#include "media/codecs/jpeg/JpegSegments.h"

#include <array>
#include <cstring>
#include <optional>

namespace vistrel {

namespace {

constexpr unsigned char startOfScan = 0xDA, endOfImage = 0xD9, app1 = 0xE1, app2 = 0xE2, app13 = 0xED;

// The caller makes sure that two bytes exist at `at`. The casts matter where char is signed: 0xFF
// would otherwise widen to a negative number.
std::uint32_t bigEndian16(std::string_view bytes, std::size_t at)
{
    return std::uint32_t(static_cast<unsigned char>(bytes[at])) << 8 | static_cast<unsigned char>(bytes[at + 1]);
}

} // namespace

JpegWalkEnd walkJpegSegments(WindowedReader &reader, std::uint64_t size,
                             const std::function<bool(const JpegSegment &)> &visit)
{
    std::uint64_t at = 2;
    for (int steps = 0; steps < jpegMaxSegments; ++steps) {
        const std::string header = reader.bytesAt(at, 4);
        // Two bytes are enough here, since an end marker may be the last thing in the file; the
        // length is asked for further down.
        if (header.size() < 2 || static_cast<unsigned char>(header[0]) != 0xFF)
            return JpegWalkEnd::damaged;
        const unsigned char marker = static_cast<unsigned char>(header[1]);
        if (marker == 0xFF) { // fill byte
            // Only one byte is passed, because the second 0xFF may itself start the marker: in FF
            // FF E1 the next step reads FF E1.
            ++at;
            continue;
        }
        if (marker == endOfImage)
            return JpegWalkEnd::endOfImage;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a segment
            at += 2;
            continue;
        }
        if (header.size() < 4)
            return JpegWalkEnd::damaged;
        const std::uint32_t length = bigEndian16(header, 2);
        // The length counts its own two bytes but not the marker. With a marker at 2 and a length
        // of 16, the payload is 14 bytes at 6 and the next marker is at 20.
        if (length < 2 || at + 2 + length > size)
            return JpegWalkEnd::damaged;
        if (!visit({marker, at + 4, length - 2}))
            return JpegWalkEnd::stopped;
        // Checked after the visit, so the visitor gets the scan's header too; entropy-coded data
        // follows it, not another segment.
        if (marker == startOfScan)
            return JpegWalkEnd::scan;
        at += 2 + length;
    }
    return JpegWalkEnd::tooManySegments;
}

std::string jpegIccProfile(std::string_view jpeg)
{
    static constexpr std::string_view identifier("ICC_PROFILE\0", 12);
    const ReadAt read = readAtMemory(jpeg);
    WindowedReader reader(read);
    // Each part's place in the file, by its sequence number (1 to the count the first one gives).
    std::array<std::optional<JpegSegment>, 256> parts;
    int count = 0;
    bool consistent = true;
    walkJpegSegments(reader, jpeg.size(), [&](const JpegSegment &segment) {
        if (segment.marker != app2 || segment.payloadLength < identifier.size() + 2)
            return true;
        const std::string head = reader.bytesAt(segment.payloadAt, identifier.size() + 2);
        if (std::string_view(head).substr(0, identifier.size()) != identifier)
            return true;
        const int sequence = static_cast<unsigned char>(head[12]);
        const int total = static_cast<unsigned char>(head[13]);
        // A first part that gives a total of 0 leaves the count at 0 and is refused just below.
        if (count == 0)
            count = total;
        // One contradicting or repeated part discards the whole profile. Both numbers are single
        // bytes, so the index stays within the 256 places.
        if (total == 0 || total != count || sequence == 0 || sequence > count || parts[std::size_t(sequence)]) {
            consistent = false;
            return false;
        }
        parts[std::size_t(sequence)] = segment;
        return true;
    });
    if (!consistent || count == 0)
        return {};
    std::string profile;
    // Parts may lie in the file in any order. A gap gives no profile at all: with a count of 3,
    // parts 1 and 3 alone are not joined.
    for (int sequence = 1; sequence <= count; ++sequence) {
        const std::optional<JpegSegment> &part = parts[std::size_t(sequence)];
        if (!part)
            return {};
        const std::size_t data = identifier.size() + 2;
        // Cannot go below zero, as the visitor skipped payloads shorter than these 14 bytes. The
        // largest payload, 65533 bytes, yields 65519 of profile.
        profile.append(jpeg.substr(std::size_t(part->payloadAt) + data, part->payloadLength - data));
    }
    return profile;
}

bool jpegReachesEndMarker(std::string_view jpeg)
{
    const ReadAt read = readAtMemory(jpeg);
    WindowedReader reader(read);
    std::uint64_t scanData = 0;
    const auto findScan = [&](const JpegSegment &segment) {
        // Overwritten at each segment; when the walk ends at a scan, the last value is the first
        // byte after that scan's header.
        scanData = segment.payloadAt + segment.payloadLength;
        return true;
    };
    if (walkJpegSegments(reader, jpeg.size(), findScan) != JpegWalkEnd::scan)
        return false;
    std::size_t at = std::size_t(scanData);
    while (at + 1 < jpeg.size()) {
        // The last byte is left out of the search, so a found 0xFF has a byte after it to read.
        const void *found = std::memchr(jpeg.data() + at, 0xFF, jpeg.size() - at - 1);
        if (!found)
            return false;
        at = std::size_t(static_cast<const char *>(found) - jpeg.data());
        const unsigned char next = static_cast<unsigned char>(jpeg[at + 1]);
        if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) { // data, fill, restart
            at += next == 0xFF ? 1 : 2;
            continue;
        }
        if (next == endOfImage)
            return true;
        // A segment between scans (tables, the next scan's header): skipped, then its data.
        if (at + 4 > jpeg.size())
            return false;
        // A length that leads past the end finishes the loop, and the file counts as cut short.
        at += 2 + bigEndian16(jpeg, at + 2);
    }
    return false;
}

JpegMetadataBlocks jpegMetadataBlocks(const ReadAt &read, std::uint64_t size)
{
    // The lengths are spelled out so that the closing zeros belong to the identifiers; without
    // them the views would stop at the first zero.
    static constexpr std::string_view exif("Exif\0\0", 6), xmp("http://ns.adobe.com/xap/1.0/\0", 29),
        photoshop("Photoshop 3.0\0", 14);
    WindowedReader reader(read);
    JpegMetadataBlocks blocks;
    walkJpegSegments(reader, size, [&](const JpegSegment &segment) {
        const auto take = [&](std::string_view identifier, std::string &block) {
            // The first block of a kind wins. A payload with nothing after its identifier is
            // passed over, so a later one can still fill the block.
            if (!block.empty() || segment.payloadLength <= identifier.size() ||
                reader.bytesAt(segment.payloadAt, identifier.size()) != identifier)
                return;
            block = reader.bytesAt(segment.payloadAt + identifier.size(), segment.payloadLength - identifier.size());
        };
        if (segment.marker == app1) {
            take(exif, blocks.exif);
            take(xmp, blocks.xmp);
        } else if (segment.marker == app13) {
            take(photoshop, blocks.photoshop);
        }
        return true;
    });
    return blocks;
}

} // namespace vistrel
