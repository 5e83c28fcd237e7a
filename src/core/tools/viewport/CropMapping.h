#pragma once

#include "core/geometry/Geometry.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <optional>
#include <string>
#include <variant>

namespace vistrel {

// The photo's size scaled, keeping its proportions, so that it just covers the viewport;
// (0, 0) when the photo has no pixels.
Size aspectFillSize(const Size &photo, const Size &viewport);

// Why the window could not be mapped to photo pixels. Each tool gives the kinds its own codes.
struct CropMappingFailure {
    enum class Kind { invalidViewportSize, notIntersecting };
    Kind kind;
    std::string diagnostic;
    std::string message;
};

using CropMapping = std::variant<Rect, CropMappingFailure>;

// The part of the photo visible in the window, in photo pixels, not rounded (each tool rounds
// its own way), intersected with the photo bounds.
CropMapping visibleCropRect(const Size &photo, const ViewportPlacement &placement);

} // namespace vistrel
