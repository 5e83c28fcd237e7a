#pragma once

#include "core/storage/JsonCoding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vistrel {

// Enumerations whose raw value is a string (equal to the case name). An enumeration opts in by
// specialising EnumCases with its cases in declaration order:
//
//   template <> struct EnumCases<GridLayoutOption> {
//       static constexpr std::array values{std::pair{GridLayoutOption::r1x3, std::string_view("r1x3")}, ...};
//   };
//
// It then gets rawValue, enumFromRawValue, allCases and JSON coding as its raw value string.
template <typename E> struct EnumCases;

template <typename E>
concept StringEnum = requires
{
    EnumCases<E>::values;
};

template <StringEnum E> constexpr std::string_view rawValue(E value)
{
    for (const auto &[item, raw] : EnumCases<E>::values) {
        if (item == value)
            return raw;
    }
    return {};
}

template <StringEnum E> constexpr std::optional<E> enumFromRawValue(std::string_view raw)
{
    for (const auto &[item, name] : EnumCases<E>::values) {
        if (name == raw)
            return item;
    }
    return std::nullopt;
}

template <StringEnum E> constexpr auto allCases()
{
    std::array<E, EnumCases<E>::values.size()> result{};
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = EnumCases<E>::values[i].first;
    return result;
}

} // namespace vistrel

// JSON coding of a string enumeration as its raw value; an unknown raw value fails to decode.
// (A serializer specialisation, so that it wins over the library's integer coding of enums.)
template <typename E>
requires vistrel::StringEnum<E>
struct nlohmann::adl_serializer<E, void> {
    template <typename BasicJson> static void to_json(BasicJson &json, const E &value)
    {
        json = std::string(vistrel::rawValue(value));
    }

    template <typename BasicJson> static void from_json(const BasicJson &json, E &value)
    {
        if (!json.is_string())
            throw nlohmann::json::type_error::create(302, "string expected", &json);
        const auto decoded = vistrel::enumFromRawValue<E>(json.template get_ref<const std::string &>());
        if (!decoded)
            throw nlohmann::json::other_error::create(501, "unknown case", &json);
        value = *decoded;
    }
};
