#pragma once

#include "core/storage/StringEnum.h"
#include "core/tools/ExportAction.h"

#include <string_view>

namespace vistrel {

// The app's four tools, in the order the home screen lists them. The raw value (the case name) is
// how screens, the home cards and review requests name a tool; the names below reach analytics,
// file names and export folders.
enum class Tool { panorama, grid, square, shotCard };

template <> struct EnumCases<Tool> {
    static constexpr std::array values{
        std::pair{Tool::panorama, std::string_view("panorama")},
        std::pair{Tool::grid, std::string_view("grid")},
        std::pair{Tool::square, std::string_view("square")},
        std::pair{Tool::shotCard, std::string_view("shotCard")},
    };
};

// The tool's "feature_name" in analytics; also the first word of its error domains and the name of
// its command-line subcommand.
constexpr std::string_view analyticsName(Tool tool)
{
    switch (tool) {
    case Tool::panorama: return "panorama";
    case Tool::grid: return "grid";
    case Tool::square: return "square";
    case Tool::shotCard: return "shotcard";
    }
    return {};
}

// The start of an exported file's name: prefix-1.jpg, prefix-2.jpg, ...
constexpr std::string_view exportFilePrefix(Tool tool)
{
    switch (tool) {
    case Tool::panorama: return "slide";
    case Tool::grid: return "tile";
    case Tool::square: return "square";
    case Tool::shotCard: return "shotcard";
    }
    return {};
}

// The folder below the exports root that the tool's files go to. The grid keeps the tiles it
// prepares for posting one by one apart from the tiles it saves.
constexpr std::string_view exportFolderName(Tool tool, ExportAction action)
{
    if (tool == Tool::grid && action == ExportAction::share)
        return "grid-tile";
    return analyticsName(tool);
}

} // namespace vistrel
