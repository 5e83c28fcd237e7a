/*
 * Flattens a failure into one analytics event, passing domain, code and message on unaltered, even
 * when empty; the diagnostic is left out, so a caller that wants it logged must do that
 * separately.
 */
#include "core/tools/ExportFailure.h"

#include "core/analytics/AnalyticsManager.h"

namespace vistrel {

void reportExportError(AnalyticsManager &analytics, const std::string &featureName, const ExportFailure &failure)
{
    analytics.logEvent(AppEvent::app_error, {
                                                {AppParameterKey::feature_name, featureName},
                                                {AppParameterKey::error_domain, failure.domain},
                                                {AppParameterKey::error_code, failure.code},
                                                {AppParameterKey::error, failure.message},
                                            });
}

} // namespace vistrel
