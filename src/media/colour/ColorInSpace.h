#pragma once

#include <QByteArray>
#include <QColor>

class QColorSpace;
class QImage;

namespace vistrel {

// An sRGB colour as the same colour on a canvas in `space` (a photo's own profile): unchanged for
// sRGB or no profile, converted otherwise, so that a colour chosen on screen looks the same on a
// wide-gamut photo. Alpha is kept.
QColor srgbColorIn(const QColorSpace &space, const QColor &srgb);

// The same for a profile given as the photo stores it. A profile Qt cannot read (LUT-based, and
// many v4 profiles) is read with Little CMS; a profile that does not describe RGB (grey, CMYK,
// Lab) or cannot be read at all leaves the colour as it is.
QColor srgbColorIn(const QByteArray &iccProfile, const QColor &srgb);

// The profile of a photo's pixels: its image's colour space when Qt reads one, otherwise the
// profile as the photo stores it (Photo::iccProfile, possibly one QColorSpace cannot parse).
QByteArray photoIccProfile(const QImage &image, const QByteArray &storedProfile);

} // namespace vistrel
