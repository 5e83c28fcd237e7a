#pragma once

#include "core/storage/StringEnum.h"

namespace vistrel {

// Side of the strip: leading is the left side, trailing the right.
enum class ShotCardEdge { leading, trailing };

template <> struct EnumCases<ShotCardEdge> {
    static constexpr std::array values{std::pair{ShotCardEdge::leading, std::string_view("leading")},
                                       std::pair{ShotCardEdge::trailing, std::string_view("trailing")}};
};

} // namespace vistrel
