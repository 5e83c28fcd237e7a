#pragma once

#include <QImage>
#include <QRect>

namespace vistrel {

// A new image of exactly rect.width() x rect.height() pixels holding that region of the upright
// photo, at scale 1. Parts of rect outside the photo are transparent (never happens for the
// rectangles the tools compute, which are intersected with the photo bounds).
QImage renderImageRegion(const QImage &photo, const QRect &rect);

} // namespace vistrel
