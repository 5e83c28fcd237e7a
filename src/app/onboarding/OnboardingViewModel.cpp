/*
 * Presents an OnboardingFlow to QML, passing page changes to it and turning its results into
 * signals and haptics. The flow is built in start(), either by the constructor when it is given
 * services or by componentComplete once QML has set the properties. Until then m_flow is empty and
 * the page methods do nothing.
 */
#include "app/onboarding/OnboardingViewModel.h"

#include "app/ui/HapticManager.h"
#include "core/analytics/AnalyticsManager.h"
#include "services/settings/AppPreferences.h"

#include <algorithm>

namespace vistrel {

OnboardingViewModel::OnboardingViewModel(AppServices *services, bool isDebugPreview, QObject *parent)
    : QObject(parent)
    , m_isDebugPreview(isDebugPreview)
{
    setServices(services);
    if (services)
        start();
}

void OnboardingViewModel::setServices(AppServices *services)
{
    if (m_services || !services)
        return;
    m_services = services;
    emit servicesChanged();
}

void OnboardingViewModel::setDebugPreview(bool preview)
{
    // The flow receives the preview choice when it is built, so a later change could not reach it
    // and is ignored.
    if (m_flow || preview == m_isDebugPreview)
        return;
    m_isDebugPreview = preview;
    emit flowChanged();
}

void OnboardingViewModel::componentComplete()
{
    // A flow the constructor already started is kept, not replaced.
    if (!m_flow && m_services)
        start();
}

void OnboardingViewModel::start()
{
    const AppEnvironment &environment = m_services->environment();
    m_haptics = environment.haptics;
    // Filled before m_flow, which is given a pointer into it. A preview gets a null pointer
    // instead, so it has no progress to write to.
    m_progress.emplace(environment.appPreferences->onboardingCompletedSteps());
    m_flow.emplace(m_progress->pendingSteps(), m_isDebugPreview ? nullptr : &*m_progress, *environment.analytics,
                   m_isDebugPreview);
    emit flowChanged();
    emit currentStepIndexChanged();
}

QStringList OnboardingViewModel::steps() const
{
    QStringList raw;
    if (m_flow) {
        for (const OnboardingStep step : m_flow->steps())
            raw.append(QString::fromLatin1(rawValue(step)));
    }
    return raw;
}

void OnboardingViewModel::setCurrentStepIndex(int index)
{
    // A refused move ends here, with neither haptic nor signal.
    if (!m_flow || !m_flow->moveTo(index))
        return;
    if (m_haptics)
        m_haptics->play(HapticManager::Selection);
    emit currentStepIndexChanged();
}

void OnboardingViewModel::appeared()
{
    if (m_flow && m_flow->appeared())
        emit finished();
}

void OnboardingViewModel::advance()
{
    if (!m_flow)
        return;
    const int before = m_flow->currentStepIndex();
    switch (m_flow->advance()) {
    case OnboardingFlow::Advance::moved:
        if (m_haptics)
            m_haptics->play(HapticManager::Selection);
        if (m_flow->currentStepIndex() != before)
            emit currentStepIndexChanged();
        break;
    case OnboardingFlow::Advance::finished: emit finished(); break;
    case OnboardingFlow::Advance::nothing: break;
    }
}

void OnboardingViewModel::step(int pages)
{
    // Without steps the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (stepCount() == 0)
        return;
    // Stops at either end: from index 1 of 3 steps, 5 pages on gives 6, clamped to 2.
    setCurrentStepIndex(std::clamp(currentStepIndex() + pages, 0, stepCount() - 1));
}

} // namespace vistrel
