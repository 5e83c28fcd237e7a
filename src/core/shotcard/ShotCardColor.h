#pragma once

#include "core/storage/JsonCoding.h"

#include <optional>

namespace vistrel {

// An sRGB colour with alpha, each component from 0 to 1.
struct ShotCardColor {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    static constexpr ShotCardColor white() { return {1, 1, 1, 1}; }
    static constexpr ShotCardColor black() { return {0, 0, 0, 1}; }

    friend bool operator==(const ShotCardColor &, const ShotCardColor &) = default;
};

// Every channel within 0.001 of the other's.
bool nearlyEqual(const ShotCardColor &a, const ShotCardColor &b);

// Relative brightness 0.299 R + 0.587 G + 0.114 B; a background is bright above 0.6 and then
// gets black ink, otherwise white.
double brightness(const ShotCardColor &color);
bool isBrightBackground(const ShotCardColor &color);

// A colour given as RGBA components; a colour that only has a white level w gives (w, w, w, alpha).
ShotCardColor shotCardColorFromPlatformColor(double red, double green, double blue, double alpha);
ShotCardColor shotCardColorFromWhiteLevel(double white, double alpha);

void to_json(Json &json, const ShotCardColor &color);
void from_json(const Json &json, ShotCardColor &color); // all four members required

} // namespace vistrel
