/*
 * Runs the launch sequence and reports memory warnings to analytics. The sequence reads its inputs
 * from the stored environment and leaves its results in members, which the composition reads
 * afterwards, so didFinishLaunching() has to run before the fonts, board or identifier are asked
 * for. The analytics manager is held by reference and must outlive this object.
 */
#include "app/AppDelegate.h"

#include "core/analytics/AnalyticsManager.h"
#include "services/identity/InstallationIdentifier.h"
#include "services/system/MemoryPressureMonitor.h"

#include <iostream>

namespace vistrel::app {

AppDelegate::Environment AppDelegate::Environment::desktop()
{
    return {InfoDictionary::main(), InstallationIdentifier::defaultFolder(), &AnalyticsBackends::makeDesktop,
            QString::fromLatin1(MemoryPressureMonitor::defaultPressureFile), BundledFonts{}};
}

AppDelegate::AppDelegate(Environment environment, AnalyticsManager &analytics)
    : m_environment(std::move(environment))
    , m_analytics(analytics)
{
}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching()
{
    m_navigationBarFonts = NavigationBarFonts::resolve(m_environment.fonts);

    // An empty factory registers no back-ends, but the manager is still started below.
    if (m_environment.makeAnalyticsBackends) {
        const AnalyticsBackends backends =
            m_environment.makeAnalyticsBackends(m_environment.info.secret(AppSecret::amplitudeApiKey).toStdString());
        m_analytics.addService(backends.productAnalytics);
        m_analytics.addService(backends.appAnalytics);
        m_analytics.setCrashReporter(backends.crashReporter);
    }
    m_analytics.start();

    m_featureRequestBoard.configure(m_environment.info.secret(AppSecret::featureBoardApiKey),
                                    QUrl(m_environment.info.secret(AppSecret::featureBoardUrl)));

    // One identifier serves both analytics and the board, so the two know this installation by the
    // same user.
    m_installationIdentifier = InstallationIdentifier(m_environment.identifierFolder).loadOrCreate();
    m_analytics.setUserId(m_installationIdentifier.toStdString());
    m_featureRequestBoard.setUserId(m_installationIdentifier);

    if (!m_environment.memoryPressureFile.isEmpty()) {
        m_memoryPressure = std::make_unique<MemoryPressureMonitor>(m_environment.memoryPressureFile);
        // The monitor is also the connection's context, and this object owns it, so the captured
        // pointer is not used after the monitor is gone.
        QObject::connect(m_memoryPressure.get(), &MemoryPressureMonitor::memoryWarning, m_memoryPressure.get(),
                         [this] { handleMemoryWarning(); });
    }
    return true;
}

void AppDelegate::handleMemoryWarning()
{
    const std::string stars(27, '*');
    std::cout << stars << '\n' << "DID RECEIVE MEMORY WARNING" << '\n' << stars << std::endl;
    m_analytics.logError("memory_warning", 90109);
}

// False both when no monitor was made, as with an empty file path, and when one exists but is not
// watching.
bool AppDelegate::watchesMemoryPressure() const { return m_memoryPressure && m_memoryPressure->isWatching(); }

} // namespace vistrel::app
