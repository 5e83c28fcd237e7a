#include "media/codecs/ChunkWalk.h"

#include "core/shotcard/TextTrimming.h"
#include "media/codecs/WindowedReader.h"

#include <algorithm>
#include <iterator>

namespace vistrel {
namespace {

// A 250-megapixel PNG written in libpng's 8 KB data chunks has about 125,000 of them.
constexpr int maxChunks = 1 << 20;
constexpr std::uint64_t maxMetadataBytes = 64u << 20;
// Enough of an image chunk for exiv2 to read the picture's size from (VP8: 10 bytes, VP8L: 5,
// ANMF: 12).
constexpr std::uint32_t imageHeaderBytes = 16;

enum class Format { png, webp };

// The first byte weighs most: 00 00 01 02 gives 258. The caller makes sure that four bytes are
// there.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Goes from the last byte to the first, so 02 01 00 00 gives 258.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::string littleEndianBytes(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i) & 0xFF);
    return bytes;
}

// Letters; for WebP also digits and spaces, and NULs that end a shorter name ("XMP\0", as
// ImageMagick 6 writes the XMP chunk's name).
bool isChunkType(std::string_view type, Format format)
{
    if (type.size() != 4)
        return false;
    const std::size_t nul = format == Format::webp ? type.find('\0') : std::string_view::npos;
    if (nul == 0 || (nul != std::string_view::npos && type.find_first_not_of('\0', nul) != std::string_view::npos))
        return false;
    const std::string_view name = type.substr(0, nul);
    return std::all_of(name.begin(), name.end(), [format](char c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return letter || (format == Format::webp && ((c >= '0' && c <= '9') || c == ' '));
    });
}

// An iTXt chunk's text when its keyword is the one XMP goes under: the keyword, a NUL, the
// compression flag and method, the language and the translated keyword (each ended by a NUL),
// then the text. A compressed packet is not inflated here: only told.
void takePngXmp(std::string_view data, ChunkWalk &walk)
{
    static constexpr std::string_view keyword("XML:com.adobe.xmp\0", 18);
    if (!walk.xmp.empty() || !data.starts_with(keyword) || data.size() < keyword.size() + 2)
        return;
    if (data[keyword.size()] != '\0') {
        walk.xmpCompressed = true;
        return;
    }
    std::size_t at = keyword.size() + 2;
    for (int field = 0; field < 2 && at != std::string_view::npos; ++field) {
        at = data.find('\0', at);
        if (at != std::string_view::npos)
            ++at;
    }
    if (at != std::string_view::npos)
        walk.xmp = std::string(data.substr(at));
}

// The chunks exiv2 reads metadata or the picture's size from.
bool pngKeeps(std::string_view type)
{
    static constexpr std::string_view kept[] = {"IHDR", "tEXt", "zTXt", "iTXt", "eXIf", "iCCP"};
    return std::find(std::begin(kept), std::end(kept), type) != std::end(kept);
}

// A name as exiv2 reads it: ImageMagick 6 names the XMP chunk "XMP\0", which exiv2 would skip.
std::string webpChunkName(std::string_view type)
{
    return type == std::string_view("XMP\0", 4) ? std::string("XMP ") : std::string(type);
}

bool webpKeepsWhole(std::string_view type)
{
    const std::string lower = asciiLowercased(webpChunkName(type)); // exiv2 compares them in any case
    return lower == "vp8x" || lower == "iccp" || lower == "exif" || lower == "xmp ";
}

bool webpKeepsHeader(std::string_view type)
{
    const std::string lower = asciiLowercased(type);
    return lower == "vp8 " || lower == "vp8l" || lower == "anmf";
}

ChunkWalk walkPng(WindowedReader &reader, std::uint64_t size, bool copyMetadata)
{
    ChunkWalk walk{size, {}};
    std::string &copy = walk.forMetadata;
    if (copyMetadata)
        copy = reader.bytesAt(0, 8);
    std::uint64_t copied = 0;
    std::uint64_t at = 8;
    for (int count = 0; count < maxChunks; ++count) {
        const std::string header = reader.bytesAt(at, 8);
        if (header.size() < 8)
            break; // the file ends (or is cut) here
        const std::uint32_t length = bigEndian32(header, 0);
        const std::string_view type = std::string_view(header).substr(4, 4);
        if (!isChunkType(type, Format::png) || length > 0x7FFFFFFFu) {
            walk.end = at;
            break;
        }
        const std::uint64_t next = at + 12 + length;
        if (next > size) {
            walk.cut = true;
            break;
        }
        if (copyMetadata && pngKeeps(type) && copied + 12 + length <= maxMetadataBytes) {
            const std::string chunk = reader.bytesAt(at, 12 + length);
            copy += chunk;
            copied += 12 + length;
            const std::string_view data = std::string_view(chunk).substr(8, length);
            if (type == "eXIf" && walk.exif.empty())
                walk.exif = std::string(data);
            else if (type == "iTXt")
                takePngXmp(data, walk);
        }
        if (type == "IEND") {
            walk.end = next;
            break;
        }
        at = next;
    }
    if (copyMetadata)
        copy.append("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return walk;
}

ChunkWalk walkWebp(WindowedReader &reader, std::uint64_t size, bool copyMetadata)
{
    ChunkWalk walk{size, {}};
    std::string &copy = walk.forMetadata;
    if (copyMetadata)
        copy.assign("RIFF\0\0\0\0WEBP", 12);
    const std::uint64_t riffEnd = std::uint64_t(littleEndian32(reader.bytesAt(0, 12), 4)) + 8;
    std::uint64_t copied = 0;
    std::uint64_t at = 12;
    for (int count = 0; count < maxChunks; ++count) {
        if (at >= riffEnd) {
            walk.end = std::min(riffEnd, size);
            break;
        }
        const std::string header = reader.bytesAt(at, 8);
        if (header.size() < 8) {
            // The RIFF claims more than the file holds: the chunks end here, or at the file's end
            // when the last one's padding byte is missing.
            walk.end = std::min(at, size);
            break;
        }
        const std::string_view type = std::string_view(header).substr(0, 4);
        const std::uint32_t length = littleEndian32(header, 4);
        if (!isChunkType(type, Format::webp)) {
            walk.end = at;
            break;
        }
        const std::uint64_t dataEnd = at + 8 + length;
        if (dataEnd > size) {
            walk.cut = true;
            break;
        }
        if (copyMetadata && copied + 8 + length <= maxMetadataBytes) {
            std::uint32_t kept = 0;
            if (webpKeepsWhole(type))
                kept = length;
            else if (webpKeepsHeader(type))
                kept = std::min(length, imageHeaderBytes);
            if (kept > 0) {
                const std::string data = reader.bytesAt(at + 8, kept);
                copy.append(webpChunkName(type));
                copy += littleEndianBytes(kept);
                copy += data;
                if (kept % 2)
                    copy += '\0';
                copied += 8 + kept;
                const std::string lower = asciiLowercased(webpChunkName(type));
                if (lower == "exif" && walk.exif.empty()) // some writers keep JPEG's "Exif\0\0" before it
                    walk.exif = data.starts_with(std::string_view("Exif\0\0", 6)) ? data.substr(6) : data;
                else if (lower == "xmp " && walk.xmp.empty())
                    walk.xmp = data;
            }
        }
        at = dataEnd + length % 2;
    }
    if (copyMetadata)
        copy.replace(4, 4, littleEndianBytes(std::uint32_t(copy.size() - 8)));
    return walk;
}

} // namespace

// Twelve bytes cover both signatures. WebP needs them all, since its name follows the RIFF size;
// PNG needs only the first eight.
std::optional<ChunkWalk> walkChunks(const ReadAt &read, std::uint64_t fileSize, bool copyMetadata)
{
    WindowedReader reader(read);
    const std::string head = reader.bytesAt(0, 12);
    const std::string_view start(head);
    if (start.starts_with(std::string_view("\x89PNG\r\n\x1A\n", 8)))
        return walkPng(reader, fileSize, copyMetadata);
    if (start.size() == 12 && start.starts_with("RIFF") && start.substr(8, 4) == "WEBP")
        return walkWebp(reader, fileSize, copyMetadata);
    return std::nullopt;
}

std::optional<ChunkWalk> walkChunks(std::string_view bytes, bool copyMetadata)
{
    return walkChunks(readAtMemory(bytes), bytes.size(), copyMetadata);
}

} // namespace vistrel
