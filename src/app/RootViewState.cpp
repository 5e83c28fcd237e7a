/*
 * Turns calls from the root view into stored state, signals and side effects: a tab change is
 * announced and then felt, a first appearance is counted in the preference store, and launch
 * requests are passed on as a signal. Collaborators may be null, so they are checked before use.
 */
#include "app/RootViewState.h"

#include "app/shell/LaunchRequests.h"
#include "app/shell/QmlSingleton.h"
#include "app/ui/HapticManager.h"
#include "core/onboarding/OnboardingProgress.h"
#include "core/storage/UserDefaultKey.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace vistrel {

RootViewState::RootViewState(std::shared_ptr<PreferenceStore> standard, HapticManager *haptics,
                             VistrelStorage<CompletedOnboardingSteps> *completedOnboardingSteps,
                             LaunchRequests *launchRequests, QObject *parent)
    : QObject(parent)
    , m_standard(std::move(standard))
    , m_haptics(haptics)
    , m_completedOnboardingSteps(completedOnboardingSteps)
{
    if (launchRequests)
        connect(launchRequests, &LaunchRequests::requested, this, &RootViewState::launchRequested);
}

bool RootViewState::hasPendingOnboarding() const
{
    return m_completedOnboardingSteps && !OnboardingProgress(*m_completedOnboardingSteps).pendingSteps().empty();
}

RootViewState *RootViewState::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<RootViewState>(qmlEngine);
}

int RootViewState::coverShieldMs() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

void RootViewState::setSelectedTab(int tab)
{
    // Choosing the current tab again ends here, with no signal and no haptic.
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
    if (m_haptics)
        m_haptics->play(HapticManager::Selection);
}

void RootViewState::appeared()
{
    if (m_hasHandledInitialLaunch)
        return;
    // Set even when there is no store, so later appearances do nothing either way.
    m_hasHandledInitialLaunch = true;
    if (m_standard) {
        // A missing count reads as 0, so the first launch stores 1; a stored 4 becomes 5.
        const auto count = m_standard->integer(StandardDefaultsKey::appLaunchCount).value_or(0);
        m_standard->setInteger(StandardDefaultsKey::appLaunchCount, count + 1);
    }
}

} // namespace vistrel
