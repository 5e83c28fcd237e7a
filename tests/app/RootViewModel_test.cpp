/*
 * Checks the delayed review request from trigger to outcome. A trigger that passes the rules of
 * ReviewPolicy starts a wait, and when the wait ends with the window active, the request is
 * signalled, stored and logged as an analytics event. The tests set up the past by seeding the
 * in-memory store and read the result from that store, the signal spy and the recorded events. Two
 * kinds of time are kept apart: `now` supplies the policy's dates, while the wait runs on a short
 * real timer or on a ManualClock moved by hand.
 */
#include "app/settings/RootViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "core/storage/UserDefaultKey.h"
#include "support/ManualClock.h"
#include "support/RecordingAnalytics.h"
#include "support/QtTryInGTest.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

constexpr double day = 86400.0;
// Real milliseconds. Tests that must show nothing more happens sleep for two or three of these
// waits, 80 or 120 ms.
constexpr int waitMs = 40;

// The review wait with a fake clock, a short wait and a switchable active window.
class RootViewModelTest : public ::testing::Test {
protected:
    // Both lambdas read the fixture's members when they are called, so a test can change `now` or
    // `active` after the model is made. They capture `this`, so the model must not outlive the
    // fixture.
    std::unique_ptr<RootViewModel> makeModel(const std::string &version)
    {
        auto policy = std::make_shared<ReviewPolicy>(store, version, [this] { return now; });
        return std::make_unique<RootViewModel>(
            policy, [this] { return active; }, waitMs, AnalyticsManager::shared());
    }

    // Lets the wait run out.
    static void finishWait(RootViewModel &model) { QTRY_VERIFY_WITH_TIMEOUT(!model.isReviewPending(), 5000); }

    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    // A fixed time in seconds, so a stored date can be compared exactly. It moves only when a test
    // changes it.
    double now = 1'780'000'000.0;
    bool active = true;
    test::ScopedRecordingAnalytics analytics;
};

TEST_F(RootViewModelTest, FirstSaveRequestsAfterTheWaitAndASecondSaveInTheSameVersionDoesNot)
{
    auto model = makeModel("1.0");
    QSignalSpy requested(model.get(), &RootViewModel::reviewRequested);
    model->requestReviewIfAppropriate(ShareFeature::grid, ReviewTrigger::save);
    EXPECT_TRUE(model->isReviewPending());
    EXPECT_FALSE(store->text(StandardDefaultsKey::lastRatedVersion)) << "nothing is stored before the wait ends";
    // Moves the date between the trigger and the end of the wait, so the check on
    // lastReviewPromptDate can tell them apart: 1,780,000,002 is stored, not the trigger's
    // 1,780,000,000.
    now += 2;
    finishWait(*model);

    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(store->text(StandardDefaultsKey::lastRatedVersion), "1.0");
    EXPECT_EQ(store->real(StandardDefaultsKey::lastReviewPromptDate), now);
    ASSERT_EQ(analytics->eventNames(), std::vector<std::string>{"request_review"});
    const ParameterMap &parameters = analytics->events[0].parameters;
    EXPECT_EQ(test::parameterText(parameters, AppParameterKey::current_version), "1.0");
    // The event carries the version rated before this request, so it is empty although the store
    // already holds "1.0" here.
    EXPECT_EQ(test::parameterText(parameters, AppParameterKey::last_rated_version), "");
    EXPECT_EQ(test::parameterText(parameters, AppParameterKey::trigger), "save_completed");
    EXPECT_EQ(test::parameterText(parameters, AppParameterKey::feature_name), "grid");

    model->requestReviewIfAppropriate(ShareFeature::square, ReviewTrigger::save);
    EXPECT_FALSE(model->isReviewPending());
}

TEST_F(RootViewModelTest, ABurstOfTwoTriggersMakesOneRequestCarryingTheSecond)
{
    // A rating of an older version and a prompt 120 days back let version 1.1 ask again.
    store->setText(StandardDefaultsKey::lastRatedVersion, "1.0");
    store->setReal(StandardDefaultsKey::lastReviewPromptDate, now - 120 * day);
    auto model = makeModel("1.1");
    model->requestReviewIfAppropriate(ShareFeature::panorama, ReviewTrigger::share);
    model->requestReviewIfAppropriate(ShareFeature::shotCard, ReviewTrigger::share);
    finishWait(*model);
    // Two more waits, 80 ms, give a timer left over from the first trigger time to fire and show
    // up as a second event.
    QTest::qWait(2 * waitMs);

    ASSERT_EQ(analytics->eventNames(), std::vector<std::string>{"request_review"});
    const ParameterMap &parameters = analytics->events[0].parameters;
    EXPECT_EQ(test::parameterText(parameters, AppParameterKey::feature_name), "shotcard");
    EXPECT_EQ(test::parameterText(parameters, AppParameterKey::trigger), "share_completed");
    EXPECT_EQ(test::parameterText(parameters, AppParameterKey::last_rated_version), "1.0");
}

