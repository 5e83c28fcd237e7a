#include "media/colour/StoredIccProfile.h"

#include "media/codecs/TiffStructure.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <zlib.h>

namespace vistrel {
namespace {

quint32 bigEndian32(const uchar *at)
{
    return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | at[3];
}
quint32 littleEndian32(const uchar *at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

// A zlib stream inflated, as long as the result stays within the limit; empty otherwise. A small
// chunk may inflate to gigabytes: the output is never let grow past the limit.
QByteArray inflateWithin(const uchar *data, qint64 size, qsizetype limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    QByteArray out;
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = uInt(std::min<qint64>(size, UINT_MAX));
    int status = Z_OK;
    // A stream cut short ends with Z_BUF_ERROR: no progress is possible.
    while (status == Z_OK && out.size() <= limit) {
        const qsizetype filled = out.size();
        const qsizetype room = std::min<qsizetype>(std::max<qsizetype>(filled, 1 << 16), limit + 1 - filled);
        out.resize(filled + room);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + filled);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        out.truncate(filled + room - qsizetype(stream.avail_out));
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size() > limit)
        return {};
    return out;
}

bool isChunkType(const uchar *type)
{
    return std::all_of(type, type + 4, [](uchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// PNG chunks: 4-byte big-endian length, 4-byte type, data, 4-byte CRC. The profile chunk comes
// before the image data: the walk stops there, and at anything that is not a chunk.
QByteArray pngProfile(const uchar *data, qint64 size)
{
    if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return {};
    for (qint64 at = 8; at + 12 <= size;) {
        const qint64 length = bigEndian32(data + at);
        const uchar *type = data + at + 4;
        if (length > size - at - 12 || !isChunkType(type) || std::memcmp(type, "IDAT", 4) == 0 ||
            std::memcmp(type, "IEND", 4) == 0)
            return {};
        if (std::memcmp(type, "iCCP", 4) == 0) {
            // A name of 1 to 79 bytes, its terminating zero, the compression method (0: zlib), the stream.
            const uchar *chunk = data + at + 8;
            const auto *nameEnd =
                static_cast<const uchar *>(std::memchr(chunk, 0, size_t(std::min<qint64>(length, 80))));
            if (!nameEnd || nameEnd == chunk || nameEnd + 2 > chunk + length || nameEnd[1] != 0)
                return {};
            return inflateWithin(nameEnd + 2, chunk + length - (nameEnd + 2), jpegIccProfileLimit);
        }
        at += 12 + length;
    }
    return {};
}

// WebP's RIFF chunks: fourcc, 4-byte little-endian length, data padded to an even length.
QByteArray webpProfile(const uchar *data, qint64 size)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0)
        return {};
    for (qint64 at = 12; at + 8 <= size;) {
        const qint64 length = littleEndian32(data + at + 4);
        if (length > size - at - 8)
            return {};
        if (std::memcmp(data + at, "ICCP", 4) == 0)
            return length <= jpegIccProfileLimit
                       ? QByteArray(reinterpret_cast<const char *>(data + at + 8), qsizetype(length))
                       : QByteArray();
        at += 8 + length + (length & 1);
    }
    return {};
}

// The InterColorProfile tag (34675, UNDEFINED bytes) of the first directory.
QByteArray tiffProfile(const uchar *data, qint64 size)
{
    const TiffStructure tiff(data, size);
    if (!tiff.isValid() || tiff.magic() != 42)
        return {};
    const auto entry = tiff.find(tiff.firstDirectory(), 34675);
    if (!entry || (entry->type != 7 && entry->type != 1) || entry->count > quint32(jpegIccProfileLimit))
        return {};
    const qint64 at = tiff.valuesAt(*entry, 1);
    if (!tiff.has(at, entry->count))
        return {};
    return QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(entry->count));
}

} // namespace

QByteArray storedIccProfile(const QByteArray &bytes, const QByteArray &format)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (format == "png")
        return pngProfile(data, bytes.size());
    if (format == "webp")
        return webpProfile(data, bytes.size());
    if (format == "tiff")
        return tiffProfile(data, bytes.size());
    return {};
}

bool isRgbIccProfile(const QByteArray &icc)
{
    // In the header: the data colour space at byte 16, the signature "acsp" at 36.
    return icc.size() >= 128 && icc.size() <= jpegIccProfileLimit &&
           std::memcmp(icc.constData() + 16, "RGB ", 4) == 0 && std::memcmp(icc.constData() + 36, "acsp", 4) == 0;
}

} // namespace vistrel
