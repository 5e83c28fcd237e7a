#pragma once

#include "core/analytics/AnalyticsService.h"
#include "services/analytics/JsonLinesLog.h"

namespace vistrel {

// Non-fatal error reports kept on this machine: one JSON line per report with the time, the
// user identifier, the domain, the code and the user information. Ignores everything until
// its owner enables it.
class LocalCrashReporter final : public CrashReporter {
public:
    explicit LocalCrashReporter(JsonLinesLog log);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void setUserId(const std::string &id) override;
    void recordError(const std::string &domain, std::int64_t code, const TextParameterMap &userInfo) override;

    const JsonLinesLog &log() const { return m_log; }

private:
    JsonLinesLog m_log;
    bool m_enabled = false;
    std::string m_userId;
};

} // namespace vistrel
