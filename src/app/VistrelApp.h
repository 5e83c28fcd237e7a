#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace vistrel {

class AnalyticsManager;
class ThemeManager;

// The application's side of its one window: it re-imposes the appearance when the window
// appears and on every return to the active phase, and reports launches: "app_opened" cold when
// the window content is first shown, warm on each return to active after a stay in the
// background. A trip through inactive alone reports nothing.
//
// The desktop has no background state of its own: X11 reports only an active or inactive
// application, and minimising or hiding the window gives inactive. So the window counts as in the
// background while it is minimised or hidden (after its content was first shown), while the
// platform says the application is hidden or suspended, or once the application has stayed
// inactive for longer than a short moment after being active (another window in front).
class VistrelApp : public QObject {
    Q_OBJECT
public:
    enum class ScenePhase { active, inactive, background };
    Q_ENUM(ScenePhase)

    // How long an inactive application waits before it counts as in the background.
    static constexpr int defaultInactiveBackgroundMs = 1500;

    // The launches are reported to analytics.
    VistrelApp(ThemeManager *themeManager, AnalyticsManager &analytics, QObject *parent = nullptr,
               int inactiveBackgroundMs = defaultInactiveBackgroundMs);

    // A window was created: impose the appearance now and once more on the next turn of the loop;
    // the first frame a Quick window draws is its content shown. Its visibility is followed from now on.
    void sceneConnected(QWindow *window);
    // The window content was shown for the first time.
    void windowContentShown();
    // Follows QGuiApplication::applicationState.
    void applicationStateChanged(Qt::ApplicationState state);
    // Follows the window's visibility: minimised or hidden is the background.
    void windowVisibilityChanged(QWindow::Visibility visibility);

    ScenePhase scenePhase() const { return m_phase; }
    bool wasInBackground() const { return m_wasInBackground; }

signals:
    void scenePhaseChanged(vistrel::VistrelApp::ScenePhase phase);

private:
    ScenePhase derivedPhase() const;
    void updateScenePhase();

    QPointer<ThemeManager> m_themeManager;
    AnalyticsManager &m_analytics;
    Qt::ApplicationState m_applicationState;
    QWindow::Visibility m_visibility = QWindow::AutomaticVisibility;
    // Started when an application that was active turns inactive.
    QTimer m_inactiveTimer;
    bool m_inactiveLong = false;
    bool m_wasActive = false;
    ScenePhase m_phase;
    bool m_wasInBackground = false;
    bool m_contentShown = false;
};

} // namespace vistrel
