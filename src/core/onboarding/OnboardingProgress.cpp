/*
 * Reads and extends the stored list of completed steps; it keeps no copy of its own, so each call
 * starts from the storage's current value.
 */
#include "core/onboarding/OnboardingProgress.h"

#include <algorithm>

namespace vistrel {

OnboardingProgress::OnboardingProgress(VistrelStorage<CompletedOnboardingSteps> &stored)
    : m_stored(stored)
{
}

std::vector<OnboardingStep> OnboardingProgress::pendingSteps() const
{
    return pendingOnboardingSteps(m_stored.value());
}

void OnboardingProgress::markCompleted(OnboardingStep step)
{
    const std::string raw(rawValue(step));
    // Works on a copy, so the stored list changes only through set().
    CompletedOnboardingSteps steps = m_stored.value();
    if (std::find(steps.begin(), steps.end(), raw) != steps.end())
        return;
    steps.push_back(raw);
    m_stored.set(std::move(steps));
}

} // namespace vistrel
