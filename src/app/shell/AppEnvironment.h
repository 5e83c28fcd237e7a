#pragma once

#include "app/shell/SettingsLinks.h"
#include "core/review/ReviewTrigger.h"
#include "core/review/ShareFeature.h"
#include "core/storage/PreferenceDomains.h"
#include "media/tools/ExportTarget.h"
#include "services/links/LinkOpener.h"

#include <QString>

#include <functional>

namespace vistrel {

class AnalyticsManager;
class AppPreferences;
class DesktopAppearance;
class FeatureBoardClient;
class HandedOutFiles;
class HapticManager;
class IconTable;
class LaunchRequests;
class PreviewClock;
class RootViewModel;
class RootViewState;
class ShareServices;
class ThemeManager;
class TitleFonts;
class VistrelApp;

namespace app {
class AppDelegate;
}

// Every service of the running app, each built once by composeApp() and owned by the
// composition. Objects made in C++ get theirs as constructor arguments; the screens' view models,
// made in QML, take theirs from the AppServices singleton that holds this list; the app-wide
// objects reach QML as singletons of these instances.
struct AppEnvironment {
    PreferenceDomains preferences;
    // The app's short version string and its build number.
    QString version;
    QString buildNumber;
    // The analytics fan-out every event and error report goes through: the process's one
    // instance, handed out from here only.
    AnalyticsManager *analytics = nullptr;
    // The exported files other programs were given: the process's one list.
    HandedOutFiles *handedOutFiles = nullptr;
    // Where the tools' exports go: the JPEG writer and the photo library.
    ExportTarget exportTarget;
    // What the share sheets' models are handed (the list above).
    ShareServices *share = nullptr;
    // A save or share is over: the root view model may ask for a rating.
    std::function<void(ShareFeature feature, ReviewTrigger trigger)> requestReview;
    // The tool screens the command line asks for.
    LaunchRequests *launchRequests = nullptr;
    DesktopAppearance *desktop = nullptr;
    ThemeManager *themeManager = nullptr;
    HapticManager *haptics = nullptr;
    IconTable *icons = nullptr;
    PreviewClock *previewClock = nullptr;
    RootViewModel *rootViewModel = nullptr;
    RootViewState *rootViewState = nullptr;
    // What the Settings screen opens and asks the desktop: its addresses, the browser (none:
    // nothing opens), whether an address scheme has a handler (none: never); and the
    // feature-request board it shows.
    SettingsLinks settingsLinks;
    LinkOpener openLink;
    std::function<bool(const QString &scheme)> handlesScheme;
    FeatureBoardClient *featureBoard = nullptr;
    // The app-wide stored settings no screen owns (the completed onboarding steps).
    AppPreferences *appPreferences = nullptr;
    // The navigation titles' fonts.
    TitleFonts *titleFonts = nullptr;
    VistrelApp *app = nullptr;
    // The launch sequence that ran (analytics back-ends, identifier, memory warnings); none for
    // an in-memory graph.
    app::AppDelegate *launch = nullptr;
};

} // namespace vistrel
