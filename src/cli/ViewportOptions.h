#pragma once

#include "cli/ToolOptionParser.h"
#include "core/geometry/Geometry.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <QString>

#include <optional>

namespace vistrel::cli {

// --zoom, --pan and --viewport of the cutting tools: the photo placed in the editing window as
// the app would place it, so that the same window, zoom and pan give the app's exact export.
struct ViewportOptions {
    static constexpr double defaultWidth = 1000; // points, when --viewport is not given

    double zoom = 1;
    Point pan;                    // each -1 to 1: a fraction of the pan the zoom allows
    std::optional<Size> viewport; // points

    void addTo(ToolOptionParser &parser);

    // The window is --viewport, or defaultWidth wide and as tall as the tool's aspect makes it.
    ViewportPlacement placementFor(const Size &photo, double canvasAspectRatio) const;
};

} // namespace vistrel::cli
