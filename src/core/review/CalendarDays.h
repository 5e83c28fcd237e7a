#pragma once

#include <optional>

namespace vistrel {

// Whole days from one instant to another (seconds since 1970-01-01 00:00 UTC) in the local
// calendar: a day has passed when the local date moved on and the local time of day was reached
// again, so a daylight-saving change does not cut a day short. Negative when `to` is earlier;
// none when an instant is not representable.
std::optional<int> wholeCalendarDays(double from, double to);

} // namespace vistrel
