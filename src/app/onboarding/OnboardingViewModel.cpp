/*
 * Puts the onboarding flow in front of QML: the flow decides whether a move happens or the
 * introduction ends, and this class turns its answers into haptics and signals.
 */
#include "app/onboarding/OnboardingViewModel.h"

#include "app/ui/HapticManager.h"

#include <algorithm>

namespace vistrel {

OnboardingViewModel::OnboardingViewModel(OnboardingFlow flow, HapticManager *haptics, QObject *parent)
    : QObject(parent)
    , m_flow(std::move(flow))
    , m_haptics(haptics)
{
}

QStringList OnboardingViewModel::steps() const
{
    QStringList raw;
    for (const OnboardingStep step : m_flow.steps())
        raw.append(QString::fromLatin1(rawValue(step)));
    return raw;
}

void OnboardingViewModel::setCurrentStepIndex(int index)
{
    // A move the flow refuses gives neither a haptic nor a signal.
    if (!m_flow.moveTo(index))
        return;
    if (m_haptics)
        m_haptics->play(HapticManager::Selection);
    emit currentStepIndexChanged();
}

void OnboardingViewModel::appeared()
{
    if (m_flow.appeared())
        emit finished();
}

void OnboardingViewModel::advance()
{
    // Kept for comparison, so that a moved answer which leaves the index as it was still plays the
    // haptic but signals no change.
    const int before = m_flow.currentStepIndex();
    switch (m_flow.advance()) {
    case OnboardingFlow::Advance::moved:
        if (m_haptics)
            m_haptics->play(HapticManager::Selection);
        if (m_flow.currentStepIndex() != before)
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
    // Jumps past either end stop there: with 4 steps at index 2, +5 gives 3 and -3 gives 0.
    setCurrentStepIndex(std::clamp(currentStepIndex() + pages, 0, stepCount() - 1));
}

} // namespace vistrel
