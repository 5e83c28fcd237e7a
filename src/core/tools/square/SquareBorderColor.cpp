/*
 * Compares border colours within a tolerance and passes their JSON form to shared RGBA helpers.
 */
#include "core/tools/square/SquareBorderColor.h"
#include "core/storage/RgbaJson.h"

#include <cmath>

namespace vistrel {

bool SquareBorderColor::isSameColor(const SquareBorderColor &other) const
{
    // Not transitive: reds 0, 0.0006 and 0.0012 match their neighbours, but the first and last
    // differ.
    return std::fabs(red - other.red) < tolerance && std::fabs(green - other.green) < tolerance &&
           std::fabs(blue - other.blue) < tolerance && std::fabs(alpha - other.alpha) < tolerance;
}

void to_json(Json &json, const SquareBorderColor &color) { rgbaToJson(json, color); }

void from_json(const Json &json, SquareBorderColor &color) { rgbaFromJson(json, color); }

} // namespace vistrel
