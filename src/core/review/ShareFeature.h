#pragma once

#include "core/storage/StringEnum.h"

#include <string_view>

namespace vistrel {

// The tool a rating request comes from.
enum class ShareFeature { grid, panorama, square, shotCard };

template <> struct EnumCases<ShareFeature> {
    static constexpr std::array values{
        std::pair{ShareFeature::grid, std::string_view("grid")},
        std::pair{ShareFeature::panorama, std::string_view("panorama")},
        std::pair{ShareFeature::square, std::string_view("square")},
        std::pair{ShareFeature::shotCard, std::string_view("shotCard")},
    };
};

// The "feature_name" value sent with "request_review".
constexpr std::string_view analyticsName(ShareFeature feature)
{
    switch (feature) {
    case ShareFeature::grid: return "grid";
    case ShareFeature::panorama: return "panorama";
    case ShareFeature::square: return "square";
    case ShareFeature::shotCard: return "shotcard";
    }
    return {};
}

} // namespace vistrel
