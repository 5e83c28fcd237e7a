/*
 * The tests walk an onboarding flow through its pages and compare its return values, its analytics
 * events and the completed steps in the store. OnboardingProgress turns the stored list into
 * pending steps, the flow pages through those, and outside a preview a page is stored as soon as
 * it is shown. appeared comes first, since it reports the visit and the first page; advance and
 * moveTo then change pages, and advance on the last page ends the flow. What one launch stores
 * decides which pages the next one shows.
 */
#include "core/onboarding/OnboardingFlow.h"
#include "core/onboarding/OnboardingProgress.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "support/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using test::RecordingAnalytics;
using Steps = std::vector<OnboardingStep>;

const std::string stepsKey(storedName(UserDefaultKey::onboardingCompletedSteps));

// One launch: the stored list as the app's shared wrapper reads it, and a flow over the pending
// steps, as the root view creates it.
struct Launch {
    explicit Launch(const std::shared_ptr<MemoryPreferenceStore> &store, bool isDebugPreview = false)
        : stored(UserDefaultKey::onboardingCompletedSteps, {}, store)
        , progress(stored)
        , flow(progress.pendingSteps(), &progress, analytics, isDebugPreview)
    {
    }
    // Members are initialized in the order declared here: progress needs stored, and flow needs
    // progress and analytics, so flow must stay last. flow is given a pointer to progress, so a
    // Launch has to stay where it was built.
    VistrelStorage<CompletedOnboardingSteps> stored;
    OnboardingProgress progress;
    RecordingAnalytics analytics;
    OnboardingFlow flow;
};

// An event as "name step index/count", or "name count" when there is no current step.
std::vector<std::string> describe(const RecordingAnalytics &analytics)
{
    std::vector<std::string> lines;
    for (const auto &event : analytics.events) {
        // With step welcome, index 1 and count 5 the line becomes "visit_onboarding welcome 1/5";
        // without a step it is the name and the count, as in "onboarding_completed 0".
        std::string line = event.name;
        if (event.parameters.count(AppParameterKey::onboarding_step))
            line += ' ' + test::parameterText(event.parameters, AppParameterKey::onboarding_step) + ' ' +
                    test::parameterText(event.parameters, AppParameterKey::onboarding_step_index) + '/';
        else
            line += ' ';
        line += test::parameterText(event.parameters, AppParameterKey::onboarding_step_count);
        lines.push_back(line);
    }
    return lines;
}

TEST(OnboardingSteps, PendingStepsFollowTheStoredListByRawValue)
{
    // The result follows the fixed page order, whatever the order of the stored list. Matching is
    // by exact text, so stories and Welcome mark nothing, and a duplicate has no further effect.
    const struct {
        const char *name;
        CompletedOnboardingSteps stored;
        Steps pending;
    } cases[] = {
        {"first launch",
         {},
         Steps{OnboardingStep::welcome, OnboardingStep::panorama, OnboardingStep::grid, OnboardingStep::square,
               OnboardingStep::shotCard}},
        {"quit after two pages",
         {"welcome", "panorama"},
         Steps{OnboardingStep::grid, OnboardingStep::square, OnboardingStep::shotCard}},
        {"all seen", {"welcome", "panorama", "grid", "square", "shotCard"}, Steps{}},
        {"seen out of order", {"shotCard", "grid", "welcome", "square", "panorama"}, Steps{}},
        {"a step added later, alone", {"welcome", "panorama", "grid", "shotCard"}, Steps{OnboardingStep::square}},
        {"unknown value and duplicate ignored",
         {"welcome", "stories", "welcome", "grid", "grid"},
         Steps{OnboardingStep::panorama, OnboardingStep::square, OnboardingStep::shotCard}},
        {"raw values are case-sensitive",
         {"Welcome", "shotcard"},
         Steps{OnboardingStep::welcome, OnboardingStep::panorama, OnboardingStep::grid, OnboardingStep::square,
               OnboardingStep::shotCard}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pendingOnboardingSteps(c.stored), c.pending) << c.name;
}

TEST(OnboardingSteps, StoredListThatDoesNotDecodeCountsAsEmpty)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->setData(stepsKey, "[\"welcome\",3]");
    Launch launch(store);
    // Although welcome could be read, the 3 makes the whole list fail to decode, so the five steps
    // are pending again.
    EXPECT_EQ(launch.flow.stepCount(), 5);
}

