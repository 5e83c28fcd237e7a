/*
 * Compares, builds and codes strip colours, leaving the brightness formula and the JSON layout to
 * shared helpers. The builders and the coding keep components as given, with no clamping to 0 to
 * 1.
 */
#include "core/shotcard/ShotCardColor.h"
#include "core/storage/RgbaJson.h"
#include "core/theme/Brightness.h"

#include <cmath>

namespace vistrel {

bool nearlyEqual(const ShotCardColor &a, const ShotCardColor &b)
{
    constexpr double tolerance = 0.001;
    // The limits are strict and NaN matches nothing. Near equality does not chain: 0.5 matches
    // 0.5006 and that matches 0.5012, yet 0.5 and 0.5012 differ.
    return std::fabs(a.red - b.red) < tolerance && std::fabs(a.green - b.green) < tolerance &&
           std::fabs(a.blue - b.blue) < tolerance && std::fabs(a.alpha - b.alpha) < tolerance;
}

double brightness(const ShotCardColor &color) { return brightness(color.red, color.green, color.blue); }

bool isBrightBackground(const ShotCardColor &color) { return isBright(color.red, color.green, color.blue); }

ShotCardColor shotCardColorFromPlatformColor(double red, double green, double blue, double alpha)
{
    return {red, green, blue, alpha};
}

ShotCardColor shotCardColorFromWhiteLevel(double white, double alpha) { return {white, white, white, alpha}; }

void to_json(Json &json, const ShotCardColor &color) { rgbaToJson(json, color); }

// Throws on a missing or non-number member, with the members read before it already overwritten in
// color.
void from_json(const Json &json, ShotCardColor &color) { rgbaFromJson(json, color); }

} // namespace vistrel
