#pragma once

#include "core/storage/StringEnum.h"

#include <string_view>

namespace vistrel {

// What the user just finished when a rating request is considered.
enum class ReviewTrigger { share, save };

template <> struct EnumCases<ReviewTrigger> {
    static constexpr std::array values{
        std::pair{ReviewTrigger::share, std::string_view("share")},
        std::pair{ReviewTrigger::save, std::string_view("save")},
    };
};

// The "trigger" value sent with "request_review".
constexpr std::string_view analyticsName(ReviewTrigger trigger)
{
    return trigger == ReviewTrigger::share ? "share_completed" : "save_completed";
}

} // namespace vistrel