TEST(OnboardingSteps, MarkingAppendsOnceAndKeepsWhatItDoesNotKnow)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->setData(stepsKey, R"(["stories","welcome","welcome"])");
    VistrelStorage<CompletedOnboardingSteps> stored(UserDefaultKey::onboardingCompletedSteps, {}, store);
    OnboardingProgress progress(stored);
    progress.markCompleted(OnboardingStep::welcome);
    // welcome is already listed, so nothing is added, and the old duplicate and the unknown
    // stories are kept.
    EXPECT_EQ(store->data(stepsKey), R"(["stories","welcome","welcome"])");
    progress.markCompleted(OnboardingStep::shotCard);
    progress.markCompleted(OnboardingStep::grid);
    progress.markCompleted(OnboardingStep::shotCard);
    // New entries are appended in the order of marking, shotCard before grid, and the second
    // shotCard adds nothing.
    EXPECT_EQ(store->data(stepsKey), R"(["stories","welcome","welcome","shotCard","grid"])");
    EXPECT_EQ(progress.pendingSteps(), (Steps{OnboardingStep::panorama, OnboardingStep::square}));
}

TEST(OnboardingFlow, FirstLaunchThroughTheButtonReportsEveryPageAndStoresThemInOrder)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    Launch launch(store);
    OnboardingFlow &flow = launch.flow;
    ASSERT_EQ(flow.stepCount(), 5);
    flow.appeared();
    std::vector<bool> lastStep{flow.isOnLastStep()};
    // Five pages take four moves. The flag is read once before the first press and once after
    // each, which gives five entries.
    for (int press = 0; press < 4; ++press) {
        EXPECT_EQ(flow.advance(), OnboardingFlow::Advance::moved);
        lastStep.push_back(flow.isOnLastStep());
    }
    EXPECT_EQ(lastStep, (std::vector<bool>{false, false, false, false, true})) << "NEXT four times, then LET'S GO";
    EXPECT_FALSE(flow.hasFinished());
    EXPECT_EQ(flow.advance(), OnboardingFlow::Advance::finished);
    EXPECT_TRUE(flow.hasFinished());

    // A move gives two events: advanced for the page left, then viewed for the page reached. On
    // the last page completed takes the place of advanced, so there are 1 visit, 5 views, 4
    // advances and 1 completion.
    EXPECT_EQ(describe(launch.analytics), (std::vector<std::string>{
                                              "visit_onboarding welcome 1/5",
                                              "onboarding_step_viewed welcome 1/5",
                                              "onboarding_step_advanced welcome 1/5",
                                              "onboarding_step_viewed panorama 2/5",
                                              "onboarding_step_advanced panorama 2/5",
                                              "onboarding_step_viewed grid 3/5",
                                              "onboarding_step_advanced grid 3/5",
                                              "onboarding_step_viewed square 4/5",
                                              "onboarding_step_advanced square 4/5",
                                              "onboarding_step_viewed shotCard 5/5",
                                              "onboarding_completed shotCard 5/5",
                                          }));
    // Integers go out as numbers, the step as its raw value.
    const ParameterMap expected{{AppParameterKey::onboarding_step_count, std::int64_t(5)},
                                {AppParameterKey::onboarding_step, std::string("shotCard")},
                                {AppParameterKey::onboarding_step_index, std::int64_t(5)}};
    EXPECT_EQ(launch.analytics.events.back().parameters, expected);
    EXPECT_EQ(store->data(stepsKey), R"(["welcome","panorama","grid","square","shotCard"])");

    Launch next(store);
    EXPECT_TRUE(next.flow.steps().empty()) << "seeing every page shows none next time";
}

TEST(OnboardingFlow, QuittingAfterTwoPagesShowsTheOtherThreeNextLaunchCountingFromOne)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    {
        // The block ends the first launch before the second is built, so the store is all that
        // passes between them.
        Launch first(store);
        first.flow.appeared();
        first.flow.advance();
    } // quit on the panorama page, without pressing anything more
    // One press showed panorama, and being shown is enough to store it; leaving the page is not
    // needed.
    EXPECT_EQ(store->data(stepsKey), R"(["welcome","panorama"])");

    Launch second(store);
    EXPECT_EQ(second.flow.steps(), (Steps{OnboardingStep::grid, OnboardingStep::square, OnboardingStep::shotCard}));
    second.flow.appeared();
    second.flow.advance();
    second.flow.advance();
    second.flow.advance();
    // Index and count refer to this flow's own pages, so grid, third of five on a first launch, is
    // 1/3 here.
    EXPECT_EQ(describe(second.analytics), (std::vector<std::string>{
                                              "visit_onboarding grid 1/3",
                                              "onboarding_step_viewed grid 1/3",
                                              "onboarding_step_advanced grid 1/3",
                                              "onboarding_step_viewed square 2/3",
                                              "onboarding_step_advanced square 2/3",
                                              "onboarding_step_viewed shotCard 3/3",
                                              "onboarding_completed shotCard 3/3",
                                          }));
    EXPECT_EQ(store->data(stepsKey), R"(["welcome","panorama","grid","square","shotCard"])");
}

