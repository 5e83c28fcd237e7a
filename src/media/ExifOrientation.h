#pragma once

#include <QByteArray>
#include <QImage>

namespace vistrel {

// The orientation tag (1 to 8) of the first EXIF block of a JPEG, read from IFD0 only: the
// thumbnail's IFD1 describes another picture. 1 when absent or unreadable.
int jpegExifOrientation(const QByteArray &jpeg);

// The upright picture for a stored picture and its EXIF orientation (1 to 8; others as 1).
QImage applyExifOrientation(const QImage &stored, int orientation);

// Whether the orientation swaps width and height (5 to 8).
constexpr bool orientationSwapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }

} // namespace vistrel
