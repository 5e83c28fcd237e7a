#pragma once

#include "core/onboarding/OnboardingStep.h"
#include "core/storage/PreferenceStore.h"
#include "core/storage/VistrelStorage.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

class HapticManager;
class LaunchRequests;

// The root view's own state: the selected tab (every change after the first plays the
// selection haptic) and the launch counter, counted once however often the root view appears;
// whether the introduction still has pages to show and how long its cover, once ended, still
// takes clicks; and the tool screens later launches ask for, which the root opens from Home.
class RootViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(int coverShieldMs READ coverShieldMs CONSTANT)

public:
    // The completed introduction pages and the launch requests may be none (nothing is pending).
    RootViewState(std::shared_ptr<PreferenceStore> standard, HapticManager *haptics,
                  VistrelStorage<CompletedOnboardingSteps> *completedOnboardingSteps = nullptr,
                  LaunchRequests *launchRequests = nullptr, QObject *parent = nullptr);

    // The instance composeApp() built; never a second one.
    static RootViewState *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);

    // The root view appeared; the first call counts a launch under "AppLaunchCountKey".
    Q_INVOKABLE void appeared();
    bool hasHandledInitialLaunch() const { return m_hasHandledInitialLaunch; }

    // A double-click's second click on the introduction's last button lands where the cover was,
    // within the desktop's double-click interval: for that long the cover's place takes clicks.
    static int coverShieldMs();

    // Some page of the introduction has never been on screen: the root covers the window with it.
    Q_INVOKABLE bool hasPendingOnboarding() const;

signals:
    void selectedTabChanged();
    // A later launch asked for a tool screen or a photo: Home takes the request.
    void launchRequested();

private:
    std::shared_ptr<PreferenceStore> m_standard;
    QPointer<HapticManager> m_haptics;
    VistrelStorage<CompletedOnboardingSteps> *m_completedOnboardingSteps;
    int m_selectedTab = 0;
    bool m_hasHandledInitialLaunch = false;
};

} // namespace vistrel
