#pragma once

#include "core/tools/square/SquareBorderColor.h"
#include "core/tools/square/SquareCompositionPlan.h"
#include "media/export/JpegCanvasWriter.h"

#include <QColor>
#include <QColorSpace>
#include <QImage>

#include <optional>

namespace vistrel {

// The bordered square of one export, with the plan it came from; no image when the plan failed.
struct SquareImage {
    SquareCompositionPlan plan;
    std::optional<QImage> image;
};

// The border colour on a canvas in the photo's colour space, given the photo's ICC profile (empty
// for none). It is chosen in sRGB; on a canvas in another colour space (a wide-gamut photo) it is
// converted so that it looks the same, also for a profile only Little CMS reads.
QColor borderColorIn(const QByteArray &iccProfile, const SquareBorderColor &color);

// The photo's pixels inside rect, at scale 1; none when rect has no width or height.
std::optional<QImage> cropImage(const QImage &photo, const Rect &rect);

// The framed part of the photo centred on a square canvas filled with the border colour.
// The same square as a canvas the JPEG encoders read straight from the photo's rows
// (writeJPEGCanvas), for a plan without a failure; none when it needs the image drawn whole: a
// fractional origin, or a photo that is not opaque 32-bit. `iccProfile` is the photo's as stored
// (Photo::iccProfile): it places the band's colour and goes into the file when the image has no
// valid colour space.
std::optional<JpegCanvas> squareCanvas(const QImage &photo, const SquareCompositionPlan &plan,
                                       const SquareBorderColor &borderColor, const QByteArray &iccProfile = {});

SquareImage generateSquareImage(const QImage &photo, const ViewportPlacement &placement,
                                SquareBorderDirection direction, const SquareBorderColor &borderColor,
                                const QByteArray &iccProfile = {});

} // namespace vistrel
