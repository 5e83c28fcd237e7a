#pragma once

#include "core/geometry/Geometry.h"

#include <string>

namespace vistrel {

// A double in shortest round-trip form with at least one fractional digit: 375 -> "375.0",
// 666.6666666666666 -> "666.6666666666666". Non-finite values print as "inf", "-inf" or "nan".
std::string formatDouble(double value);

// "(width, height)" and "(x, y, width, height)" with the numbers as formatDouble prints them.
std::string formatSize(const Size &size);
std::string formatRect(const Rect &rect);

} // namespace vistrel
