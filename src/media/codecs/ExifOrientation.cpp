/*
 * Finds the EXIF block of a JPEG, PNG or WebP held in memory, and turns a stored picture upright
 * by an orientation. Each container's walk checks the signature, steps from chunk to chunk or
 * segment to segment by the stored lengths, and hands the first EXIF block to
 * exifBlockOrientation. A length that runs past the end, or no block at all, gives 1, for which
 * applyExifOrientation returns the picture unchanged.
 */
#include "media/codecs/ExifOrientation.h"

#include "media/codecs/ExifBlock.h"

#include <QTransform>

#include <cstring>

namespace vistrel {

int exifBlockOrientation(const uchar *data, qsizetype size)
{
    return exifTiffOrientation(std::string_view(reinterpret_cast<const char *>(data), std::size_t(size)));
}

int pngExifOrientation(const QByteArray &png)
{
    const auto *data = reinterpret_cast<const uchar *>(png.constData());
    const qint64 size = png.size();
    if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return 1;
    // Chunks: 4-byte big-endian length, 4-byte type, data, 4-byte CRC.
    qint64 at = 8;
    while (at + 12 <= size) {
        const qint64 length = qint64(data[at]) << 24 | data[at + 1] << 16 | data[at + 2] << 8 | data[at + 3];
        const uchar *type = data + at + 4;
        // The loop condition keeps the right side from going negative; a length equal to it is a
        // chunk that ends exactly with the file.
        if (length > size - at - 12)
            return 1;
        if (std::memcmp(type, "eXIf", 4) == 0)
            return exifBlockOrientation(data + at + 8, length);
        if (std::memcmp(type, "IEND", 4) == 0)
            return 1;
        at += 12 + length;
    }
    return 1;
}

int webpExifOrientation(const QByteArray &webp)
{
    const auto *data = reinterpret_cast<const uchar *>(webp.constData());
    const qint64 size = webp.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0)
        return 1;
    // Chunks: fourcc, 4-byte little-endian length, data padded to an even length.
    qint64 at = 12;
    while (at + 8 <= size) {
        // The top byte is widened before its shift: as an int, 0x80 or more would make the length
        // negative and could move the walk backwards.
        const qint64 length =
            qint64(data[at + 4]) | data[at + 5] << 8 | data[at + 6] << 16 | qint64(data[at + 7]) << 24;
        if (length > size - at - 8)
            return 1;
        if (std::memcmp(data + at, "EXIF", 4) == 0)
            return exifBlockOrientation(data + at + 8, length);
        // The padding byte is not part of the length: a chunk of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    return 1;
}

int jpegExifOrientation(const QByteArray &jpeg)
{
    const auto *data = reinterpret_cast<const uchar *>(jpeg.constData());
    const qsizetype size = jpeg.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return 1;
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return 1;
        const uchar marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image, start of scan: no metadata after
            return 1;
        // TEM and the restart markers stand alone, with no length after them to step by.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes, so a value below 2 cannot be right.
        const qsizetype length = data[at + 2] << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return 1;
        const uchar *segment = data + at + 4;
        const qsizetype segmentSize = length - 2;
        // 14 is the 6-byte prefix and the 8-byte TIFF header. Other APP1 segments, such as XMP,
        // are stepped over.
        if (marker == 0xE1 && segmentSize >= 14 && std::equal(segment, segment + 6, "Exif\0\0"))
            return exifBlockOrientation(segment, segmentSize);
        at += 2 + length;
    }
    return 1;
}

QImage applyExifOrientation(const QImage &stored, int orientation)
{
    const QTransform quarterTurn = QTransform().rotate(90); // clockwise on screen (y down)
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.mirrored(true, true);
    case 4: return stored.mirrored(false, true);
    // The turn comes first: it takes the pixel (x, y) to (height - 1 - y, x), and the mirroring
    // then takes that to (y, x).
    case 5: // transpose
        return stored.transformed(quarterTurn).mirrored(true, false);
    case 6: return stored.transformed(quarterTurn);
    case 7: // transverse
        return stored.transformed(quarterTurn).mirrored(false, true);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

} // namespace vistrel
