#pragma once

#include "core/analytics/AnalyticsService.h"
#include "core/onboarding/OnboardingStep.h"

#include <optional>
#include <vector>

namespace vistrel {

class OnboardingProgress;

// One presentation of the introduction: its pages (fixed when it is created), the page on screen,
// and what each moment reports. A page counts as seen, and is stored as completed, as soon as it
// is on screen, whether the button or a swipe brought it there. In design-preview mode nothing is
// reported and nothing is stored.
class OnboardingFlow {
public:
    // `progress` may be null in preview mode.
    OnboardingFlow(std::vector<OnboardingStep> steps, OnboardingProgress *progress, AnalyticsService &analytics,
                   bool isDebugPreview = false);

    const std::vector<OnboardingStep> &steps() const { return m_steps; }
    int stepCount() const { return static_cast<int>(m_steps.size()); }
    int currentStepIndex() const { return m_currentStepIndex; }
    // None when the index lies outside the pages (only with no pages at all).
    std::optional<OnboardingStep> currentStep() const;
    // The main button ends the flow instead of moving on.
    bool isOnLastStep() const { return stepCount() == m_currentStepIndex + 1; }
    bool hasFinished() const { return m_hasFinishedFlow; }
    bool isDebugPreview() const { return m_isDebugPreview; }

    // "onboarding_step_count", and the current step's raw value and one-based index when there is one.
    ParameterMap stepParameters() const;

    // The view came on screen: the visit (once per flow), the current page viewed and completed.
    // With no pages, the flow ends at once. Returns true when this call ended the flow.
    bool appeared();
    // The pager moved to a page (swipe, key or button): the new page is viewed and completed.
    // Returns false, doing nothing, for the current index or one outside the pages.
    bool moveTo(int index);

    enum class Advance { moved, finished, nothing };
    // The main button: the page being left is reported as advanced and the next one comes; on the
    // last page the flow ends.
    Advance advance();
    // Ends the flow once, reporting the page on screen. Returns true on the call that ended it.
    bool finish();

private:
    void pageShown();

    std::vector<OnboardingStep> m_steps;
    OnboardingProgress *m_progress;
    AnalyticsService &m_analytics;
    bool m_isDebugPreview;
    int m_currentStepIndex = 0;
    bool m_hasFinishedFlow = false;
    bool m_hasTrackedOnboardingStart = false;
};

} // namespace vistrel
