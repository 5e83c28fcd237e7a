#pragma once

#include <functional>
#include <vector>

namespace vistrel {

// Analytics calls held back on a worker thread. The back-ends are used from the main thread
// only, so work that runs elsewhere collects its events and error reports here (through a
// DeferredAnalyticsScope), and the main thread sends them later, in the order they were made.
class DeferredAnalytics {
public:
    bool empty() const { return m_calls.empty(); }
    // Makes the held calls, in order, and forgets them. Call on the main thread.
    void send();

private:
    friend class AnalyticsManager;

    std::vector<std::function<void()>> m_calls;
};

// While it lives, the analytics fan-out's events and error reports made on this thread go into
// the given DeferredAnalytics instead of to the back-ends. Scopes nest: the innermost collects.
class DeferredAnalyticsScope {
public:
    explicit DeferredAnalyticsScope(DeferredAnalytics &calls);
    ~DeferredAnalyticsScope();
    DeferredAnalyticsScope(const DeferredAnalyticsScope &) = delete;
    DeferredAnalyticsScope &operator=(const DeferredAnalyticsScope &) = delete;

    // Where this thread's calls go now; none when they are sent at once.
    static DeferredAnalytics *current();

private:
    DeferredAnalytics *m_previous;
};

} // namespace vistrel
