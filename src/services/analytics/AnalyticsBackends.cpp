/*
 * Creates the desktop back-ends under shared ownership and pairs the second with its own crash
 * reporter.
 */
#include "services/analytics/AnalyticsBackends.h"

#include "services/analytics/AmplitudeManager.h"
#include "services/analytics/FirebaseManager.h"

namespace vistrel {

AnalyticsBackends AnalyticsBackends::makeDesktop(const std::string &analyticsApiKey)
{
    auto amplitude = std::make_shared<AmplitudeManager>(analyticsApiKey);
    auto firebase = std::make_shared<FirebaseManager>();
    // Must come before the return, which moves from firebase and leaves it null.
    auto crashReporter = firebase->crashReporter();
    return {std::move(amplitude), std::move(firebase), std::move(crashReporter)};
}

} // namespace vistrel
