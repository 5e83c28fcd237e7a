#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace vistrel {

// Parses EXIF timestamps "yyyy:MM:dd HH:mm:ss" (fixed digits, no other separators, no trailing
// text) as a moment in the local time zone. Built once per process through shared().
class ExifDateParser {
public:
    static const ExifDateParser &shared();

    std::optional<std::chrono::sys_seconds> parse(std::string_view text) const;

private:
    ExifDateParser() = default;
};

} // namespace vistrel
