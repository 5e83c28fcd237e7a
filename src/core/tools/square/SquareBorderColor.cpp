#include "core/tools/square/SquareBorderColor.h"

#include <cmath>

namespace vistrel {

bool SquareBorderColor::isSameColor(const SquareBorderColor &other) const
{
    return std::fabs(red - other.red) < tolerance && std::fabs(green - other.green) < tolerance &&
           std::fabs(blue - other.blue) < tolerance && std::fabs(alpha - other.alpha) < tolerance;
}

void to_json(Json &json, const SquareBorderColor &color)
{
    json = Json::object();
    json["red"] = jsonNumber(color.red);
    json["green"] = jsonNumber(color.green);
    json["blue"] = jsonNumber(color.blue);
    json["alpha"] = jsonNumber(color.alpha);
}

void from_json(const Json &json, SquareBorderColor &color)
{
    color.red = jsonDouble(json.at("red"));
    color.green = jsonDouble(json.at("green"));
    color.blue = jsonDouble(json.at("blue"));
    color.alpha = jsonDouble(json.at("alpha"));
}

} // namespace vistrel
