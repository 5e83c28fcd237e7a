#pragma once

#include "core/storage/StringEnum.h"

#include <optional>
#include <span>
#include <string_view>

namespace vistrel {

// Camera makers whose wordmark the strip can show. Declaration order is also detection order.
enum class CameraBrand {
    apple,
    sony,
    canon,
    nikon,
    fujifilm,
    panasonic,
    leica,
    olympus,
    omSystem,
    hasselblad,
    dji,
    gopro
};

template <> struct EnumCases<CameraBrand> {
    static constexpr std::array values{
        std::pair{CameraBrand::apple, std::string_view("apple")},
        std::pair{CameraBrand::sony, std::string_view("sony")},
        std::pair{CameraBrand::canon, std::string_view("canon")},
        std::pair{CameraBrand::nikon, std::string_view("nikon")},
        std::pair{CameraBrand::fujifilm, std::string_view("fujifilm")},
        std::pair{CameraBrand::panasonic, std::string_view("panasonic")},
        std::pair{CameraBrand::leica, std::string_view("leica")},
        std::pair{CameraBrand::olympus, std::string_view("olympus")},
        std::pair{CameraBrand::omSystem, std::string_view("omSystem")},
        std::pair{CameraBrand::hasselblad, std::string_view("hasselblad")},
        std::pair{CameraBrand::dji, std::string_view("dji")},
        std::pair{CameraBrand::gopro, std::string_view("gopro")},
    };
};

// Lower-case substrings that identify the brand in "maker model", in the order they are tried.
std::span<const std::string_view> cameraBrandKeywords(CameraBrand brand);

// The first brand (in declaration order) one of whose keywords occurs in "maker model".
std::optional<CameraBrand> detectCameraBrand(std::string_view maker, std::string_view model);

// The logo's image name: "Brands/apple", ..., "Brands/om-system", "Brands/go-pro".
std::string_view brandLogoImageName(CameraBrand brand);

} // namespace vistrel
