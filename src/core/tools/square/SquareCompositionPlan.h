#pragma once

#include "core/geometry/Geometry.h"
#include "core/tools/ExportFailures.h"
#include "core/tools/square/SquareBorderDirection.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <optional>

namespace vistrel {

// One square export in photo pixels: the framed crop, the side of the square canvas and where
// the crop is drawn on it (not rounded: a crop 1687 wide on a 3000 canvas sits at 656.5).
struct SquareCompositionPlan {
    Rect crop;
    double side = 0;
    Point drawOrigin;
    std::optional<ExportFailure> failure; // 93001 to 93003
};

SquareCompositionPlan planSquareComposition(const Size &photo, const ViewportPlacement &placement,
                                            SquareBorderDirection direction);

// The 93003 failure: the crop step produced no image for that rectangle.
ExportFailure squareCropFailure(const Rect &crop);

} // namespace vistrel
