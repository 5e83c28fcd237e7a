#pragma once

#include "app/onboarding/OnboardingViewModel.h"
#include "core/onboarding/OnboardingProgress.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

class HapticManager;

// The introduction's side of the app: whether steps are still pending (the root view covers the
// window with the flow only then), and the flow's view model, made with the app's one stored list
// of completed steps.
class OnboardingModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    OnboardingModels(VistrelStorage<CompletedOnboardingSteps> &completedSteps, HapticManager *haptics,
                     QObject *parent = nullptr);

    // The instance composeApp() built; never a second one.
    static OnboardingModels *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Some page has never been on screen.
    Q_INVOKABLE bool hasPendingSteps() const;
    // A flow over the steps pending now, owned by `owner`. A design preview reports and stores nothing.
    Q_INVOKABLE vistrel::OnboardingViewModel *flow(QObject *owner, bool isDebugPreview = false);

private:
    OnboardingProgress m_progress;
    QPointer<HapticManager> m_haptics;
};

} // namespace vistrel
