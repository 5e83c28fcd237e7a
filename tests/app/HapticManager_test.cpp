/*
 * Plays haptics on a HapticManager and checks the firings it records. Calls post their work to the
 * event loop, so a test has to run processEvents() before firings() shows anything. Each Firing
 * pairs a generator with a number for its strength or kind.
 */
#include "app/ui/HapticManager.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using Firing = HapticManager::Firing;
using Generator = HapticManager::Generator;

TEST(HapticManagerTest, EachTypeFiresItsGeneratorOnTheMainLoopInOrder)
{
    HapticManager haptics(nullptr);
    const HapticManager::HapticType types[] = {HapticManager::Button, HapticManager::Toggle,  HapticManager::Selection,
                                               HapticManager::Reset,  HapticManager::Success, HapticManager::Warning,
                                               HapticManager::Error};
    for (const auto type : types)
        haptics.play(type);
    EXPECT_TRUE(haptics.firings().empty()) << "firings are posted, not run in the caller";
    QCoreApplication::processEvents();
    const std::vector<Firing> expected{
        {Generator::impact, 0},       {Generator::impact, 0},       {Generator::selection, 0},
        {Generator::impact, 1},       {Generator::notification, 0}, {Generator::notification, 1},
        {Generator::notification, 2},
    };
    EXPECT_EQ(haptics.firings(), expected) << "toggle uses the light strength like button; reset is medium";
}

TEST(HapticManagerTest, GeneratorsAreCreatedOncePerStyle)
{
    HapticManager haptics(nullptr);
    haptics.play(HapticManager::Button);
    haptics.play(HapticManager::Button);
    haptics.impact(HapticManager::ImpactStyle::rigid);
    haptics.selection();
    haptics.selection();
    QCoreApplication::processEvents();
    // Five calls need three generators: one light impact shared by both Button calls, one for the
    // rigid impact, and one selection generator used twice.
    EXPECT_EQ(haptics.generatorCount(), 3);
    EXPECT_EQ(haptics.firings().size(), 5u);
    EXPECT_EQ(haptics.firings()[2], (Firing{Generator::impact, 2})) << "rigid is heavy";
}

TEST(HapticManagerTest, PerformWithHapticPlaysThenRunsTheAction)
{
    HapticManager haptics(nullptr);
    bool ran = false;
    haptics.performWithHaptic(HapticManager::Selection, [&] { ran = true; });
    // The action has already run before the event loop turns, so it does not wait for the firing,
    // which is checked after processEvents().
    EXPECT_TRUE(ran);
    QCoreApplication::processEvents();
    EXPECT_EQ(haptics.firings(), (std::vector<Firing>{{Generator::selection, 0}}));
}

} // namespace
} // namespace vistrel
