/*
 * The tests hold back calls to the shared AnalyticsManager while a DeferredAnalyticsScope is alive
 * and release them later through send, which keeps their order and empties the holder. Calls made
 * outside a scope go straight to the recorder.
 */
#include "core/analytics/DeferredAnalytics.h"
#include "support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <thread>

namespace vistrel {
namespace {

TEST(DeferredAnalytics, CallsOnAWorkerWaitAndGoOutInOrderWhenSent)
{
    test::ScopedRecordingAnalytics analytics;
    DeferredAnalytics held;
    std::thread worker([&] {
        DeferredAnalyticsScope scope(held);
        AnalyticsManager::shared().logEvent(AppEvent::share, {{AppParameterKey::feature_name, std::string("grid")}});
        AnalyticsManager::shared().logError("grid_file_write", 91002);
    });
    // Joining ends the worker's scope and makes its held calls visible to this thread before they
    // are read.
    worker.join();
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(analytics->errorReports.empty());

    AnalyticsManager::shared().logEvent(AppEvent::save); // outside any scope: sent at once
    held.send();
    // save comes first because it was logged outside a scope, although share was logged earlier.
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"save", "share", "app_error"}));
    ASSERT_EQ(analytics->errorReports.size(), 1u);
    EXPECT_EQ(analytics->errorReports[0].code, 91002);
    EXPECT_TRUE(held.empty());
    held.send(); // sent once only
    EXPECT_EQ(analytics->events.size(), 3u);
}

TEST(DeferredAnalytics, ScopesNestAndEndWithTheirLifetime)
{
    test::ScopedRecordingAnalytics analytics;
    DeferredAnalytics outer;
    DeferredAnalytics inner;
    {
        DeferredAnalyticsScope outerScope(outer);
        {
            DeferredAnalyticsScope innerScope(inner);
            AnalyticsManager::shared().logEvent(AppEvent::share);
        }
        AnalyticsManager::shared().logEvent(AppEvent::save);
    }
    EXPECT_EQ(DeferredAnalyticsScope::current(), nullptr);
    AnalyticsManager::shared().logEvent(AppEvent::app_error);
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"app_error"}));
    // Order across holders follows the send calls, not the logging: share was logged before save
    // but arrives after it.
    outer.send();
    inner.send();
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"app_error", "save", "share"}));
}

} // namespace
} // namespace vistrel
