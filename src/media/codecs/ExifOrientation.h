#pragma once

#include <QByteArray>
#include <QImage>

namespace vistrel {

// The orientation tag (1 to 8) of the first EXIF block of a JPEG, read from IFD0 only: the
// thumbnail's IFD1 describes another picture. 1 when absent or unreadable.
int jpegExifOrientation(const QByteArray &jpeg);

// The orientation tag (1 to 8) of an EXIF block: a TIFF structure, with or without the
// "Exif\0\0" that some writers put before it. IFD0 only; 1 when absent or unreadable.
int exifBlockOrientation(const uchar *data, qsizetype size);

// The orientation of a PNG's eXIf chunk and of a WebP's EXIF chunk; 1 when there is none.
int pngExifOrientation(const QByteArray &png);
int webpExifOrientation(const QByteArray &webp);

// The upright picture for a stored picture and its EXIF orientation (1 to 8; others as 1).
QImage applyExifOrientation(const QImage &stored, int orientation);

// Whether the orientation swaps width and height (5 to 8).
constexpr bool orientationSwapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }

} // namespace vistrel
