#include "media/codecs/ChunkWalk.h"

#include <algorithm>

namespace vistrel {
namespace {

// A 250-megapixel PNG written in libpng's 8 KB data chunks has about 125,000 of them.
constexpr int maxChunks = 1 << 20;
constexpr quint64 maxMetadataBytes = 64u << 20;
// Enough of an image chunk for exiv2 to read the picture's size from (VP8: 10 bytes, VP8L: 5,
// ANMF: 12).
constexpr quint32 imageHeaderBytes = 16;
constexpr qsizetype windowBytes = 4096;

enum class Format { png, webp };

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

QByteArray littleEndianBytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i) & 0xFF);
    return bytes;
}

bool isChunkType(const QByteArray &type, Format format)
{
    if (type.size() != 4)
        return false;
    return std::all_of(type.begin(), type.end(), [format](char c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return letter || (format == Format::webp && ((c >= '0' && c <= '9') || c == ' '));
    });
}

// Reads through a small window, so that following many small chunks costs few reads.
class WindowedReader {
public:
    WindowedReader(const ReadAt &read)
        : m_read(read)
    {
    }

    QByteArray bytesAt(quint64 offset, quint64 length)
    {
        if (offset >= m_windowAt && offset - m_windowAt + length <= quint64(m_window.size()))
            return m_window.mid(qsizetype(offset - m_windowAt), qsizetype(length));
        if (length > quint64(windowBytes))
            return m_read(offset, length);
        m_windowAt = offset;
        m_window = m_read(offset, windowBytes);
        return m_window.left(qsizetype(length));
    }

private:
    const ReadAt &m_read;
    quint64 m_windowAt = 0;
    QByteArray m_window;
};

// The chunks exiv2 reads metadata or the picture's size from.
bool pngKeeps(const QByteArray &type)
{
    static const QByteArray kept[] = {"IHDR", "tEXt", "zTXt", "iTXt", "eXIf", "iCCP"};
    return std::find(std::begin(kept), std::end(kept), type) != std::end(kept);
}

bool webpKeepsWhole(const QByteArray &type)
{
    const QByteArray upper = type.toUpper(); // exiv2 compares them so
    return upper == "VP8X" || upper == "ICCP" || upper == "EXIF" || upper == "XMP ";
}

bool webpKeepsHeader(const QByteArray &type)
{
    const QByteArray upper = type.toUpper();
    return upper == "VP8 " || upper == "VP8L" || upper == "ANMF";
}

ChunkWalk walkPng(WindowedReader &reader, quint64 size, bool copyMetadata)
{
    ChunkWalk walk{size, {}};
    QByteArray &copy = walk.forMetadata;
    if (copyMetadata)
        copy = reader.bytesAt(0, 8);
    quint64 copied = 0;
    quint64 at = 8;
    for (int count = 0; count < maxChunks; ++count) {
        const QByteArray header = reader.bytesAt(at, 8);
        if (header.size() < 8)
            break; // the file ends (or is cut) here
        const quint32 length = bigEndian32(header, 0);
        const QByteArray type = header.mid(4, 4);
        if (!isChunkType(type, Format::png) || length > 0x7FFFFFFFu) {
            walk.end = at;
            break;
        }
        const quint64 next = at + 12 + length;
        if (next > size)
            break;
        if (copyMetadata && pngKeeps(type) && copied + 12 + length <= maxMetadataBytes) {
            copy += reader.bytesAt(at, 12 + length);
            copied += 12 + length;
        }
        if (type == "IEND") {
            walk.end = next;
            break;
        }
        at = next;
    }
    if (copyMetadata)
        copy += QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return walk;
}

ChunkWalk walkWebp(WindowedReader &reader, quint64 size, bool copyMetadata)
{
    ChunkWalk walk{size, {}};
    QByteArray &copy = walk.forMetadata;
    if (copyMetadata)
        copy = QByteArray("RIFF\0\0\0\0WEBP", 12);
    const quint64 riffEnd = quint64(littleEndian32(reader.bytesAt(0, 12), 4)) + 8;
    quint64 copied = 0;
    quint64 at = 12;
    for (int count = 0; count < maxChunks; ++count) {
        if (at >= riffEnd) {
            walk.end = std::min(riffEnd, size);
            break;
        }
        const QByteArray header = reader.bytesAt(at, 8);
        if (header.size() < 8)
            break;
        const QByteArray type = header.left(4);
        const quint32 length = littleEndian32(header, 4);
        if (!isChunkType(type, Format::webp)) {
            walk.end = at;
            break;
        }
        const quint64 dataEnd = at + 8 + length;
        if (dataEnd > size)
            break;
        if (copyMetadata && copied + 8 + length <= maxMetadataBytes) {
            quint32 kept = 0;
            if (webpKeepsWhole(type))
                kept = length;
            else if (webpKeepsHeader(type))
                kept = std::min(length, imageHeaderBytes);
            if (kept > 0) {
                copy += type + littleEndianBytes(kept) + reader.bytesAt(at + 8, kept);
                if (kept % 2)
                    copy += '\0';
                copied += 8 + kept;
            }
        }
        at = dataEnd + length % 2;
    }
    if (copyMetadata)
        copy.replace(4, 4, littleEndianBytes(quint32(copy.size() - 8)));
    return walk;
}

} // namespace

std::optional<ChunkWalk> walkChunks(const ReadAt &read, quint64 fileSize, bool copyMetadata)
{
    WindowedReader reader(read);
    const QByteArray head = reader.bytesAt(0, 12);
    if (head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)))
        return walkPng(reader, fileSize, copyMetadata);
    if (head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return walkWebp(reader, fileSize, copyMetadata);
    return std::nullopt;
}

std::optional<ChunkWalk> walkChunks(const QByteArray &bytes, bool copyMetadata)
{
    const ReadAt read = [&bytes](quint64 offset, quint64 length) {
        if (offset >= quint64(bytes.size()))
            return QByteArray();
        return bytes.mid(qsizetype(offset), qsizetype(std::min<quint64>(length, quint64(bytes.size()) - offset)));
    };
    return walkChunks(read, quint64(bytes.size()), copyMetadata);
}

} // namespace vistrel
