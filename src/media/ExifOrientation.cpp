/*
 * Finds the EXIF orientation in a JPEG's bytes and turns an image upright by it. The segment walk
 * looks for the first Exif block and hands it to a small TIFF reader, whose start() must succeed
 * before orientation() because it sets the byte order. Missing or malformed data yields 1, which
 * leaves the image as stored.
 */
#include "media/ExifOrientation.h"

#include <QTransform>

#include <cstdint>

namespace vistrel {
namespace {

// Every read is bounds-checked against the block: the bytes come from outside.
class TiffReader {
public:
    TiffReader(const uchar *data, qsizetype size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool start()
    {
        if (m_size < 8)
            return false;
        if (m_data[0] == 'I' && m_data[1] == 'I')
            m_little = true;
        else if (m_data[0] == 'M' && m_data[1] == 'M')
            m_little = false;
        else
            return false;
        return u16(2) == 42;
    }
    // The sum is done in 64 bits, so a 32-bit offset from the file cannot wrap past the check.
    bool has(qint64 offset, qint64 length) const { return offset >= 0 && length >= 0 && offset + length <= m_size; }
    // Does no check itself: callers must have made sure that the bytes exist. Bytes 01 12 read as
    // 0x0112 big-endian and 0x1201 little-endian.
    quint16 u16(qint64 at) const
    {
        return m_little ? quint16(m_data[at] | m_data[at + 1] << 8) : quint16(m_data[at] << 8 | m_data[at + 1]);
    }
    quint32 u32(qint64 at) const
    {
        // Widened to unsigned first, as shifting a byte of 0x80 or more by 24 would overflow an
        // int.
        const quint32 a = m_data[at], b = m_data[at + 1], c = m_data[at + 2], d = m_data[at + 3];
        return m_little ? (a | b << 8 | c << 16 | d << 24) : (a << 24 | b << 16 | c << 8 | d);
    }

    int orientation() const
    {
        const qint64 ifd0 = u32(4);
        if (!has(ifd0, 2))
            return 1;
        const int count = u16(ifd0);
        for (int i = 0; i < count; ++i) {
            // Offsets count from the TIFF header. A directory is a 2-byte count followed by
            // 12-byte entries, so with ifd0 at 8 the third entry is at 8 + 2 + 24 = 34.
            const qint64 entry = ifd0 + 2 + qint64(i) * 12;
            if (!has(entry, 12))
                return 1;
            if (u16(entry) != 0x0112)
                continue;
            const quint16 type = u16(entry + 2);
            const quint32 n = u32(entry + 4);
            if (type != 3 || n < 1) // SHORT
                return 1;
            // A single SHORT is stored in the entry's value field itself, in its first two bytes
            // for either byte order.
            const int value = u16(entry + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
        return 1;
    }

private:
    const uchar *m_data;
    qsizetype m_size;
    bool m_little = true;
};

} // namespace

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
        // These markers stand alone, with no length field to skip.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: 16 means 14 bytes of content and
        // a step of 18 to the next marker.
        const qsizetype length = data[at + 2] << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return 1;
        const uchar *segment = data + at + 4;
        const qsizetype segmentSize = length - 2;
        // 14 is the 6-byte identifier plus the 8-byte TIFF header. Other APP1 content, such as
        // XMP, fails the comparison and is skipped.
        if (marker == 0xE1 && segmentSize >= 14 && std::equal(segment, segment + 6, "Exif\0\0")) {
            TiffReader tiff(segment + 6, segmentSize - 6);
            return tiff.start() ? tiff.orientation() : 1;
        }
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
    // The turn takes (x, y) to (h-1-y, x) and the mirror makes that (y, x), so rows become
    // columns; the order of the two steps matters.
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
