#pragma once

#include "core/geometry/Geometry.h"

namespace vistrel {

// Where the photo sits in the editing window at the moment of an export: the window's size in
// points, the zoom and the pan offset (width = dx, height = dy). Exports read only this.
struct ViewportPlacement {
    Size viewportSize;
    double scale = 1;
    Size offset;
};

} // namespace vistrel