TEST(OnboardingFlow, SwipedPagesCountAsSeenAndGoingBackAddsNoDuplicate)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    Launch launch(store);
    OnboardingFlow &flow = launch.flow;
    flow.appeared();
    // moveTo takes an index from zero while the events count from one: moveTo(1) shows panorama,
    // reported as 2/5.
    EXPECT_TRUE(flow.moveTo(1));
    EXPECT_TRUE(flow.moveTo(2));
    EXPECT_TRUE(flow.moveTo(1));
    // A refused move returns false and leaves the index and the events as they were. With five
    // pages the valid indexes are 0 to 4.
    EXPECT_FALSE(flow.moveTo(1)) << "not a change";
    EXPECT_FALSE(flow.moveTo(5)) << "outside the pages";
    EXPECT_FALSE(flow.moveTo(-1)) << "outside the pages";
    EXPECT_EQ(flow.currentStepIndex(), 1);
    // Swiping reports views but no advanced events. panorama appears twice, because going back is
    // a view too, yet it is stored once.
    EXPECT_EQ(describe(launch.analytics), (std::vector<std::string>{
                                              "visit_onboarding welcome 1/5",
                                              "onboarding_step_viewed welcome 1/5",
                                              "onboarding_step_viewed panorama 2/5",
                                              "onboarding_step_viewed grid 3/5",
                                              "onboarding_step_viewed panorama 2/5",
                                          }));
    EXPECT_EQ(store->data(stepsKey), R"(["welcome","panorama","grid"])");
}

TEST(OnboardingFlow, AFlowWithNothingPendingEndsAtOnceWithOneCompletedEventAndNoVisit)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->setData(stepsKey, R"(["welcome","panorama","grid","square","shotCard"])");
    Launch launch(store);
    EXPECT_EQ(launch.flow.currentStep(), std::nullopt);
    // With no page to show, appeared itself ends the flow and returns true for that; the second
    // call finds it finished and returns false.
    EXPECT_TRUE(launch.flow.appeared());
    EXPECT_FALSE(launch.flow.appeared());
    EXPECT_EQ(describe(launch.analytics), std::vector<std::string>{"onboarding_completed 0"});
    // The map holds the count alone: the step and index keys are left out, not sent with empty
    // values.
    EXPECT_EQ(launch.analytics.events.front().parameters,
              (ParameterMap{{AppParameterKey::onboarding_step_count, std::int64_t(0)}}));
}

TEST(OnboardingFlow, TheFlowEndsOnceHoweverOftenTheLastButtonIsPressed)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    // Four stored steps leave shotCard, so the first page is also the last and one press finishes.
    store->setData(stepsKey, R"(["welcome","panorama","grid","square"])");
    Launch launch(store);
    launch.flow.appeared();
    EXPECT_TRUE(launch.flow.isOnLastStep());
    EXPECT_EQ(launch.flow.advance(), OnboardingFlow::Advance::finished);
    // After the end, advance and finish report through their return values that they did nothing,
    // and the completed event stays single.
    EXPECT_EQ(launch.flow.advance(), OnboardingFlow::Advance::nothing);
    EXPECT_FALSE(launch.flow.finish());
    EXPECT_EQ(describe(launch.analytics),
              (std::vector<std::string>{"visit_onboarding shotCard 1/1", "onboarding_step_viewed shotCard 1/1",
                                        "onboarding_completed shotCard 1/1"}));
}

TEST(OnboardingFlow, APreviewMovesAndEndsButReportsAndStoresNothing)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    Launch launch(store, true);
    launch.flow.appeared();
    EXPECT_EQ(launch.flow.advance(), OnboardingFlow::Advance::moved);
    // From index 1 this jumps to the last page, passing over grid and square, so the next advance
    // finishes.
    EXPECT_TRUE(launch.flow.moveTo(4));
    EXPECT_EQ(launch.flow.advance(), OnboardingFlow::Advance::finished);
    EXPECT_TRUE(launch.flow.hasFinished());
    EXPECT_TRUE(launch.analytics.events.empty());
    // No value means that the key was not written at all, which differs from a stored empty list.
    EXPECT_EQ(store->data(stepsKey), std::nullopt);
}

} // namespace
} // namespace vistrel
