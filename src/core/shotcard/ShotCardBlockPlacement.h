#pragma once

#include "core/geometry/Geometry.h"
#include "core/shotcard/ShotCardGeometry.h"

#include <optional>
#include <vector>

namespace vistrel {

enum class ShotCardBlockSide { left, right };

// A vertical divider line between a block's logo and its text.
struct ShotCardDivider {
    double x = 0;
    double top = 0;
    double bottom = 0;
    double width = 0;
    friend bool operator==(const ShotCardDivider &, const ShotCardDivider &) = default;
};

// Where one block's lines, logo and divider go inside the content rectangle. Rectangles are
// rounded outward to whole points; a line wider than its rectangle is clipped to it.
struct ShotCardBlockPlacement {
    std::vector<Rect> lineRects;
    std::optional<Rect> logoRect;
    std::optional<ShotCardDivider> divider;
};

// Places a block of lines (measured text sizes, top to bottom) and an optional logo image (its
// natural size) against one side of `content`. A block without lines places nothing.
ShotCardBlockPlacement placeShotCardBlock(const ShotCardGeometry &geometry, const Rect &content, ShotCardBlockSide side,
                                          const std::vector<Size> &lineSizes, std::optional<Size> logoImageSize);

// The handle centred in the inset rectangle and resting on its bottom edge; a handle wider than
// the rectangle starts at its left edge and is clipped at its right edge.
Rect placeShotCardHandle(const ShotCardGeometry &geometry, Size handleSize);

} // namespace vistrel
