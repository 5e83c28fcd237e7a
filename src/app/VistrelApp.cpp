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

VistrelApp::VistrelApp(ThemeManager *themeManager, QObject *parent)
    : QObject(parent)
    , m_themeManager(themeManager)
{
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, &VistrelApp::applicationStateChanged);
}

void VistrelApp::sceneConnected(QWindow *window)
{
    if (!window)
        return;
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
    QTimer::singleShot(0, this, [this, window = QPointer<QWindow>(window)] {
        if (m_themeManager && window)
            m_themeManager->applyAppearance(window);
    });
}

void VistrelApp::windowContentShown()
{
    if (m_contentShown)
        return;
    m_contentShown = true;
    if (m_themeManager)
        m_themeManager->applyAppearanceToAllWindows();
    AnalyticsManager::shared().logEvent(AppEvent::app_opened, {{AppParameterKey::launch_type, std::string("cold")}});
}

void VistrelApp::applicationStateChanged(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended: m_wasInBackground = true; break;
    case Qt::ApplicationActive:
        if (m_themeManager)
            m_themeManager->applyAppearanceToAllWindows();
        if (m_wasInBackground) {
            AnalyticsManager::shared().logEvent(AppEvent::app_opened,
                                                {{AppParameterKey::launch_type, std::string("warm")}});
            m_wasInBackground = false;
        }
        break;
    case Qt::ApplicationInactive: break;
    }
}

} // namespace vistrel
