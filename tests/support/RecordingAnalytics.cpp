/*
 * Keeps analytics calls in plain lists that tests can inspect, and puts such a recorder into the
 * shared manager for the length of a scope. Events and visits share one list, so their relative
 * order is kept, while reported errors go to a separate one.
 */
#include "support/RecordingAnalytics.h"

namespace vistrel::test {

void RecordingAnalytics::logEvent(AppEvent event, const ParameterMap &parameters)
{
    events.push_back({std::string(rawValue(event)), parameters});
}

void RecordingAnalytics::logVisit(VisitEvent screen, const ParameterMap &parameters)
{
    events.push_back({visitEventName(screen), parameters});
}

void RecordingAnalytics::recordError(const std::string &domain, std::int64_t code, const TextParameterMap &userInfo)
{
    errorReports.push_back({domain, code, userInfo});
}

std::vector<RecordingAnalytics::Event> RecordingAnalytics::errors() const
{
    std::vector<Event> result;
    for (const auto &event : events) {
        // Looks only at logged events; reports that came through recordError are in errorReports.
        if (event.name == "app_error")
            result.push_back(event);
    }
    return result;
}

std::vector<std::string> RecordingAnalytics::eventNames() const
{
    std::vector<std::string> names;
    for (const auto &event : events)
        names.push_back(event.name);
    return names;
}

ScopedRecordingAnalytics::ScopedRecordingAnalytics()
    : m_recorder(std::make_shared<RecordingAnalytics>())
{
    auto &manager = AnalyticsManager::shared();
    // Earlier services go first, so that events reach the recorder alone.
    manager.removeAllServices();
    manager.addService(m_recorder);
    manager.setCrashReporter(m_recorder);
    manager.setConsoleSink({});
}

ScopedRecordingAnalytics::~ScopedRecordingAnalytics()
{
    auto &manager = AnalyticsManager::shared();
    // Leaves the manager empty; whatever was installed before the scope is not put back.
    manager.removeAllServices();
    manager.setCrashReporter(nullptr);
}

std::string parameterText(const ParameterMap &parameters, AppParameterKey key)
{
    const auto it = parameters.find(key);
    return it == parameters.end() ? std::string() : analyticsValueText(it->second);
}

} // namespace vistrel::test
