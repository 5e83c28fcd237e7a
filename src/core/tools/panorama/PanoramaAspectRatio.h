/*
 * Describes each slide shape in three forms: a name for the string enum support, a number for
 * layout and a text for display. The three lists are independent of each other, so a new case has
 * to be added to each of them. The number is width over height, which lets canvasAspectRatio
 * multiply it by the slide count: two 16:9 slides make a window of 32:9, about 3.56.
 */
#pragma once

#include "core/storage/StringEnum.h"

#include <string_view>

namespace vistrel {

// The shape of each panorama slide.
enum class PanoramaAspectRatio { r16x9, r5x3, r3x2, r7x5, r4x3, r5x4, r1x1, r4x5, r3x4 };

template <> struct EnumCases<PanoramaAspectRatio> {
    // The array's size is deduced from its entries, so a case left out here still compiles.
    static constexpr std::array values{
        std::pair{PanoramaAspectRatio::r16x9, std::string_view("r16x9")},
        std::pair{PanoramaAspectRatio::r5x3, std::string_view("r5x3")},
        std::pair{PanoramaAspectRatio::r3x2, std::string_view("r3x2")},
        std::pair{PanoramaAspectRatio::r7x5, std::string_view("r7x5")},
        std::pair{PanoramaAspectRatio::r4x3, std::string_view("r4x3")},
        std::pair{PanoramaAspectRatio::r5x4, std::string_view("r5x4")},
        std::pair{PanoramaAspectRatio::r1x1, std::string_view("r1x1")},
        std::pair{PanoramaAspectRatio::r4x5, std::string_view("r4x5")},
        std::pair{PanoramaAspectRatio::r3x4, std::string_view("r3x4")},
    };
};

// Slide width over slide height.
constexpr double ratio(PanoramaAspectRatio value)
{
    switch (value) {
    // The operands are floating point because the integer division 16 / 9 would give 1.
    case PanoramaAspectRatio::r16x9: return 16.0 / 9.0;
    case PanoramaAspectRatio::r5x3: return 5.0 / 3.0;
    case PanoramaAspectRatio::r3x2: return 1.5;
    case PanoramaAspectRatio::r7x5: return 1.4;
    case PanoramaAspectRatio::r4x3: return 4.0 / 3.0;
    case PanoramaAspectRatio::r5x4: return 1.25;
    case PanoramaAspectRatio::r1x1: return 1.0;
    case PanoramaAspectRatio::r4x5: return 0.8;
    case PanoramaAspectRatio::r3x4: return 0.75;
    }
    // Reached only by a value that is none of the cases, such as one cast from an integer.
    return 1.0;
}

// The chip text and the "panorama_ratio" analytics value: "16:9".
constexpr std::string_view label(PanoramaAspectRatio value)
{
    switch (value) {
    case PanoramaAspectRatio::r16x9: return "16:9";
    case PanoramaAspectRatio::r5x3: return "5:3";
    case PanoramaAspectRatio::r3x2: return "3:2";
    case PanoramaAspectRatio::r7x5: return "7:5";
    case PanoramaAspectRatio::r4x3: return "4:3";
    case PanoramaAspectRatio::r5x4: return "5:4";
    case PanoramaAspectRatio::r1x1: return "1:1";
    case PanoramaAspectRatio::r4x5: return "4:5";
    case PanoramaAspectRatio::r3x4: return "3:4";
    }
    return {};
}

} // namespace vistrel
