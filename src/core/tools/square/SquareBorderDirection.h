#pragma once

#include "core/storage/StringEnum.h"
#include "core/tools/square/SquareAspectRatio.h"

#include <string_view>

namespace vistrel {

// Where the border bands go: vertical puts an upright window between bands on the left and
// right, horizontal a lying window between bands above and below.
enum class SquareBorderDirection { vertical, horizontal };

template <> struct EnumCases<SquareBorderDirection> {
    static constexpr std::array values{
        std::pair{SquareBorderDirection::vertical, std::string_view("vertical")},
        std::pair{SquareBorderDirection::horizontal, std::string_view("horizontal")},
    };
};

// The symbol of the direction button.
constexpr std::string_view symbolName(SquareBorderDirection direction)
{
    return direction == SquareBorderDirection::vertical ? "rectangle.split.2x1" : "rectangle.split.1x2";
}

// Width over height of the Square tool's window.
constexpr double canvasAspectRatio(SquareAspectRatio aspectRatio, SquareBorderDirection direction)
{
    return direction == SquareBorderDirection::horizontal ? ratio(aspectRatio) : 1.0 / ratio(aspectRatio);
}

} // namespace vistrel
