#pragma once
// Hostile files made in the tests and by bench/hostile-files.sh: small pictures whose headers
// claim a size they do not hold, and a PNG carrying a colour profile that inflates to megabytes.

#include "HeifFixtures.h"
#include "MediaFixtures.h"
#include "support/TiffFixture.h"

namespace vistrel::test {

inline void putBigEndian(QByteArray &bytes, qsizetype at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char(value >> (8 * (count - 1 - i)) & 0xFF);
}

inline void putLittleEndian(QByteArray &bytes, qsizetype at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char(value >> (8 * i) & 0xFF);
}

inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    putBigEndian(chunk, 0, quint32(data.size()), 4);
    chunk += type + data;
    QByteArray crc(4, '\0');
    putBigEndian(crc, 0, pngCrc(type + data), 4);
    return chunk + crc;
}

// The PNG with its header's size replaced (and the header's checksum made right again).
inline QByteArray pngClaiming(int width, int height)
{
    QByteArray png = writeWithQt(quadrantImage(16, 16), "png");
    QByteArray header = png.mid(16, 13);
    putBigEndian(header, 0, quint32(width), 4);
    putBigEndian(header, 4, quint32(height), 4);
    return png.left(8) + pngChunk("IHDR", header) + png.mid(8 + 25);
}

// A 16 x 16 PNG carrying a colour profile of `size` bytes, compressed in its iCCP chunk as PNG
// requires (zeros shrink a thousandfold: a small file, a big profile).
inline QByteArray pngWithProfileOf(qsizetype size)
{
    const QByteArray png = writeWithQt(quadrantImage(16, 16), "png");
    QByteArray profile(size, '\0');
    putBigEndian(profile, 0, quint32(size), 4);                 // the profile's own length, as its header gives it
    const QByteArray compressed = qCompress(profile, 9).mid(4); // qCompress puts the length first
    const QByteArray chunk = pngChunk("iCCP", QByteArray("huge\0\0", 6) + compressed);
    return png.left(8 + 25) + chunk + png.mid(8 + 25);
}

inline QByteArray jpegClaiming(int width, int height)
{
    QByteArray bytes = writeJpeg(quadrantImage(16, 16));
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    putBigEndian(bytes, frame + 5, quint32(height), 2);
    putBigEndian(bytes, frame + 7, quint32(width), 2);
    return bytes;
}

inline QByteArray gifClaiming(int width, int height)
{
    QByteArray gif = writeGif(quadrantImage(16, 16));
    putLittleEndian(gif, 6, quint32(width), 2);
    putLittleEndian(gif, 8, quint32(height), 2);
    return gif;
}

inline QByteArray bmpClaiming(int width, int height)
{
    QByteArray bmp = writeWithQt(quadrantImage(16, 16), "bmp");
    putLittleEndian(bmp, 18, quint32(width), 4);
    putLittleEndian(bmp, 22, quint32(height), 4);
    return bmp;
}

inline QByteArray tiffClaiming(int width, int height)
{
    return writeTiff(
        {{quadrantImage(16, 16), {TiffEntry::longs(256, {quint32(width)}), TiffEntry::longs(257, {quint32(height)})}}});
}

// The JPEG with COUNT empty segments of MARKER (a comment, an APPn) right after its start: each
// one is four bytes, a megabyte holds 250,000 of them.
inline QByteArray jpegBehindEmptySegments(const QByteArray &jpeg, uchar marker, int count)
{
    QByteArray segments;
    segments.reserve(qsizetype(count) * 4);
    for (int i = 0; i < count; ++i)
        segments.append(char(0xFF)).append(char(marker)).append('\0').append('\2');
    return jpeg.left(2) + segments + jpeg.mid(2);
}

// The WebP with one more chunk at its end, of any four bytes for a name, its RIFF size made right.
inline QByteArray withTrailingWebpChunk(const QByteArray &webp, const QByteArray &name, const QByteArray &data)
{
    QByteArray chunk = name;
    chunk.append(QByteArray(4, '\0'));
    putLittleEndian(chunk, 4, quint32(data.size()), 4);
    chunk += data;
    if (data.size() % 2)
        chunk += '\0';
    QByteArray bytes = webp + chunk;
    putLittleEndian(bytes, 4, quint32(bytes.size() - 8), 4);
    return bytes;
}

// A HEIF whose image spatial extents boxes claim the size (the coded picture stays 64 x 48).
inline QByteArray heifClaiming(int width, int height)
{
    QByteArray heif = writeHeif(quadrantImage(64, 48), {});
    for (qsizetype box = heif.indexOf("ispe"); box >= 0; box = heif.indexOf("ispe", box + 4)) {
        putBigEndian(heif, box + 8, quint32(width), 4);
        putBigEndian(heif, box + 12, quint32(height), 4);
    }
    return heif;
}

} // namespace vistrel::test
