#pragma once

#include "core/storage/StringEnum.h"

#include <string>

namespace vistrel {

// How many rows of three tiles the Grid tool cuts.
enum class GridLayoutOption { r1x3, r2x3, r3x3 };

template <> struct EnumCases<GridLayoutOption> {
    static constexpr std::array values{
        std::pair{GridLayoutOption::r1x3, std::string_view("r1x3")},
        std::pair{GridLayoutOption::r2x3, std::string_view("r2x3")},
        std::pair{GridLayoutOption::r3x3, std::string_view("r3x3")},
    };
};

constexpr int gridColumns = 3;

constexpr int rows(GridLayoutOption layout) { return static_cast<int>(layout) + 1; }
constexpr int tileCount(GridLayoutOption layout) { return gridColumns * rows(layout); }

// "3 x 3": the chip text, the "grid_type" analytics value and the layout part of log lines.
inline std::string layoutLabel(GridLayoutOption layout) { return std::to_string(rows(layout)) + " x 3"; }

// Width over height of the editing window: three 3:4 tiles per row.
constexpr double canvasAspectRatio(GridLayoutOption layout) { return 9.0 / (4.0 * rows(layout)); }

} // namespace vistrel
