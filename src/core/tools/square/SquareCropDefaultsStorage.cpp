/*
 * Keeps the square tool's settings in one shared preference store, each under its own key with its
 * own default. Recent colours are read as a whole list, changed in a copy and written back with
 * set, so nothing is stored until that last call.
 */
#include "core/tools/square/SquareCropDefaultsStorage.h"

#include <algorithm>

namespace vistrel {

SquareCropDefaultsStorage::SquareCropDefaultsStorage(const std::shared_ptr<PreferenceStore> &store)
    : aspectRatio(UserDefaultKey::squareCropAspectRatio, SquareAspectRatio::r4x3, store)
    , borderDirection(UserDefaultKey::squareCropBorderDirection, SquareBorderDirection::horizontal, store)
    , borderColor(UserDefaultKey::squareCropBorderColor, SquareBorderColor::white(), store)
    , recentBorderColors(UserDefaultKey::squareCropRecentBorderColors, {}, store)
{
}

void SquareCropDefaultsStorage::addRecentBorderColor(double red, double green, double blue, double alpha)
{
    const SquareBorderColor color{red, green, blue, alpha};
    auto colors = recentBorderColors.value();
    // Runs before the size check so that choosing a listed colour again pushes no other out: A, B,
    // C plus A gives B, C, A.
    std::erase_if(colors, [&](const SquareBorderColor &stored) { return stored.isSameColor(color); });
    if (colors.size() > maximumRecentColors - 1)
        colors.erase(colors.begin());
    colors.push_back(color);
    // Matters when the stored list was already too long: five colours become four, then five
    // again, and the newest three stay.
    if (colors.size() > maximumRecentColors)
        colors.erase(colors.begin(), colors.end() - maximumRecentColors);
    recentBorderColors.set(std::move(colors));
}

std::vector<SquareBorderColor> quickBorderColors(const std::vector<SquareBorderColor> &recentColors)
{
    std::vector<SquareBorderColor> colors{SquareBorderColor::white(), SquareBorderColor::black()};
    for (const auto &color : recentColors) {
        // Keeps the two fixed colours from appearing twice.
        if (!color.isSameColor(SquareBorderColor::white()) && !color.isSameColor(SquareBorderColor::black()))
            colors.push_back(color);
    }
    return colors;
}

} // namespace vistrel
