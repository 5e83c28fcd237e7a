#pragma once

#include "core/storage/JsonCoding.h"

#include <array>
#include <cmath>
#include <optional>

namespace vistrel {

// How many slides the Panorama tool cuts; the raw value is the number of slides.
enum class PanoramaPartCount { two = 2, three, four, five, six, seven, eight, nine, ten };

inline constexpr std::array allPanoramaPartCounts{
    PanoramaPartCount::two,   PanoramaPartCount::three, PanoramaPartCount::four,
    PanoramaPartCount::five,  PanoramaPartCount::six,   PanoramaPartCount::seven,
    PanoramaPartCount::eight, PanoramaPartCount::nine,  PanoramaPartCount::ten,
};

constexpr int rawValue(PanoramaPartCount count) { return static_cast<int>(count); }

constexpr std::optional<PanoramaPartCount> panoramaPartCountFromRawValue(int raw)
{
    if (raw < 2 || raw > 10)
        return std::nullopt;
    return static_cast<PanoramaPartCount>(raw);
}

// Stored as its raw value, a JSON integer; anything else fails to decode.
inline void to_json(Json &json, PanoramaPartCount count) { json = rawValue(count); }

inline void from_json(const Json &json, PanoramaPartCount &count)
{
    const double number = jsonDouble(json);
    const auto decoded = std::trunc(number) == number && std::fabs(number) < 100
                             ? panoramaPartCountFromRawValue(static_cast<int>(number))
                             : std::nullopt;
    if (!decoded)
        throw nlohmann::json::other_error::create(501, "part count out of range", &json);
    count = *decoded;
}

} // namespace vistrel
