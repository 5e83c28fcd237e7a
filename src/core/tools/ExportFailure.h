#pragma once

#include <cstdint>
#include <string>

namespace vistrel {

class AnalyticsManager;

// One failed step of a tool export: what goes to analytics (domain, code, message) and the
// diagnostic line meant for the developer log.
struct ExportFailure {
    std::string domain;
    std::int64_t code = 0;
    std::string message;
    std::string diagnostic;
};

// Sends the failure as "app_error" with "feature_name", "error_domain", "error_code" and "error".
void reportExportError(AnalyticsManager &analytics, const std::string &featureName, const ExportFailure &failure);

} // namespace vistrel
