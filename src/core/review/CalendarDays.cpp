/*
 * Counts whole local days between two instants. Both are turned into a day number and a second of
 * day, the day numbers are subtracted, and the times of day decide whether the last day is
 * complete. An instant that cannot be converted gives no result.
 */
#include "core/review/CalendarDays.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace vistrel {
namespace {

struct LocalMoment {
    long long day;         // days since 1970-01-01 in the local calendar
    long long secondOfDay; // local time of day
};

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    // Years are counted from March, so a leap day falls at the end and shifts no other month.
    year -= month <= 2;
    // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, which keeps yearOfEra
    // within 0 to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

std::optional<LocalMoment> localMoment(double seconds)
{
    // Casting NaN or a value beyond time_t is undefined, so such input stops here.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15)
        return std::nullopt;
    const std::time_t whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm local{};
    if (!localtime_r(&whole, &local))
        return std::nullopt;
    return LocalMoment{daysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                     static_cast<unsigned>(local.tm_mday)),
                       local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec};
}

} // namespace

std::optional<int> wholeCalendarDays(double from, double to)
{
    const auto start = localMoment(from);
    const auto end = localMoment(to);
    if (!start || !end)
        return std::nullopt;
    long long days = end->day - start->day;
    // From 10:00 to 09:00 ninety dates later counts 90 - 1 = 89 days; the other branch mirrors
    // this for negative spans.
    if (days > 0 && end->secondOfDay < start->secondOfDay)
        --days;
    else if (days < 0 && end->secondOfDay > start->secondOfDay)
        ++days;
    if (days > std::numeric_limits<int>::max() || days < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(days);
}

} // namespace vistrel
