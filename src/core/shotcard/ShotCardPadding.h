#pragma once

#include "core/storage/StringEnum.h"

namespace vistrel {

// Margin of background colour round the photo.
enum class ShotCardPadding { none, medium, large };

template <> struct EnumCases<ShotCardPadding> {
    static constexpr std::array values{std::pair{ShotCardPadding::none, std::string_view("none")},
                                       std::pair{ShotCardPadding::medium, std::string_view("medium")},
                                       std::pair{ShotCardPadding::large, std::string_view("large")}};
};

// The margin as a fraction of the photo's width: 0, 0.03 or 0.06.
constexpr double paddingFraction(ShotCardPadding padding)
{
    switch (padding) {
    case ShotCardPadding::none: return 0;
    case ShotCardPadding::medium: return 0.03;
    case ShotCardPadding::large: return 0.06;
    }
    return 0;
}

} // namespace vistrel
