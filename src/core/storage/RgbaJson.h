#pragma once

#include "core/storage/JsonCoding.h"

namespace vistrel {

// JSON coding shared by the colour records: an object with number members red, green, blue and
// alpha, each 0 to 1; a missing member or one of another kind fails to decode.
template <typename Color> void rgbaToJson(Json &json, const Color &color)
{
    json = Json::object();
    json["red"] = jsonNumber(color.red);
    json["green"] = jsonNumber(color.green);
    json["blue"] = jsonNumber(color.blue);
    json["alpha"] = jsonNumber(color.alpha);
}

template <typename Color> void rgbaFromJson(const Json &json, Color &color)
{
    color.red = jsonDouble(json.at("red"));
    color.green = jsonDouble(json.at("green"));
    color.blue = jsonDouble(json.at("blue"));
    color.alpha = jsonDouble(json.at("alpha"));
}

} // namespace vistrel
