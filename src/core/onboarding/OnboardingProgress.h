#pragma once

#include "core/onboarding/OnboardingStep.h"
#include "core/storage/VistrelStorage.h"

namespace vistrel {

// The remembered checklist of the introduction over its stored list: what is still pending, and
// a step marked as seen by appending its raw value once, never removing or reordering anything.
class OnboardingProgress {
public:
    explicit OnboardingProgress(VistrelStorage<CompletedOnboardingSteps> &stored);

    std::vector<OnboardingStep> pendingSteps() const;
    // Appends the step and writes the whole list through, unless it is there already.
    void markCompleted(OnboardingStep step);

private:
    VistrelStorage<CompletedOnboardingSteps> &m_stored;
};

} // namespace vistrel
