/*
 * Formats numbers, sizes and rectangles as text that does not depend on the locale; sizes and
 * rectangles are built from formatDouble.
 */
#include "core/text/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace vistrel {

std::string formatDouble(double value)
{
    // NaN and infinities leave early, or the suffix below would make "nan.0".
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // 3 becomes "3.0", while 0.5 and 1e+30 stay as they are.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string formatSize(const Size &size)
{
    return "(" + formatDouble(size.width) + ", " + formatDouble(size.height) + ")";
}

std::string formatRect(const Rect &rect)
{
    return "(" + formatDouble(rect.x) + ", " + formatDouble(rect.y) + ", " + formatDouble(rect.width) + ", " +
           formatDouble(rect.height) + ")";
}

} // namespace vistrel
