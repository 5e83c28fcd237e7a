#pragma once

#include "core/geometry/Geometry.h"
#include "core/tools/ExportFailures.h"
#include "core/tools/grid/GridLayoutOption.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <optional>
#include <vector>

namespace vistrel {

// The tile rectangles of one grid export, in grid order (row by row from the top-left), in photo
// pixels; or the failure that stopped it. A plan with fewer tiles than the layout holds carries
// the mismatch failure beside its tiles.
struct GridTilePlan {
    std::vector<Rect> tiles;
    std::optional<ExportFailure> failure;  // 91006 to 91008: no tiles
    std::optional<ExportFailure> mismatch; // 91009: tiles were made, but not as many as expected
    int expectedCount = 0;
};

GridTilePlan planGridTiles(const Size &photo, const ViewportPlacement &placement, GridLayoutOption layout);

} // namespace vistrel
