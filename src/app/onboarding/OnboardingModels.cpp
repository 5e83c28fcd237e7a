/*
 * Answers whether introduction steps are pending and builds the view model that walks through
 * them. Both read the same progress object, which wraps the completed-steps storage passed to the
 * constructor.
 */
#include "app/onboarding/OnboardingModels.h"

#include "app/onboarding/OnboardingViewModel.h"
#include "app/ui/HapticManager.h"
#include "app/shell/QmlSingleton.h"
#include "core/analytics/AnalyticsManager.h"

#include <QQmlEngine>

namespace vistrel {

OnboardingModels::OnboardingModels(VistrelStorage<CompletedOnboardingSteps> &completedSteps, HapticManager *haptics,
                                   QObject *parent)
    : QObject(parent)
    , m_progress(completedSteps)
    , m_haptics(haptics)
{
}

OnboardingModels *OnboardingModels::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<OnboardingModels>(qmlEngine);
}

bool OnboardingModels::hasPendingSteps() const { return !m_progress.pendingSteps().empty(); }

OnboardingViewModel *OnboardingModels::flow(QObject *owner, bool isDebugPreview)
{
    // The pending steps are read at this moment, so each call starts from the current progress. A
    // preview gets a null progress pointer in place of m_progress, leaving it nothing to record
    // into. With a null owner, the caller has to delete the model.
    auto *model =
        new OnboardingViewModel(OnboardingFlow(m_progress.pendingSteps(), isDebugPreview ? nullptr : &m_progress,
                                               AnalyticsManager::shared(), isDebugPreview),
                                m_haptics.data(), owner);
    // The owner deletes it; QML's collector never does, although QML received it from a call.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

} // namespace vistrel
