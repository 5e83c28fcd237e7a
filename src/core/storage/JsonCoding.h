#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vistrel {

// JSON as the settings store keeps it: members in declaration order, no pretty printing.
using Json = nlohmann::ordered_json;

// A floating-point value as a JSON number the way a default JSON encoder writes it: whole values
// without a fractional part (1, not 1.0), everything else in shortest round-trip form.
inline Json jsonNumber(double value)
{
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
        return Json(static_cast<std::int64_t>(value));
    return Json(value);
}

// Reads a JSON number (integer or floating point) as a double; throws on any other kind.
inline double jsonDouble(const Json &json)
{
    if (!json.is_number())
        throw nlohmann::json::type_error::create(302, "number expected", &json);
    return json.get<double>();
}

// Values are coded through nlohmann's serializers: standard types (strings, numbers, vectors) by
// the library, the app's own types by to_json/from_json functions next to them.
template <typename T> std::optional<std::string> encodeJson(const T &value)
{
    try {
        const Json json = value;
        return json.dump();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

template <typename T> std::optional<T> decodeJson(std::string_view bytes)
{
    try {
        return Json::parse(bytes).get<T>();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace vistrel
