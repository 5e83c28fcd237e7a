#pragma once

#include "app/AppDelegate.h"
#include "app/shell/AppEnvironment.h"
#include "app/shell/LaunchRequests.h"
#include "app/shell/SettingsLinks.h"
#include "app/shell/Wait.h"
#include "core/review/ReviewPolicy.h"
#include "core/storage/PreferenceDomains.h"
#include "services/feedback/FeatureRequestBoard.h"
#include "services/links/LinkOpener.h"
#include "services/settings/AppPreferences.h"
#include "services/theme/DesktopAppearance.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;

namespace vistrel {

class AppServices;

// What the object graph is built from; the desktop's and the tests' differ only here.
struct AppDependencies {
    PreferenceDomains preferences;
    std::unique_ptr<DesktopAppearance> desktop;
    QString version;
    QString buildNumber;
    ReviewPolicy::Clock clock;
    // How long a rating request waits after the save or share that triggered it.
    int reviewDelayMs = 2000;
    // What the rating request's wait and the home previews' clock run on; none: QTimers.
    WaitFactory waits;
    // Whether a window of the app is in the foreground and active.
    std::function<bool()> hasActiveWindow;
    // The launch sequence's environment; none runs no launch sequence (no analytics back-ends,
    // no installation identifier, no memory watch).
    std::optional<app::AppDelegate::Environment> launch;
    // A tool screen to open at once (the command line's --tool).
    ToolLaunchRequest openTool;
    // Where the tools' exports go: the JPEG writer and the photo library (none: the photo library
    // folder, reporting to the app's analytics).
    ExportTarget exportTarget;
    // What the Settings screen opens and asks the desktop: its addresses, the browser (none:
    // nothing opens), whether an address scheme has a handler (none: never).
    SettingsLinks settingsLinks;
    LinkOpener openLink;
    std::function<bool(const QString &scheme)> handlesScheme;
    // The feature-request board: its database (":memory:" for none on disk) and, when no launch
    // sequence runs, its key, address and voter; a launch sequence configures those itself.
    QString featureBoardDatabase = QStringLiteral(":memory:");
    FeatureRequestBoard featureBoard;
};

// The app's object graph, built once: every service, the AppServices singleton through which the
// screens' view models receive them, the app-wide objects QML reaches as singletons, and the
// application object that follows the window and the application state. Building it also chooses
// the controls' look.
class AppComposition {
public:
    explicit AppComposition(AppDependencies dependencies);
    ~AppComposition();
    AppComposition(const AppComposition &) = delete;
    AppComposition &operator=(const AppComposition &) = delete;

    const AppEnvironment &environment() const { return m_environment; }
    // The services as the screens' view models receive them (the AppServices singleton).
    AppServices &services() const { return *m_services; }
    VistrelApp &app() const { return *m_environment.app; }
    // Gives the engine the app's modules, the icon images and the app-wide singletons.
    void attach(QQmlEngine &engine) const;

private:
    QObject m_owner; // parent of every QObject service
    std::unique_ptr<app::AppDelegate> m_launch;
    std::unique_ptr<AppPreferences> m_appPreferences;
    AppEnvironment m_environment;
    AppServices *m_services = nullptr;
};

// The look of the Qt Quick Controls, chosen once for the process before the first engine loads
// them: the app's controls are drawn over the Basic style.
void useControlsStyle();

// Builds the graph; needs a QGuiApplication (it registers the bundled fonts).
std::unique_ptr<AppComposition> composeApp(AppDependencies dependencies);

// The running desktop's dependencies: the preference files, the desktop portal, the wall clock,
// the real launch sequence.
AppDependencies desktopDependencies();
// Everything in memory, light desktop, fixed version, no launch sequence: tests and tools that
// load the QML.
AppDependencies inMemoryDependencies();

} // namespace vistrel
