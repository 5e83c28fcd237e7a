/*
 * Builds the app's object graph from a bag of dependencies and publishes its shared objects to a
 * QML engine. A caller takes the set from desktopDependencies() or inMemoryDependencies(), adjusts
 * it and moves it into composeApp(); the constructor then fills m_environment, and attach() hands
 * the finished objects to an engine. Later constructor steps read pointers that earlier ones
 * stored, so the order of its statements matters. The services created with new belong to m_owner,
 * while the launch delegate and the preferences object are held by unique_ptr.
 */
#include "app/AppComposition.h"

#include "app/RootViewState.h"
#include "app/VistrelApp.h"
#include "app/home/PreviewClock.h"
#include "app/settings/RootViewModel.h"
#include "app/shell/AppServices.h"
#include "app/shell/QmlSingleton.h"
#include "app/theme/IconImageProvider.h"
#include "app/theme/IconTable.h"
#include "app/theme/ThemeManager.h"
#include "app/theme/TitleFonts.h"
#include "app/ui/HapticManager.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "media/BundledFonts.h"
#include "media/export/HandedOutFiles.h"
#include "services/feedback/FeatureBoardClient.h"
#include "services/info/InfoDictionary.h"
#include "services/links/MimeAssociations.h"
#include "services/settings/AppPreferences.h"
#include "services/settings/DesktopPreferences.h"
#include "services/share/ShareServices.h"
#include "services/theme/PortalDesktopAppearance.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>

