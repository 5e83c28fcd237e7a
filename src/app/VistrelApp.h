#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

namespace vistrel {

class ThemeManager;

// The application's side of its one window: it re-imposes the appearance when the window
// appears and on every return to the active state, and reports launches: "app_opened" cold when
// the window content is first shown, warm on each return to active after a stay in the
// background. A trip through inactive alone reports nothing.
class VistrelApp : public QObject {
    Q_OBJECT
public:
    explicit VistrelApp(ThemeManager *themeManager, QObject *parent = nullptr);

    // A window was created: impose the appearance now and once more on the next turn of the loop;
    // the first frame a Quick window draws is its content shown.
    void sceneConnected(QWindow *window);
    // The window content was shown for the first time.
    void windowContentShown();
    // Follows QGuiApplication::applicationState: Active, Inactive, Hidden or Suspended (background).
    void applicationStateChanged(Qt::ApplicationState state);

    bool wasInBackground() const { return m_wasInBackground; }

private:
    QPointer<ThemeManager> m_themeManager;
    bool m_wasInBackground = false;
    bool m_contentShown = false;
};

} // namespace vistrel
