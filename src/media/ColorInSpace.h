#pragma once

#include <QColor>

class QColorSpace;

namespace vistrel {

// An sRGB colour as the same colour on a canvas in `space` (a photo's own profile): unchanged for
// sRGB or no profile, converted otherwise, so that a colour chosen on screen looks the same on a
// wide-gamut photo. Alpha is kept.
QColor srgbColorIn(const QColorSpace &space, const QColor &srgb);

} // namespace vistrel
