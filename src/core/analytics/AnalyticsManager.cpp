/*
 * Passes analytics calls on to a list of back-ends and prints events and visits to a console sink.
 * Events and errors first check for a deferral scope on the calling thread; if there is one, they
 * are queued as closures that call the same method again when sent. Back-ends and the crash
 * reporter should be set before start and setUserId, since neither call is replayed to later
 * additions.
 */
#include "core/analytics/AnalyticsManager.h"

#include "core/analytics/DeferredAnalytics.h"

#include <algorithm>
#include <iostream>

namespace vistrel {

namespace {
template <typename T> bool contains(const std::vector<T> &list, T value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

AnalyticsManager::AnalyticsManager()
    : m_console([](const std::string &line) { std::cout << line << std::endl; })
{
}

AnalyticsManager &AnalyticsManager::shared()
{
    // The pointer is leaked on purpose of lifetime: no destructor runs at exit, so late callers
    // still find a live object.
    static auto *instance = new AnalyticsManager; // never released
    return *instance;
}

void AnalyticsManager::start()
{
    for (const auto &service : m_services)
        service->start();
}

void AnalyticsManager::logEvent(AppEvent event, const ParameterMap &parameters)
{
    if (auto *deferred = DeferredAnalyticsScope::current()) {
        // The closure copies the event and parameters, because the caller's references may be gone
        // when it runs.
        deferred->m_calls.emplace_back([this, event, parameters] { logEvent(event, parameters); });
        return;
    }
    for (const auto &service : m_services) {
        if (!contains(service->ignoredEvents(), event))
            service->logEvent(event, parameters);
    }
    // A back-end's ignore list does not affect this line.
    if (m_console)
        m_console(std::string(rawValue(event)) + "\n" + describeParameters(textKeyed(parameters)));
}

void AnalyticsManager::logVisit(VisitEvent screen, const ParameterMap &parameters)
{
    ParameterMap p{{AppParameterKey::previous, std::string(rawValue(m_currentScreen))},
                   {AppParameterKey::current, std::string(rawValue(screen))}};
    // On the first visit there is no earlier screen, so only the current one is sent.
    if (m_currentScreen == VisitEvent::unknown)
        p.erase(AppParameterKey::previous);
    for (const auto &[key, value] : parameters)
        p[key] = value;
    for (const auto &service : m_services) {
        if (!contains(service->ignoredVisits(), screen))
            service->logVisit(screen, p);
    }
    // Updated after the parameters are built, or previous would equal current.
    m_currentScreen = screen;
    if (m_console)
        m_console(visitEventName(screen) + "\n" + describeParameters(textKeyed(p)));
}

void AnalyticsManager::setUserId(const std::string &id)
{
    for (const auto &service : m_services)
        service->setUserId(id);
    if (m_crashReporter)
        m_crashReporter->setUserId(id);
}

void AnalyticsManager::setUserProperties(const UserProperties &properties)
{
    for (const auto &service : m_services)
        service->setUserProperties(properties);
}

void AnalyticsManager::logError(const std::string &domain, std::int64_t code, const ParameterMap &parameters)
{
    if (auto *deferred = DeferredAnalyticsScope::current()) {
        deferred->m_calls.emplace_back([this, domain, code, parameters] { logError(domain, code, parameters); });
        return;
    }
    ParameterMap p{{AppParameterKey::error_code, code}, {AppParameterKey::error_domain, domain}};
    for (const auto &[key, value] : parameters)
        p[key] = value;
    if (m_crashReporter)
        m_crashReporter->recordError(domain, code, textKeyed(p));
    // The scope check above has already passed, so this goes out at once, after the crash report.
    logEvent(AppEvent::app_error, p);
}

void AnalyticsManager::addService(std::shared_ptr<AnalyticsService> service)
{
    // Null is dropped, but a service added twice gets each call twice.
    if (service)
        m_services.push_back(std::move(service));
}

void AnalyticsManager::removeAllServices() { m_services.clear(); }

void AnalyticsManager::setCrashReporter(std::shared_ptr<CrashReporter> reporter)
{
    m_crashReporter = std::move(reporter);
}

// An empty sink turns console output off.
void AnalyticsManager::setConsoleSink(ConsoleSink sink) { m_console = std::move(sink); }

} // namespace vistrel
