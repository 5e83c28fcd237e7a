#pragma once

#include "core/analytics/AnalyticsManager.h"

#include <memory>
#include <string>
#include <vector>

namespace vistrel::test {

// An analytics back-end and crash reporter that keeps everything it receives.
class RecordingAnalytics final : public AnalyticsService, public CrashReporter {
public:
    struct Event {
        std::string name; // event name, or "visit_" + screen for visits
        ParameterMap parameters;
    };
    struct ErrorReport {
        std::string domain;
        std::int64_t code = 0;
        TextParameterMap userInfo;
    };

    void start() override { ++startCount; }
    void logEvent(AppEvent event, const ParameterMap &parameters) override;
    void logVisit(VisitEvent screen, const ParameterMap &parameters) override;
    void setUserId(const std::string &id) override { userIds.push_back(id); }
    void setUserProperties(const UserProperties &properties) override { userProperties.push_back(properties); }
    void recordError(const std::string &domain, std::int64_t code, const TextParameterMap &userInfo) override;

    std::vector<AppEvent> ignoredEvents() const override { return ignoredEventList; }
    std::vector<VisitEvent> ignoredVisits() const override { return ignoredVisitList; }

    // The "app_error" events, in order.
    std::vector<Event> errors() const;
    std::vector<std::string> eventNames() const;

    int startCount = 0;
    std::vector<Event> events;
    std::vector<ErrorReport> errorReports;
    std::vector<std::string> userIds;
    std::vector<UserProperties> userProperties;
    std::vector<AppEvent> ignoredEventList;
    std::vector<VisitEvent> ignoredVisitList;
};

// Installs a RecordingAnalytics as the only back-end (and crash reporter) of the shared
// AnalyticsManager for the life of the object, with the console line silenced.
class ScopedRecordingAnalytics {
public:
    ScopedRecordingAnalytics();
    ~ScopedRecordingAnalytics();

    RecordingAnalytics &operator*() const { return *m_recorder; }
    RecordingAnalytics *operator->() const { return m_recorder.get(); }

private:
    std::shared_ptr<RecordingAnalytics> m_recorder;
};

// Reads a text or integer parameter, for assertions.
std::string parameterText(const ParameterMap &parameters, AppParameterKey key);

} // namespace vistrel::test