TEST_F(RootViewModelTest, ATriggerThatFailsTheRulesLeavesThePendingRequestAlone)
{
    auto model = makeModel("1.0");
    model->requestReviewIfAppropriate(ShareFeature::grid, ReviewTrigger::save);
    store->setText(StandardDefaultsKey::lastRatedVersion, "1.0"); // as if rated meanwhile elsewhere
    model->requestReviewIfAppropriate(ShareFeature::square, ReviewTrigger::share);
    EXPECT_TRUE(model->isReviewPending());
    finishWait(*model);
    // The first request completes although the store already holds "1.0", so a version stored
    // during the wait does not cancel it.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::feature_name), "grid");
}

TEST_F(RootViewModelTest, GoingToTheBackgroundDuringTheWaitDropsTheRequestWithoutStoring)
{
    auto model = makeModel("1.0");
    QSignalSpy requested(model.get(), &RootViewModel::reviewRequested);
    model->requestReviewIfAppropriate(ShareFeature::grid, ReviewTrigger::save);
    active = false;
    // A dropped request also ends the pending state, so this returns whether or not anything was
    // requested.
    finishWait(*model);
    EXPECT_EQ(requested.count(), 0);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(store->text(StandardDefaultsKey::lastRatedVersion));
    EXPECT_FALSE(store->real(StandardDefaultsKey::lastReviewPromptDate));

    active = true;
    model->requestReviewIfAppropriate(ShareFeature::grid, ReviewTrigger::save);
    finishWait(*model);
    EXPECT_EQ(requested.count(), 1) << "the next trigger tries again";
}

TEST_F(RootViewModelTest, ClosingTheRootViewDuringTheWaitLeavesNothingRunningOrStored)
{
    auto model = makeModel("1.0");
    model->requestReviewIfAppropriate(ShareFeature::grid, ReviewTrigger::save);
    model.reset();
    // Runs the event loop for 120 ms, so a timer that outlived the model would fire here.
    QTest::qWait(3 * waitMs);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(store->keys().empty());
}

TEST_F(RootViewModelTest, TheRequestWaitsTwoSecondsAndANewerTriggerWaitsAfresh)
{
    // Declared before the model, so it is destroyed after it. It lets the two-second wait be
    // checked to the millisecond without sleeping.
    test::ManualClock clock;
    auto policy = std::make_shared<ReviewPolicy>(store, "1.0", [this] { return now; });
    RootViewModel model(
        policy, [] { return true; }, 2000, AnalyticsManager::shared(), nullptr, clock.wait());
    QSignalSpy requested(&model, &RootViewModel::reviewRequested);
    model.requestReviewIfAppropriate(ShareFeature::grid, ReviewTrigger::save);
    clock.advance(1999);
    EXPECT_TRUE(requested.isEmpty());
    EXPECT_TRUE(model.isReviewPending());
    clock.advance(1);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_FALSE(model.isReviewPending());

    // After an update, a share one second into a save's wait: one request, two seconds after it.
    store->setText(StandardDefaultsKey::lastRatedVersion, "0.9");
    // The first request stored version "1.0" and the current date, so both are set back to let the
    // next trigger pass.
    store->setReal(StandardDefaultsKey::lastReviewPromptDate, now - 91 * day);
    analytics->events.clear();
    model.requestReviewIfAppropriate(ShareFeature::square, ReviewTrigger::save);
    clock.advance(1000);
    model.requestReviewIfAppropriate(ShareFeature::panorama, ReviewTrigger::share);
    // This is 2999 ms after the save and 1999 ms after the share. Had the save's wait kept
    // running, it would have fired at 2000 ms and the count would already be 2.
    clock.advance(1999);
    EXPECT_EQ(requested.count(), 1);
    clock.advance(1);
    EXPECT_EQ(requested.count(), 2);
    ASSERT_EQ(analytics->eventNames(), std::vector<std::string>{"request_review"});
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::feature_name), "panorama");
}

TEST_F(RootViewModelTest, QmlCallsTakeRawValuesAndIgnoreUnknownOnes)
{
    auto model = makeModel("1.0");
    model->requestReviewIfAppropriate(QStringLiteral("collage"), QStringLiteral("save"));
    EXPECT_FALSE(model->isReviewPending());
    // The raw value is spelled "shotCard", while the analytics name for the same feature is
    // "shotcard".
    model->requestReviewIfAppropriate(QStringLiteral("shotCard"), QStringLiteral("share"));
    EXPECT_TRUE(model->isReviewPending());
}

} // namespace
} // namespace vistrel
