/*
 * Folds three inputs into one scene phase: the platform's application state, the window's
 * visibility and a timer that marks long inactivity. The handler of each input stores its value
 * and calls updateScenePhase, which derives the phase afresh from the stored fields and acts only
 * when it differs from the last one. sceneConnected ties a window to this, and its first swapped
 * frame leads to the cold launch report; warm ones come from phase changes.
 */
#include "app/VistrelApp.h"

#include "app/theme/ThemeManager.h"
#include "core/analytics/AnalyticsManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace vistrel {

VistrelApp::VistrelApp(ThemeManager *themeManager, AnalyticsManager &analytics, QObject *parent,
                       int inactiveBackgroundMs)
    : QObject(parent)
    , m_themeManager(themeManager)
    , m_analytics(analytics)
    , m_applicationState(QGuiApplication::applicationState())
{
    m_inactiveTimer.setSingleShot(true);
    m_inactiveTimer.setInterval(inactiveBackgroundMs);
    connect(&m_inactiveTimer, &QTimer::timeout, this, [this] {
        m_inactiveLong = true;
        updateScenePhase();
    });
    // The application may already be active here, in which case no state change arrives to set
    // this flag.
    m_wasActive = m_applicationState == Qt::ApplicationActive;
    // Set directly rather than through updateScenePhase: m_phase needs a value before the first
    // comparison, and the starting phase is not announced.
    m_phase = derivedPhase();
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, &VistrelApp::applicationStateChanged);
}

void VistrelApp::sceneConnected(QWindow *window)
{
    if (!window)
        return;
    m_visibility = window->visibility();
    connect(window, &QWindow::visibilityChanged, this, &VistrelApp::windowVisibilityChanged);
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(window)) {
        connect(quickWindow, &QQuickWindow::frameSwapped, this, &VistrelApp::windowContentShown,
                Qt::SingleShotConnection);
    }
    if (!m_themeManager)
        return;
    m_themeManager->applyAppearance(window);
    // A window moved to another screen is a change of its traits: impose the style again.
    connect(window, &QWindow::screenChanged, this, [this, window] {
        if (m_themeManager)
            m_themeManager->applyAppearance(window);
    });
    // The window may be destroyed before the loop turns, so the lambda holds a QPointer and checks
    // it.
    QTimer::singleShot(0, this, [this, window = QPointer<QWindow>(window)] {
        if (m_themeManager && window)
            m_themeManager->applyAppearance(window);
    });
}

void VistrelApp::windowContentShown()
{
    // Keeps the cold launch to one report when another window is connected or the slot is called
    // again.
    if (m_contentShown)
        return;
    m_contentShown = true;
    if (m_themeManager)
        m_themeManager->applyAppearanceToAllWindows();
    m_analytics.logEvent(AppEvent::app_opened, {{AppParameterKey::launch_type, std::string("cold")}});
}

void VistrelApp::applicationStateChanged(Qt::ApplicationState state)
{
    m_applicationState = state;
    // Each state change restarts the count: at 1500 ms, 1000 ms inactive, a moment active and 1000
    // ms inactive again is not yet the background.
    m_inactiveLong = false;
    if (state == Qt::ApplicationActive)
        m_wasActive = true;
    // A launch that has not come to the front yet is not in the background.
    if (state == Qt::ApplicationInactive && m_wasActive)
        m_inactiveTimer.start();
    else
        m_inactiveTimer.stop();
    updateScenePhase();
}

void VistrelApp::windowVisibilityChanged(QWindow::Visibility visibility)
{
    m_visibility = visibility;
    updateScenePhase();
}

VistrelApp::ScenePhase VistrelApp::derivedPhase() const
{
    // A window is hidden before it first appears. Without m_contentShown that would count as the
    // background, and the launch would be reported warm as well as cold.
    const bool windowAway = m_contentShown && (m_visibility == QWindow::Minimized || m_visibility == QWindow::Hidden);
    if (windowAway || m_inactiveLong || m_applicationState == Qt::ApplicationHidden ||
        m_applicationState == Qt::ApplicationSuspended)
        return ScenePhase::background;
    return m_applicationState == Qt::ApplicationActive ? ScenePhase::active : ScenePhase::inactive;
}

void VistrelApp::updateScenePhase()
{
    const ScenePhase phase = derivedPhase();
    if (phase == m_phase)
        return;
    // Stored before the work below, so that whatever runs from here on already reads the new
    // phase.
    m_phase = phase;
    switch (phase) {
    case ScenePhase::background: m_wasInBackground = true; break;
    case ScenePhase::active:
        if (m_themeManager)
            m_themeManager->applyAppearanceToAllWindows();
        // The flag outlives the inactive phase: background, inactive, active still reports a warm
        // launch, while active, inactive, active reports none.
        if (m_wasInBackground) {
            m_analytics.logEvent(AppEvent::app_opened, {{AppParameterKey::launch_type, std::string("warm")}});
            m_wasInBackground = false;
        }
        break;
    case ScenePhase::inactive: break;
    }
    emit scenePhaseChanged(phase);
}

} // namespace vistrel
