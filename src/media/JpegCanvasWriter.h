#pragma once

#include <QByteArray>
#include <QColor>
#include <QColorSpace>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace vistrel {

// The fast path from a JPEG photo to one export of a region of it on a canvas of one colour (the
// square tool's bands): decodes only the region's rows and columns, on the calling thread, while
// encoders on every core work on horizontal strips of the canvas as their rows arrive (joined
// with restart markers). The canvas is never built whole: its bands are one repeated row. The
// file decodes to the pixels of what writeJPEGFiles writes for a canvas filled with the colour
// and the region drawn at `origin` (quality 100, 4:4:4, the photo's ICC profile, an atomic write,
// prefix-1.jpg, the same reports). `fill` gives the canvas colour in the
// photo's colour space (invalid for none).
//
// Nothing (std::nullopt, nothing written, nothing reported) when the photo needs the general path:
// not a JPEG this path handles (CMYK, turned by its EXIF orientation, over the pixel limit,
// undecodable), or a region outside the photo or not inside the canvas at `origin`.
// Otherwise the list writeJPEGFiles would give; an empty folder makes a new export folder.
std::optional<QList<QUrl>> writeJPEGOnCanvas(const QByteArray &jpeg, const QRect &region, QSize canvas, QPoint origin,
                                             const std::function<QColor(const QColorSpace &)> &fill,
                                             const QString &featureName, const QString &folder = {});

} // namespace vistrel
