/*
 * Recognises a camera maker from its metadata texts and names the logo to show for it. Detection
 * joins maker and model into one lower-case text and searches it for each brand's keywords, brand
 * by brand, until one occurs. Both lookups switch over the enum without a default, so a new brand
 * needs a case in each of them.
 */
#include "core/shotcard/CameraBrand.h"

#include "core/shotcard/TextTrimming.h"

#include <string>

namespace vistrel {

namespace {

using namespace std::string_view_literals;

// Keywords must be lower case, since they are compared with lower-cased text. Those taken from
// model names let the model identify the brand when the maker is blank.
constexpr std::string_view appleKeywords[] = {"apple"sv, "iphone"sv, "ipad"sv};
constexpr std::string_view sonyKeywords[] = {"sony"sv, "ilce"sv, "dsc-"sv, "alpha"sv};
constexpr std::string_view canonKeywords[] = {"canon"sv, "eos"sv, "powershot"sv};
constexpr std::string_view nikonKeywords[] = {"nikon"sv, "nikkor"sv, "coolpix"sv};
constexpr std::string_view fujifilmKeywords[] = {"fujifilm"sv, "fuji"sv, "x-t"sv, "x-pro"sv, "x100"sv, "gfx"sv};
constexpr std::string_view panasonicKeywords[] = {"panasonic"sv, "lumix"sv, "dmc-"sv, "dc-"sv};
constexpr std::string_view leicaKeywords[] = {"leica"sv};
constexpr std::string_view olympusKeywords[] = {"olympus"sv};
// Olympus is tried first, so "olympus om-1" is reported as olympus and not as omSystem.
constexpr std::string_view omSystemKeywords[] = {"om system"sv, "om-1"sv, "om-5"sv, "om digital"sv};
constexpr std::string_view hasselbladKeywords[] = {"hasselblad"sv};
constexpr std::string_view djiKeywords[] = {"dji"sv, "mavic"sv, "osmo"sv};
constexpr std::string_view goproKeywords[] = {"gopro"sv, "hero"sv};

} // namespace

std::span<const std::string_view> cameraBrandKeywords(CameraBrand brand)
{
    // The spans point at constant arrays with static storage, so callers may keep them.
    switch (brand) {
    case CameraBrand::apple: return appleKeywords;
    case CameraBrand::sony: return sonyKeywords;
    case CameraBrand::canon: return canonKeywords;
    case CameraBrand::nikon: return nikonKeywords;
    case CameraBrand::fujifilm: return fujifilmKeywords;
    case CameraBrand::panasonic: return panasonicKeywords;
    case CameraBrand::leica: return leicaKeywords;
    case CameraBrand::olympus: return olympusKeywords;
    case CameraBrand::omSystem: return omSystemKeywords;
    case CameraBrand::hasselblad: return hasselbladKeywords;
    case CameraBrand::dji: return djiKeywords;
    case CameraBrand::gopro: return goproKeywords;
    }
    return {};
}

std::optional<CameraBrand> detectCameraBrand(std::string_view maker, std::string_view model)
{
    std::string text(maker);
    // The space stops a keyword without one from matching across the join. When both texts are
    // empty only this space is left, and trimming it leads to the early return.
    text += ' ';
    text += model;
    text = trimSpacesAndTabs(asciiLowercased(text));
    if (text.empty())
        return std::nullopt;
    for (const CameraBrand brand : allCases<CameraBrand>()) {
        for (const std::string_view keyword : cameraBrandKeywords(brand)) {
            // "canon eos r5" matches nothing for apple or sony, then stops at "canon".
            if (text.find(keyword) != std::string::npos)
                return brand;
        }
    }
    return std::nullopt;
}

std::string_view brandLogoImageName(CameraBrand brand)
{
    // The file names cannot be built from the stored enum names: omSystem uses "om-system" and
    // gopro uses "go-pro".
    switch (brand) {
    case CameraBrand::apple: return "Brands/apple";
    case CameraBrand::sony: return "Brands/sony";
    case CameraBrand::canon: return "Brands/canon";
    case CameraBrand::nikon: return "Brands/nikon";
    case CameraBrand::fujifilm: return "Brands/fujifilm";
    case CameraBrand::panasonic: return "Brands/panasonic";
    case CameraBrand::leica: return "Brands/leica";
    case CameraBrand::olympus: return "Brands/olympus";
    case CameraBrand::omSystem: return "Brands/om-system";
    case CameraBrand::hasselblad: return "Brands/hasselblad";
    case CameraBrand::dji: return "Brands/dji";
    case CameraBrand::gopro: return "Brands/go-pro";
    }
    return {};
}

} // namespace vistrel
