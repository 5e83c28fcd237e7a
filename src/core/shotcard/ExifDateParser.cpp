/*
 * Turns a fixed-width EXIF timestamp into an instant. The text must first match the digit pattern,
 * then its numbers must form a real date and time, and only then does mktime apply the local time
 * zone. The parser holds no state, so one shared instance serves all callers.
 */
#include "core/shotcard/ExifDateParser.h"

#include <ctime>

namespace vistrel {

const ExifDateParser &ExifDateParser::shared()
{
    static const ExifDateParser parser; // thread-safe one-time initialisation
    return parser;
}

std::optional<std::chrono::sys_seconds> ExifDateParser::parse(std::string_view text) const
{
    constexpr std::string_view pattern = "dddd:dd:dd dd:dd:dd";
    if (text.size() != pattern.size())
        return std::nullopt;
    // After this loop every 'd' position holds a digit, which number() relies on because it does
    // no checking of its own.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = text[i];
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i])
            return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);

    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // mktime would roll an impossible date over into the next month instead of refusing it, so
    // "2024:02:30 10:00:00" has to be rejected here. A leap second of 60 is refused too.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    std::tm fields{};
    // tm counts years from 1900 and months from 0, so February 2024 becomes 124 and 1.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1; // let the time zone rules decide
    const std::time_t moment = std::mktime(&fields);
    if (moment == static_cast<std::time_t>(-1) && !(fields.tm_year == 69 && fields.tm_mon == 11))
        return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(moment));
}

} // namespace vistrel
