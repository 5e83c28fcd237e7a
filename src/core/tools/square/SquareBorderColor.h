#pragma once

#include "core/storage/JsonCoding.h"

namespace vistrel {

// A border colour: sRGB components, normally 0 to 1. Two colours are the same colour when no
// component differs by 0.001 or more.
struct SquareBorderColor {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    static constexpr double tolerance = 0.001;

    static SquareBorderColor white() { return {1, 1, 1, 1}; }
    static SquareBorderColor black() { return {0, 0, 0, 1}; }

    bool isSameColor(const SquareBorderColor &other) const;
    friend bool operator==(const SquareBorderColor &a, const SquareBorderColor &b) { return a.isSameColor(b); }
};

// {"red": 1, "green": 0.5, "blue": 0, "alpha": 1}; all four members are required.
void to_json(Json &json, const SquareBorderColor &color);
void from_json(const Json &json, SquareBorderColor &color);

} // namespace vistrel
