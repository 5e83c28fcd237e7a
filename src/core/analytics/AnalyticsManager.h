#pragma once

#include "core/analytics/AnalyticsService.h"

#include <functional>
#include <memory>
#include <vector>

namespace vistrel {

// The process-wide fan-out: every call goes to each back-end in list order, minus the events and
// visits a back-end ignores, and one console line is written. Nothing here reports failure.
// Events and errors logged on a thread inside a DeferredAnalyticsScope are held there instead.
class AnalyticsManager final : public AnalyticsService {
public:
    using ConsoleSink = std::function<void(const std::string &)>;

    AnalyticsManager();

    // The shared instance, created on first use and never released.
    static AnalyticsManager &shared();

    void start() override;
    void logEvent(AppEvent event, const ParameterMap &parameters = {}) override;
    void logVisit(VisitEvent screen, const ParameterMap &parameters = {}) override;
    void setUserId(const std::string &id) override;
    void setUserProperties(const UserProperties &properties) override;

    // Records a non-fatal error with the crash reporter, then sends "app_error" with
    // {"error_code": code, "error_domain": domain} merged under the caller's parameters.
    void logError(const std::string &domain, std::int64_t code, const ParameterMap &parameters = {});

    void addService(std::shared_ptr<AnalyticsService> service);
    const std::vector<std::shared_ptr<AnalyticsService>> &services() const { return m_services; }
    void removeAllServices();

    void setCrashReporter(std::shared_ptr<CrashReporter> reporter);
    void setConsoleSink(ConsoleSink sink);

    VisitEvent currentScreen() const { return m_currentScreen; }

private:
    std::vector<std::shared_ptr<AnalyticsService>> m_services;
    std::shared_ptr<CrashReporter> m_crashReporter;
    ConsoleSink m_console;
    VisitEvent m_currentScreen = VisitEvent::unknown;
};

} // namespace vistrel
