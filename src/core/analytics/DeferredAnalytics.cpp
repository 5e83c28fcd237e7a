/*
 * Keeps one pointer per thread to the innermost collector; scopes swap it in and put the previous
 * one back, and send() replays what was collected.
 */
#include "core/analytics/DeferredAnalytics.h"

#include <utility>

namespace vistrel {
namespace {

thread_local DeferredAnalytics *t_current = nullptr;

} // namespace

void DeferredAnalytics::send()
{
    // Emptied before the replay, so a call held again meanwhile joins a fresh list instead of
    // changing the one being walked.
    const auto calls = std::exchange(m_calls, {});
    for (const auto &call : calls)
        call();
}

DeferredAnalyticsScope::DeferredAnalyticsScope(DeferredAnalytics &calls)
    : m_previous(std::exchange(t_current, &calls))
{
}

DeferredAnalyticsScope::~DeferredAnalyticsScope() { t_current = m_previous; }

DeferredAnalytics *DeferredAnalyticsScope::current() { return t_current; }

} // namespace vistrel
