/*
 * Filters the full list of steps by exact raw value: with "grid" completed, welcome, panorama,
 * square and shotCard remain, in that order.
 */
#include "core/onboarding/OnboardingStep.h"

#include <algorithm>

namespace vistrel {

std::vector<OnboardingStep> pendingOnboardingSteps(const CompletedOnboardingSteps &completed)
{
    std::vector<OnboardingStep> pending;
    for (const OnboardingStep step : allCases<OnboardingStep>()) {
        if (std::find(completed.begin(), completed.end(), rawValue(step)) == completed.end())
            pending.push_back(step);
    }
    return pending;
}

} // namespace vistrel
