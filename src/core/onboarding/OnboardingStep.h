#pragma once

#include "core/storage/StringEnum.h"

#include <string>
#include <vector>

namespace vistrel {

// The pages of the first-launch introduction, in the order they are shown. The raw value is what
// the completed list stores and what analytics receives (note the capital C of "shotCard").
enum class OnboardingStep { welcome, panorama, grid, square, shotCard };

template <> struct EnumCases<OnboardingStep> {
    static constexpr std::array values{
        std::pair{OnboardingStep::welcome, std::string_view("welcome")},
        std::pair{OnboardingStep::panorama, std::string_view("panorama")},
        std::pair{OnboardingStep::grid, std::string_view("grid")},
        std::pair{OnboardingStep::square, std::string_view("square")},
        std::pair{OnboardingStep::shotCard, std::string_view("shotCard")},
    };
};

// The stored raw values of the steps already seen, in the order they were first seen. Strings of
// no known step (from a later version) are kept and ignored.
using CompletedOnboardingSteps = std::vector<std::string>;

// The steps not yet seen, in presentation order: every step whose raw value is not in the list.
std::vector<OnboardingStep> pendingOnboardingSteps(const CompletedOnboardingSteps &completed);

} // namespace vistrel
