/*
 * The tests send events, visits, errors and a user id through an AnalyticsManager and check what
 * recording back ends, a crash reporter and a console sink receive. A visit also moves the
 * manager's current screen, which becomes the previous parameter of the next visit. An error takes
 * two paths: a report with domain and code to the crash reporter, and an app_error event to the
 * services.
 */
#include "support/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using test::RecordingAnalytics;

// first is both a service and the crash reporter, and its events and errorReports lists keep the
// two paths apart; second shows what a plain service gets.
struct Fixture : ::testing::Test {
    Fixture()
    {
        // Member initializers have run before this body starts, so first and second are valid here
        // although they are declared after manager.
        manager.addService(first);
        manager.addService(second);
        manager.setCrashReporter(first);
        manager.setConsoleSink([this](const std::string &line) { console.push_back(line); });
    }
    AnalyticsManager manager;
    std::shared_ptr<RecordingAnalytics> first = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingAnalytics> second = std::make_shared<RecordingAnalytics>();
    std::vector<std::string> console;
};

TEST_F(Fixture, FirstVisitHasNoPreviousScreenAndLaterOnesDo)
{
    manager.logVisit(VisitEvent::home);
    manager.logVisit(VisitEvent::settings);
    manager.logVisit(VisitEvent::settings);
    ASSERT_EQ(first->events.size(), 3u);
    EXPECT_EQ(first->events[0].name, "visit_home");
    EXPECT_EQ(first->events[0].parameters, (ParameterMap{{AppParameterKey::current, std::string("home")}}));
    EXPECT_EQ(first->events[1].parameters, (ParameterMap{{AppParameterKey::previous, std::string("home")},
                                                         {AppParameterKey::current, std::string("settings")}}));
    // Visiting the same screen again is still logged, with settings now as its own previous
    // screen.
    EXPECT_EQ(test::parameterText(first->events[2].parameters, AppParameterKey::previous), "settings");
    EXPECT_EQ(manager.currentScreen(), VisitEvent::settings);
    EXPECT_EQ(console.front(), "visit_home\n{\"current\": \"home\"}");
}

TEST_F(Fixture, CallerParametersOverrideComputedVisitKeys)
{
    // The caller's current, custom, wins over the value the manager works out, while feature_name
    // is added beside it.
    manager.logVisit(VisitEvent::feature, {{AppParameterKey::current, std::string("custom")},
                                           {AppParameterKey::feature_name, std::string("grid")}});
    EXPECT_EQ(test::parameterText(second->events[0].parameters, AppParameterKey::current), "custom");
    EXPECT_EQ(test::parameterText(second->events[0].parameters, AppParameterKey::feature_name), "grid");
}

TEST_F(Fixture, IgnoredEventsAndVisitsSkipOnlyThatBackEnd)
{
    first->ignoredEventList = {AppEvent::share};
    second->ignoredVisitList = {VisitEvent::home};
    manager.logEvent(AppEvent::share);
    manager.logVisit(VisitEvent::home);
    EXPECT_EQ(first->eventNames(), (std::vector<std::string>{"visit_home"}));
    EXPECT_EQ(second->eventNames(), (std::vector<std::string>{"share"}));
    // The current screen belongs to the manager, so it moves even though second ignores this
    // visit.
    EXPECT_EQ(manager.currentScreen(), VisitEvent::home);
}

TEST_F(Fixture, EventWithoutParametersReachesEveryBackEndWithEmptyMap)
{
    manager.logEvent(AppEvent::app_opened);
    ASSERT_EQ(first->events.size(), 1u);
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_TRUE(second->events[0].parameters.empty());
    EXPECT_EQ(console.back(), "app_opened\n{}");
}

TEST_F(Fixture, LogErrorReportsCrashThenSendsAppError)
{
    manager.logError("export_mismatch", 90109,
                     {{AppParameterKey::feature_name, std::string("grid")},
                      {AppParameterKey::export_expected, std::int64_t{9}},
                      {AppParameterKey::export_actual, std::int64_t{8}}});
    ASSERT_EQ(first->errorReports.size(), 1u);
    EXPECT_EQ(first->errorReports[0].domain, "export_mismatch");
    EXPECT_EQ(first->errorReports[0].code, 90109);
    // userInfo is keyed by the parameter's text name and keeps the integer type; std::get would
    // throw if the value had become a string.
    EXPECT_EQ(std::get<std::int64_t>(first->errorReports[0].userInfo.at("export_expected")), 9);
    const auto errors = second->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(test::parameterText(errors[0].parameters, AppParameterKey::error_domain), "export_mismatch");
    EXPECT_EQ(test::parameterText(errors[0].parameters, AppParameterKey::error_code), "90109");
}

TEST_F(Fixture, CallerErrorCodeReplacesParameterButNotTheErrorObjectCode)
{
    // The code passed as an argument stays in the error object as 90109, while the caller's 1
    // replaces the error_code entry in both userInfo and the event.
    manager.logError("memory_warning", 90109, {{AppParameterKey::error_code, std::int64_t{1}}});
    EXPECT_EQ(first->errorReports[0].code, 90109);
    EXPECT_EQ(std::get<std::int64_t>(first->errorReports[0].userInfo.at("error_code")), 1);
    EXPECT_EQ(test::parameterText(second->errors()[0].parameters, AppParameterKey::error_code), "1");
}

TEST_F(Fixture, UserIdGoesToEveryServiceThenTheCrashReporter)
{
    manager.setUserId("ABCDEF0123456789ABCD");
    EXPECT_EQ(second->userIds, (std::vector<std::string>{"ABCDEF0123456789ABCD"}));
    // first is both a service and the crash reporter: it hears the id twice.
    EXPECT_EQ(first->userIds.size(), 2u);
}

// The current screen and the console line do not depend on a registered service, so a manager
// without back ends can still be asked where the user is.
TEST(AnalyticsManagerEmpty, VisitsStillMoveTheCurrentScreen)
{
    AnalyticsManager manager;
    std::vector<std::string> console;
    manager.setConsoleSink([&](const std::string &line) { console.push_back(line); });
    manager.logVisit(VisitEvent::settings);
    EXPECT_EQ(manager.currentScreen(), VisitEvent::settings);
    EXPECT_EQ(console.size(), 1u);
}

} // namespace
} // namespace vistrel
