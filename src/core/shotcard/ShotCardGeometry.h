#pragma once

#include "core/geometry/Geometry.h"
#include "core/shotcard/ShotCardPadding.h"

#include <optional>

namespace vistrel {

// Every length of a ShotCard picture, as fractions of the photo's width W (points, y down).
struct ShotCardGeometry {
    double pad = 0; // margin round the photo
    double stripHeight = 0;
    Size canvas;         // W x (pad + inner photo height + strip height), in whole pixels
    Rect photoRect;      // where the photo is drawn
    Rect stripRect;      // the band below it, to the canvas's bottom edge
    double textSize = 0; // t: camera name and exposure lines
    double handleTextSize = 0;
    double lineSpacing = 0; // between the lines of one block
    double horizontalInset = 0;
    double verticalInset = 0;
    double handleSpace = 0; // kept at the bottom of the content when there is a handle
    double logoGap = 0;     // between logo and text
    double logoBox = 0;     // logo height
    double dividerWidth = 0;
    double dividerLength = 0;

    // The strip inset by the horizontal and vertical insets.
    Rect insetRect() const;
    // Where the blocks go: the inset rectangle less the handle's space when there is a handle.
    Rect contentRect(bool hasHandle) const;
};

// None when the photo is not wider and taller than 1.
std::optional<ShotCardGeometry> makeShotCardGeometry(Size photo, ShotCardPadding padding);

// CGRect-style outward rounding: origin floored, far edges ceiled.
Rect roundedOutward(const Rect &rect);

} // namespace vistrel