namespace vistrel {

// The whole object graph, in the order it is built.
AppComposition::AppComposition(AppDependencies dependencies)
{
    // Before any engine that QML will run in loads the controls.
    useControlsStyle();
    AppEnvironment &services = m_environment;
    // The process's one analytics fan-out and list of handed-out files: every other object gets
    // them from here.
    services.analytics = &AnalyticsManager::shared();
    services.handedOutFiles = &HandedOutFiles::shared();

    // Registered ahead of the launch sequence, which receives the fonts in its environment;
    // without one, the title fonts below are resolved from this same result.
    const BundledFonts &fonts = registerBundledFonts();
    // The delegate runs its whole sequence before the other services exist, because its
    // navigation-bar fonts and its feature-request board are read further down.
    if (dependencies.launch) {
        dependencies.launch->fonts = fonts;
        m_launch = std::make_unique<app::AppDelegate>(std::move(*dependencies.launch), *services.analytics);
        m_launch->didFinishLaunching();
    }

    // Null when no launch environment was given, so users of this pointer must check it.
    services.launch = m_launch.get();
    services.preferences = std::move(dependencies.preferences);
    services.version = dependencies.version;
    services.buildNumber = dependencies.buildNumber;
    services.exportTarget = std::move(dependencies.exportTarget);
    // The tools' files reach the photo library through the app's analytics.
    if (!services.exportTarget.saveToLibrary)
        services.exportTarget.saveToLibrary = photoLibrarySaver(*services.analytics);
    services.share = new ShareServices(*services.handedOutFiles, &m_owner);
    services.launchRequests = new LaunchRequests(std::move(dependencies.openTool), &m_owner);
    // release() ends the unique_ptr's ownership and setParent() gives the object to m_owner;
    // keeping both owners would delete it twice.
    services.desktop = dependencies.desktop ? dependencies.desktop.release() : new FixedDesktopAppearance;
    services.desktop->setParent(&m_owner);
    services.themeManager = new ThemeManager(services.preferences.suite, services.desktop, &m_owner);
    services.haptics = new HapticManager(&m_owner);
    services.icons = new IconTable(&m_owner);
    // A factory rather than one wait: it is called once for the preview clock and once for the
    // root view model.
    const WaitFactory waits = dependencies.waits ? dependencies.waits : WaitFactory(makeTimerWait);
    services.previewClock = new PreviewClock(waits(), &m_owner);
    // The launch sequence's navigation-bar fonts; a graph without one resolves the same fonts.
    services.titleFonts =
        new TitleFonts(m_launch ? m_launch->navigationBarFonts() : NavigationBarFonts::resolve(fonts), &m_owner);

    // The fallback asks for the application state at each call, not once while the graph is being
    // built.
    auto hasActiveWindow =
        dependencies.hasActiveWindow
            ? std::move(dependencies.hasActiveWindow)
            : std::function<bool()>([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    // Shares the standard store with RootViewState, which writes the launch count there.
    auto reviewPolicy = std::make_shared<ReviewPolicy>(services.preferences.standard, services.version.toStdString(),
                                                       dependencies.clock ? std::move(dependencies.clock)
                                                                          : ReviewPolicy::Clock(systemClockSeconds));
    services.rootViewModel = new RootViewModel(std::move(reviewPolicy), std::move(hasActiveWindow),
                                               dependencies.reviewDelayMs, *services.analytics, &m_owner, waits());
    // Captures the root view model's pointer by value, so the function may be called only while
    // m_owner's children are alive.
    services.requestReview = [rootViewModel = services.rootViewModel](ShareFeature feature, ReviewTrigger trigger) {
        rootViewModel->requestReviewIfAppropriate(feature, trigger);
    };
    // Must exist before RootViewState, which is given the address of a value inside it.
    m_appPreferences = std::make_unique<AppPreferences>(services.preferences.suite);
    services.appPreferences = m_appPreferences.get();
    services.rootViewState =
        new RootViewState(services.preferences.standard, services.haptics,
                          &m_appPreferences->onboardingCompletedSteps(), services.launchRequests, &m_owner);

    // The launch sequence's configured board wins; dependencies.featureBoard is read only when no
    // sequence ran.
    const FeatureRequestBoard board = m_launch ? m_launch->featureRequestBoard() : dependencies.featureBoard;
    services.featureBoard = new FeatureBoardClient(dependencies.featureBoardDatabase, board.userId(),
                                                   {board.apiKey(), board.uploadUrl()}, &m_owner);
    services.settingsLinks = dependencies.settingsLinks;
    services.openLink = std::move(dependencies.openLink);
    services.handlesScheme = std::move(dependencies.handlesScheme);

    services.app = new VistrelApp(services.themeManager, *services.analytics, &m_owner);
    // Built last, so that the environment passed in has all its services filled in.
    m_services = new AppServices(services, &m_owner);
}

// Members go in reverse order of declaration: the preferences object and the launch delegate are
// destroyed first, m_owner and its children last. A service's destructor must therefore not touch
// either of them.
AppComposition::~AppComposition() = default;

// Call before the engine loads QML that uses these modules. The singletons stay children of
// m_owner, so the composition must outlive the engine; runApp() gets this by declaring the engine
// after it.
void AppComposition::attach(QQmlEngine &engine) const
{
    // Qt 6.4 compiles the modules' qmldir files under ":/<URI path>", which is not an import path
    // by default.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine takes ownership of the provider, so each engine needs its own instance; one that
    // is already registered is kept.
    if (!engine.imageProvider(IconImageProvider::providerId))
        engine.addImageProvider(IconImageProvider::providerId, new IconImageProvider);
    for (QObject *singleton :
         std::initializer_list<QObject *>{m_services, m_environment.themeManager, m_environment.haptics,
                                          m_environment.icons, m_environment.previewClock, m_environment.rootViewModel,
                                          m_environment.rootViewState, m_environment.titleFonts})
        exposeSingleton(engine, *singleton);
}

// The static's initializer runs on the first call only, so composing a second graph in the same
// process does not set the style again.
void useControlsStyle()
{
    // Once: the style is fixed as soon as an engine has loaded the controls.
    static const bool chosen = [] {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    (void)chosen;
}

std::unique_ptr<AppComposition> composeApp(AppDependencies dependencies)
{
    // The set is used up: it holds a unique_ptr and cannot be copied, so each graph needs a fresh
    // one.
    return std::make_unique<AppComposition>(std::move(dependencies));
}

AppDependencies desktopDependencies()
{
    // Waits, hasActiveWindow and exportTarget stay unset here, which selects the constructor's
    // fallbacks.
    AppDependencies dependencies;
    dependencies.preferences = openDesktopPreferences();
    dependencies.desktop = std::make_unique<PortalDesktopAppearance>();
    dependencies.version = InfoDictionary::main().shortVersion();
    dependencies.buildNumber = InfoDictionary::main().bundleVersion();
    dependencies.clock = systemClockSeconds;
    dependencies.launch = app::AppDelegate::Environment::desktop();
    dependencies.settingsLinks = SettingsLinks::fromInfo(InfoDictionary::main());
    dependencies.openLink = openWithDesktop;
    dependencies.handlesScheme = [](const QString &scheme) {
        return MimeAssociations::fromEnvironment().handlesScheme(scheme);
    };
    dependencies.featureBoardDatabase = FeatureBoardClient::defaultDatabasePath();
    return dependencies;
}

AppDependencies inMemoryDependencies()
{
    AppDependencies dependencies;
    // Two separate new stores per call, so the domains do not see each other's keys and two graphs
    // share no settings.
    dependencies.preferences = {std::make_shared<MemoryPreferenceStore>(), std::make_shared<MemoryPreferenceStore>()};
    dependencies.desktop = std::make_unique<FixedDesktopAppearance>();
    dependencies.version = QStringLiteral(VISTREL_VERSION);
    dependencies.buildNumber = InfoDictionary::main().bundleVersion();
    dependencies.clock = systemClockSeconds;
    dependencies.settingsLinks = SettingsLinks::fromInfo(InfoDictionary::main());
    dependencies.handlesScheme = [](const QString &scheme) {
        return MimeAssociations::fromEnvironment().handlesScheme(scheme);
    };
    // With no launch sequence to supply a voter, the constructor takes the user id from this
    // board.
    dependencies.featureBoard.setUserId(QStringLiteral("00000000000000000000"));
    return dependencies;
}

} // namespace vistrel
