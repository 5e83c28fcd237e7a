#pragma once

#include "core/geometry/Geometry.h"
#include "core/tools/ExportFailures.h"
#include "core/tools/panorama/PanoramaPartCount.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <optional>
#include <vector>

namespace vistrel {

// The slide rectangles of one panorama export, left to right, in photo pixels; or the failure
// that stopped it (92004 to 92006). Slides that floor to a pixel or less are left out.
struct PanoramaSlicePlan {
    std::vector<Rect> slides;
    std::optional<ExportFailure> failure;
};

PanoramaSlicePlan planPanoramaSlices(const Size &photo, const ViewportPlacement &placement,
                                     PanoramaPartCount partCount);

} // namespace vistrel
