#pragma once

#include "core/analytics/AnalyticsService.h"
#include "services/analytics/JsonLinesLog.h"
#include "services/analytics/LocalCrashReporter.h"

#include <map>
#include <memory>

namespace vistrel {

// The app-analytics back-end and its crash reporter, kept on this machine: events, visits, the
// user identifier and user properties become JSON lines in "analytics.jsonl", error reports in
// "crash-reports.jsonl", both in the XDG state folder and rotated by size. Calls before start()
// are ignored, also those to the crash reporter.
class FirebaseManager final : public AnalyticsService {
public:
    FirebaseManager();
    explicit FirebaseManager(const QString &folder, qint64 maxLogBytes = JsonLinesLog::defaultMaxBytes);

    void start() override;
    void logEvent(AppEvent event, const ParameterMap &parameters) override;
    void logVisit(VisitEvent screen, const ParameterMap &parameters) override;
    void setUserId(const std::string &id) override;
    void setUserProperties(const UserProperties &properties) override;

    std::shared_ptr<CrashReporter> crashReporter() const { return m_crashReporter; }
    const JsonLinesLog &log() const { return m_log; }

private:
    void write(QJsonObject entry);

    JsonLinesLog m_log;
    std::shared_ptr<LocalCrashReporter> m_crashReporter;
    bool m_started = false;
    std::string m_userId;
};

} // namespace vistrel
