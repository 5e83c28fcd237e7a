#include "app/AppComposition.h"

#include "app/VistrelApp.h"
#include "app/shell/AppEnvironment.h"
#include "app/theme/IconImageProvider.h"
#include "app/theme/ThemeManager.h"
#include "app/ui/HapticManager.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "media/BundledFonts.h"
#include "services/theme/DesktopAppearance.h"
#include "services/info/InfoDictionary.h"
#include "services/settings/DesktopPreferences.h"
#include "services/theme/PortalDesktopAppearance.h"

#include <QGuiApplication>
#include <QQmlEngine>

namespace vistrel {

AppComposition::AppComposition(AppDependencies dependencies)
    : m_environment(std::make_unique<AppEnvironment>())
{
    registerBundledFonts();
    AppEnvironment &environment = *m_environment;
    environment.preferences = std::move(dependencies.preferences);
    environment.desktop = dependencies.desktop ? dependencies.desktop.release() : new FixedDesktopAppearance;
    environment.desktop->setParent(&environment);
    environment.themeManager = new ThemeManager(environment.preferences.suite, environment.desktop, &environment);
    environment.haptics = new HapticManager(&environment);
    environment.version = dependencies.version;
    environment.clock = dependencies.clock ? std::move(dependencies.clock) : ReviewPolicy::Clock(systemClockSeconds);
    environment.reviewDelayMs = dependencies.reviewDelayMs;
    environment.hasActiveWindow =
        dependencies.hasActiveWindow
            ? std::move(dependencies.hasActiveWindow)
            : std::function<bool()>([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    m_app = new VistrelApp(environment.themeManager, &environment);
}

AppComposition::~AppComposition() = default;

void AppComposition::attach(QQmlEngine &engine) const
{
    // Qt 6.4 compiles the modules' qmldir files under ":/<URI path>", which is not an import path
    // by default.
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (!engine.imageProvider(IconImageProvider::providerId))
        engine.addImageProvider(IconImageProvider::providerId, new IconImageProvider);
    m_environment->attach(engine);
}

std::unique_ptr<AppComposition> composeApp(AppDependencies dependencies)
{
    return std::make_unique<AppComposition>(std::move(dependencies));
}

AppDependencies desktopDependencies()
{
    AppDependencies dependencies;
    dependencies.preferences = openDesktopPreferences();
    dependencies.desktop = std::make_unique<PortalDesktopAppearance>();
    dependencies.version = InfoDictionary::main().shortVersion();
    dependencies.clock = systemClockSeconds;
    return dependencies;
}

AppDependencies inMemoryDependencies()
{
    AppDependencies dependencies;
    dependencies.preferences = {std::make_shared<MemoryPreferenceStore>(), std::make_shared<MemoryPreferenceStore>()};
    dependencies.desktop = std::make_unique<FixedDesktopAppearance>();
    dependencies.version = QStringLiteral(VISTREL_VERSION);
    dependencies.clock = systemClockSeconds;
    return dependencies;
}

} // namespace vistrel
