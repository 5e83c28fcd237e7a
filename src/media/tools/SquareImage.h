#pragma once

#include "core/tools/square/SquareBorderColor.h"
#include "core/tools/square/SquareCompositionPlan.h"
#include "media/export/ExportPlan.h"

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

// The square as a picture the JPEG encoders cut straight from the photo's rows (writeExport): the
// crop at the plan's origin on a canvas of the border colour, placed in the photo's colour space
// when the encoders ask for it. None for a failed plan or a fractional origin, which needs the
// image drawn whole (generateSquareImage).
std::optional<ExportPicture> squarePicture(const SquareCompositionPlan &plan, const SquareBorderColor &borderColor);

// squarePicture for a photo in memory; none also when the photo is not opaque 32-bit or the crop
// not inside it.
std::optional<ExportPicture> squareCanvas(const QImage &photo, const SquareCompositionPlan &plan,
                                          const SquareBorderColor &borderColor);

// The framed part of the photo centred on a square canvas filled with the border colour.

SquareImage generateSquareImage(const QImage &photo, const ViewportPlacement &placement,
                                SquareBorderDirection direction, const SquareBorderColor &borderColor,
                                const QByteArray &iccProfile = {});

} // namespace vistrel
