/*
 * Gives each window shape three constexpr forms: a name string in a table, a number for geometry
 * and a short text for display. The forms are kept by hand in separate places, so a new enumerator
 * needs a table entry and a case in both switches.
 */
#pragma once

#include "core/storage/StringEnum.h"

#include <string_view>

namespace vistrel {

// The shape of the Square tool's window: long side over short side.
enum class SquareAspectRatio { r16x9, r5x3, r3x2, r7x5, r4x3, r5x4, r1x1 };

template <> struct EnumCases<SquareAspectRatio> {
    // The array's type is deduced from its elements, so the pairs must all have one type; hence
    // the explicit string_view in each.
    static constexpr std::array values{
        std::pair{SquareAspectRatio::r16x9, std::string_view("r16x9")},
        std::pair{SquareAspectRatio::r5x3, std::string_view("r5x3")},
        std::pair{SquareAspectRatio::r3x2, std::string_view("r3x2")},
        std::pair{SquareAspectRatio::r7x5, std::string_view("r7x5")},
        std::pair{SquareAspectRatio::r4x3, std::string_view("r4x3")},
        std::pair{SquareAspectRatio::r5x4, std::string_view("r5x4")},
        std::pair{SquareAspectRatio::r1x1, std::string_view("r1x1")},
    };
};

// The result is 1 or more; canvasAspectRatio inverts it for an upright window, so r16x9 gives
// about 1.78 lying and 0.5625 upright.
constexpr double ratio(SquareAspectRatio value)
{
    switch (value) {
    case SquareAspectRatio::r16x9: return 16.0 / 9.0;
    case SquareAspectRatio::r5x3: return 5.0 / 3.0;
    case SquareAspectRatio::r3x2: return 1.5;
    case SquareAspectRatio::r7x5: return 1.4;
    case SquareAspectRatio::r4x3: return 4.0 / 3.0;
    case SquareAspectRatio::r5x4: return 1.25;
    case SquareAspectRatio::r1x1: return 1.0;
    }
    // Reached for a value outside the enumerators; being non-zero, it can still be inverted.
    return 1.0;
}

// The chip text and the "square_aspect_ratio" analytics value: "16:9".
constexpr std::string_view label(SquareAspectRatio value)
{
    switch (value) {
    case SquareAspectRatio::r16x9: return "16:9";
    case SquareAspectRatio::r5x3: return "5:3";
    case SquareAspectRatio::r3x2: return "3:2";
    case SquareAspectRatio::r7x5: return "7:5";
    case SquareAspectRatio::r4x3: return "4:3";
    case SquareAspectRatio::r5x4: return "5:4";
    case SquareAspectRatio::r1x1: return "1:1";
    }
    return {};
}

} // namespace vistrel
