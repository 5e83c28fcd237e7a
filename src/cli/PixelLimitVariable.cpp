/*
 * Checks the text of one environment variable and words the complaint, leaving the number itself
 * unused.
 */
#include "cli/PixelLimitVariable.h"

#include "core/shotcard/TextTrimming.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace vistrel::cli {

std::string pixelLimitUsageError()
{
    const char *variable = std::getenv("VISTREL_PIXEL_LIMIT");
    if (!variable)
        return {};
    const std::string value(variable);
    std::string number = trimWhitespaceAndNewlines(value);
    // from_chars takes a minus sign but no plus.
    if (number.starts_with('+'))
        number.erase(0, 1);
    std::int64_t pixels = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), pixels);
    // The whole text must be used up, so "250MB" fails at the 'M'; a number too big for 64 bits
    // sets the error.
    if (!number.empty() && error == std::errc() && end == number.data() + number.size() && pixels > 0)
        return {};
    return "VISTREL_PIXEL_LIMIT must be a positive whole number of pixels, such as 250000000 (got '" + value + "')";
}

} // namespace vistrel::cli
