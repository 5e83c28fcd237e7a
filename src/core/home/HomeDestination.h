#pragma once

#include "core/home/ToolkitType.h"

#include <string_view>

namespace vistrel {

// The screens the home screen can push. Listed grid first, unlike ToolkitType: map by name.
enum class HomeDestination { grid, panorama, square, shotCard };

template <> struct EnumCases<HomeDestination> {
    static constexpr std::array values{
        std::pair{HomeDestination::grid, std::string_view("grid")},
        std::pair{HomeDestination::panorama, std::string_view("panorama")},
        std::pair{HomeDestination::square, std::string_view("square")},
        std::pair{HomeDestination::shotCard, std::string_view("shotCard")},
    };
};

constexpr HomeDestination homeDestination(ToolkitType type)
{
    switch (type) {
    case ToolkitType::panorama: return HomeDestination::panorama;
    case ToolkitType::grid: return HomeDestination::grid;
    case ToolkitType::square: return HomeDestination::square;
    case ToolkitType::shotCard: return HomeDestination::shotCard;
    }
    return HomeDestination::grid;
}

// The "feature_name" of the tool screen's visit.
constexpr std::string_view featureName(HomeDestination destination)
{
    switch (destination) {
    case HomeDestination::grid: return "grid";
    case HomeDestination::panorama: return "panorama";
    case HomeDestination::square: return "square";
    case HomeDestination::shotCard: return "shotcard";
    }
    return {};
}

} // namespace vistrel
