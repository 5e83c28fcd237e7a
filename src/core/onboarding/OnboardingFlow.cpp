/*
 * Walks through the introduction's pages and reports each moment to analytics. appeared() starts
 * the flow, moveTo() and advance() change the page, and both ways lead to pageShown(), which
 * reports the page and stores it as completed. finish() is the single end, reached from the last
 * page or when there are no pages.
 */
#include "core/onboarding/OnboardingFlow.h"

#include "core/onboarding/OnboardingProgress.h"

namespace vistrel {

OnboardingFlow::OnboardingFlow(std::vector<OnboardingStep> steps, OnboardingProgress *progress,
                               AnalyticsService &analytics, bool isDebugPreview)
    : m_steps(std::move(steps))
    , m_progress(progress)
    , m_analytics(analytics)
    , m_isDebugPreview(isDebugPreview)
{
}

std::optional<OnboardingStep> OnboardingFlow::currentStep() const
{
    if (m_currentStepIndex < 0 || m_currentStepIndex >= stepCount())
        return std::nullopt;
    return m_steps[static_cast<std::size_t>(m_currentStepIndex)];
}

ParameterMap OnboardingFlow::stepParameters() const
{
    // The cast selects the integer alternative of the parameter value.
    ParameterMap parameters{{AppParameterKey::onboarding_step_count, std::int64_t(stepCount())}};
    if (const auto step = currentStep()) {
        parameters.emplace(AppParameterKey::onboarding_step, std::string(rawValue(*step)));
        parameters.emplace(AppParameterKey::onboarding_step_index, std::int64_t(m_currentStepIndex + 1));
    }
    return parameters;
}

bool OnboardingFlow::appeared()
{
    if (m_steps.empty())
        return finish();
    // The view may appear again; the visit is then not repeated, but the page is reported as
    // viewed once more.
    if (!m_isDebugPreview && !m_hasTrackedOnboardingStart) {
        m_hasTrackedOnboardingStart = true;
        m_analytics.logVisit(VisitEvent::onboarding, stepParameters());
    }
    pageShown();
    return false;
}

bool OnboardingFlow::moveTo(int index)
{
    // Leaving out the current index keeps a page from being reported twice when the pager repeats
    // a position.
    if (index == m_currentStepIndex || index < 0 || index >= stepCount())
        return false;
    m_currentStepIndex = index;
    pageShown();
    return true;
}

OnboardingFlow::Advance OnboardingFlow::advance()
{
    // With three pages, indexes 0 and 1 move on and 2 finishes. With none, 0 < -1 is false, so the
    // flow finishes too.
    if (m_currentStepIndex < stepCount() - 1) {
        if (!m_isDebugPreview)
            m_analytics.logEvent(AppEvent::onboarding_step_advanced, stepParameters());
        moveTo(m_currentStepIndex + 1);
        return Advance::moved;
    }
    return finish() ? Advance::finished : Advance::nothing;
}

bool OnboardingFlow::finish()
{
    if (m_hasFinishedFlow)
        return false;
    if (!m_isDebugPreview)
        m_analytics.logEvent(AppEvent::onboarding_completed, stepParameters());
    // Set in preview mode as well, so a second call returns false there too and advance() gives
    // nothing.
    m_hasFinishedFlow = true;
    return true;
}

void OnboardingFlow::pageShown()
{
    const auto step = currentStep();
    if (m_isDebugPreview || !step)
        return;
    m_analytics.logEvent(AppEvent::onboarding_step_viewed, stepParameters());
    if (m_progress)
        m_progress->markCompleted(*step);
}

} // namespace vistrel
