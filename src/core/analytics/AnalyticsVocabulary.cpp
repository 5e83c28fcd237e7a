/*
 * Turns parameter maps into text: textKeyed() swaps the enum keys for their raw text, and
 * describeParameters() prints the result on one line, using analyticsValueText() for numbers and
 * Booleans.
 */
#include "core/analytics/AnalyticsVocabulary.h"

namespace vistrel {

TextParameterMap textKeyed(const ParameterMap &parameters)
{
    TextParameterMap result;
    for (const auto &[key, value] : parameters)
        result.emplace(std::string(rawValue(key)), value);
    return result;
}

std::string analyticsValueText(const AnalyticsValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return *text;
    if (const auto *number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    // Only bool is left here; a type added to the variant needs its own test above, or std::get
    // throws.
    return std::get<bool>(value) ? "true" : "false";
}

std::string describeParameters(const TextParameterMap &parameters)
{
    std::string line = "{";
    bool first = true;
    for (const auto &[key, value] : parameters) {
        if (!first)
            line += ", ";
        first = false;
        line += Json(key).dump() + ": ";
        // Quotes and escapes the text. The replace handler substitutes invalid UTF-8, where the
        // default one would throw.
        if (std::holds_alternative<std::string>(value))
            line += Json(std::get<std::string>(value)).dump(-1, ' ', false, Json::error_handler_t::replace);
        else
            line += analyticsValueText(value);
    }
    return line + "}";
}

} // namespace vistrel
