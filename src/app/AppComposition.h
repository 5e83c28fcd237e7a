#pragma once

#include "core/review/ReviewPolicy.h"
#include "services/theme/DesktopAppearance.h"
#include "core/storage/PreferenceDomains.h"

#include <QString>

#include <functional>
#include <memory>

class QQmlEngine;

namespace vistrel {

class AppEnvironment;
class VistrelApp;

// What the object graph is built from; the desktop's and the tests' differ only here.
struct AppDependencies {
    PreferenceDomains preferences;
    std::unique_ptr<DesktopAppearance> desktop;
    QString version;
    ReviewPolicy::Clock clock;
    int reviewDelayMs = 2000;
    std::function<bool()> hasActiveWindow;
};

// The app's object graph: the environment with the shared theme manager and haptics, and the
// application object that follows the window and the application state.
class AppComposition {
public:
    explicit AppComposition(AppDependencies dependencies);
    ~AppComposition();

    AppEnvironment &environment() const { return *m_environment; }
    VistrelApp &app() const { return *m_app; }
    // Makes the environment reachable from every QML object the engine creates.
    void attach(QQmlEngine &engine) const;

private:
    std::unique_ptr<AppEnvironment> m_environment;
    VistrelApp *m_app = nullptr;
};

// Builds the graph; needs a QGuiApplication (it registers the bundled fonts).
std::unique_ptr<AppComposition> composeApp(AppDependencies dependencies);

// The running desktop's dependencies: the preference files, the desktop portal, the wall clock.
AppDependencies desktopDependencies();
// Everything in memory, light desktop, fixed version: tests and tools that load the QML.
AppDependencies inMemoryDependencies();

} // namespace vistrel
