#pragma once
// Pictures and files made in the photo tests: a picture of two flat halves, and JPEGs carrying an
// EXIF orientation.

#include <QByteArray>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdlib>
#include <ostream>

namespace vistrel::test {

inline const QRgb leftColor = qRgb(220, 30, 30);
inline const QRgb rightColor = qRgb(30, 40, 220);

// Left half red, right half blue: a turn, a mirror or a wrong crop moves the colours.
inline QImage halvesImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(rightColor);
    QPainter(&image).fillRect(0, 0, width / 2, height, QColor(leftColor));
    return image;
}

// The largest difference of one colour channel.
inline int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// A JPEG with an APP1 EXIF block holding one tag: the orientation (1 to 8).
inline QByteArray jpegWithOrientation(const QImage &stored, int orientation)
{
    QByteArray tiff("II\x2A\x00\x08\x00\x00\x00", 8);
    const uchar entry[] = {1,
                           0, // one directory entry
                           0x12,
                           0x01,
                           3,
                           0, // tag 0x0112 (orientation), SHORT
                           1,
                           0,
                           0,
                           0, // one value
                           uchar(orientation),
                           0,
                           0,
                           0, // the value, padded
                           0,
                           0,
                           0,
                           0}; // no next directory
    tiff.append(reinterpret_cast<const char *>(entry), sizeof entry);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    const quint16 length = quint16(payload.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    QByteArray jpeg = encoded(stored, "JPEG");
    return jpeg.insert(2, segment); // right after the start-of-image marker
}

} // namespace vistrel::test

// Sizes in failure messages as "640x480".
inline void PrintTo(const QSize &size, std::ostream *out) { *out << size.width() << "x" << size.height(); }
