#pragma once

#include "media/BundledFonts.h"
#include "services/analytics/AnalyticsBackends.h"
#include "services/feedback/FeatureRequestBoard.h"
#include "services/info/InfoDictionary.h"
#include "services/system/NavigationBarFonts.h"

#include <QString>

#include <functional>
#include <memory>

namespace vistrel {
class AnalyticsManager;
class MemoryPressureMonitor;
} // namespace vistrel

namespace vistrel::app {

// The application's entry into its own logic: the launch sequence, run once per process before
// any window content exists, and the reaction to memory warnings.
class AppDelegate {
public:
    // What the launch sequence reads and creates; tests replace parts of it.
    struct Environment {
        InfoDictionary info;
        QString identifierFolder;
        std::function<AnalyticsBackends(const std::string &analyticsApiKey)> makeAnalyticsBackends;
        QString memoryPressureFile; // empty: memory pressure is not watched
        BundledFonts fonts;         // registered once, by the composition

        // The desktop's: the compiled-in information, the real back-ends, the kernel's memory
        // pressure; the fonts are left to the composition.
        static Environment desktop();
    };

    AppDelegate(Environment environment, AnalyticsManager &analytics);
    ~AppDelegate();
    AppDelegate(const AppDelegate &) = delete;
    AppDelegate &operator=(const AppDelegate &) = delete;

    // In order: the navigation-bar fonts, the two analytics back-ends registered and started,
    // the feature-request board configured, the installation identifier handed to analytics
    // and the board. Returns true.
    bool didFinishLaunching();

    // Three lines on standard output, then a non-fatal "memory_warning" error report.
    void handleMemoryWarning();

    const NavigationBarFonts &navigationBarFonts() const { return m_navigationBarFonts; }
    const FeatureRequestBoard &featureRequestBoard() const { return m_featureRequestBoard; }
    const QString &installationIdentifier() const { return m_installationIdentifier; }
    bool watchesMemoryPressure() const;

private:
    Environment m_environment;
    AnalyticsManager &m_analytics;
    NavigationBarFonts m_navigationBarFonts;
    FeatureRequestBoard m_featureRequestBoard;
    QString m_installationIdentifier;
    std::unique_ptr<MemoryPressureMonitor> m_memoryPressure;
};

} // namespace vistrel::app
