#pragma once

#include "core/analytics/AnalyticsService.h"

#include <memory>
#include <string>

namespace vistrel {

// The two analytics back-ends the launch sequence registers, in their order, and the crash
// reporter that comes with the second.
struct AnalyticsBackends {
    std::shared_ptr<AnalyticsService> productAnalytics; // AmplitudeManager
    std::shared_ptr<AnalyticsService> appAnalytics;     // FirebaseManager
    std::shared_ptr<CrashReporter> crashReporter;

    // The desktop back-ends: the event client with the given key, and the local logs.
    static AnalyticsBackends makeDesktop(const std::string &analyticsApiKey);
};

} // namespace vistrel
