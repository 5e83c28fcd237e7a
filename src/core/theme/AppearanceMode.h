#pragma once

#include "core/storage/StringEnum.h"

#include <string_view>

namespace vistrel {

// The appearance the user chose: follow the desktop, or force light or dark.
enum class AppearanceMode { system, light, dark };

template <> struct EnumCases<AppearanceMode> {
    static constexpr std::array values{
        std::pair{AppearanceMode::system, std::string_view("system")},
        std::pair{AppearanceMode::light, std::string_view("light")},
        std::pair{AppearanceMode::dark, std::string_view("dark")},
    };
};

// The style a window is given: 0 follows the desktop, 1 light, 2 dark.
enum class InterfaceStyle { unspecified = 0, light = 1, dark = 2 };

constexpr std::string_view appearanceTitle(AppearanceMode mode)
{
    switch (mode) {
    case AppearanceMode::system: return "System";
    case AppearanceMode::light: return "Light";
    case AppearanceMode::dark: return "Dark";
    }
    return {};
}

constexpr std::string_view appearanceSystemImage(AppearanceMode mode)
{
    switch (mode) {
    case AppearanceMode::system: return "circle.lefthalf.filled";
    case AppearanceMode::light: return "sun.max";
    case AppearanceMode::dark: return "moon";
    }
    return {};
}

constexpr InterfaceStyle interfaceStyle(AppearanceMode mode)
{
    switch (mode) {
    case AppearanceMode::system: return InterfaceStyle::unspecified;
    case AppearanceMode::light: return InterfaceStyle::light;
    case AppearanceMode::dark: return InterfaceStyle::dark;
    }
    return InterfaceStyle::unspecified;
}

// Whether a window with this style draws dark, given the desktop's own preference.
constexpr bool drawsDark(InterfaceStyle style, bool desktopPrefersDark)
{
    return style == InterfaceStyle::dark || (style == InterfaceStyle::unspecified && desktopPrefersDark);
}

} // namespace vistrel
