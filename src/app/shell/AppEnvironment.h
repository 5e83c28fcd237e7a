#pragma once

#include "core/storage/PreferenceDomains.h"

#include <QString>

namespace vistrel {

class AppPreferences;
class DesktopAppearance;
class FeatureBoardClient;
class HapticManager;
class IconTable;
class OnboardingModels;
class PreviewClock;
class RootViewModel;
class RootViewState;
class SettingsViewModel;
class ThemeManager;
class TitleFonts;
class ToolModels;
class VistrelApp;

namespace app {
class AppDelegate;
}

// Every service of the running app, each built once by composeApp() and owned by the
// composition. View models made in C++ get theirs as constructor arguments; QML reaches the
// app-wide ones as singletons of these instances.
struct AppEnvironment {
    PreferenceDomains preferences;
    // The app's short version string.
    QString version;
    DesktopAppearance *desktop = nullptr;
    ThemeManager *themeManager = nullptr;
    HapticManager *haptics = nullptr;
    IconTable *icons = nullptr;
    PreviewClock *previewClock = nullptr;
    RootViewModel *rootViewModel = nullptr;
    RootViewState *rootViewState = nullptr;
    // The Settings screen's model and the feature-request board it shows.
    SettingsViewModel *settingsViewModel = nullptr;
    FeatureBoardClient *featureBoard = nullptr;
    // Each tool screen's view model and photo opening.
    ToolModels *toolModels = nullptr;
    // The app-wide stored settings no screen owns (the completed onboarding steps).
    AppPreferences *appPreferences = nullptr;
    // Whether the introduction is pending, and its flow's view model.
    OnboardingModels *onboarding = nullptr;
    // The navigation titles' fonts.
    TitleFonts *titleFonts = nullptr;
    VistrelApp *app = nullptr;
    // The launch sequence that ran (analytics back-ends, identifier, memory warnings); none for
    // an in-memory graph.
    app::AppDelegate *launch = nullptr;
};

} // namespace vistrel
