/*
 * Gives each tool's home card its title, subtitle and gradient colours, from a switch that can run
 * at compile time.
 */
#pragma once

#include "core/tools/Tool.h"

#include <cstdint>
#include <string_view>

namespace vistrel {

// The tool a home card shows.
using ToolkitType = Tool;

struct ToolkitAppearance {
    std::string_view title;
    std::string_view subtitle;
    std::uint32_t gradientStart; // 0xRRGGBB, leading edge
    std::uint32_t gradientEnd;   // 0xRRGGBB, trailing edge
};

constexpr ToolkitAppearance toolkitAppearance(ToolkitType type)
{
    switch (type) {
    case ToolkitType::panorama: return {"Panorama", "Turn photos into swipeable posts", 0xCD6C69, 0xAB3A31};
    case ToolkitType::grid: return {"Grid", "Split photos into seamless grids", 0x7AD3BD, 0x499981};
    case ToolkitType::square: return {"Square", "Borders for uncropped posts", 0x7190EE, 0x435FB2};
    case ToolkitType::shotCard: return {"ShotCard", "Showcase your camera settings", 0xF59E0B, 0xEA580C};
    }
    // Reached only by a value that matches no case: empty texts and zero colours. Without a
    // default label, compilers can warn about a tool left out.
    return {};
}

} // namespace vistrel
