/*
 * Checks two side effects of the root view's state: the launch count in the preference store and
 * the haptic on a tab change. The store outlives each state object, so the count carries over from
 * one to the next.
 */
#include "app/RootViewState.h"
#include "app/ui/HapticManager.h"
#include "core/storage/MemoryPreferenceStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(RootViewStateTest, CountsOneLaunchPerRootView)
{
    auto standard = std::make_shared<MemoryPreferenceStore>();
    {
        RootViewState first(standard, nullptr);
        first.appeared();
        first.appeared();
        EXPECT_EQ(standard->integer("AppLaunchCountKey"), 1);
    }
    RootViewState second(standard, nullptr);
    second.appeared();
    EXPECT_EQ(standard->integer("AppLaunchCountKey"), 2);
}

TEST(RootViewStateTest, EveryTabChangeButTheFirstValuePlaysTheSelectionHaptic)
{
    HapticManager haptics(nullptr);
    RootViewState state(std::make_shared<MemoryPreferenceStore>(), &haptics);
    state.setSelectedTab(0);
    // Runs the event loop before reading the firings, so a queued haptic is seen too.
    QCoreApplication::processEvents();
    EXPECT_TRUE(haptics.firings().empty());
    state.setSelectedTab(1);
    // Repeating tab 1 is no change, so these three calls give two firings.
    state.setSelectedTab(1);
    state.setSelectedTab(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(haptics.firings(), (std::vector<HapticManager::Firing>{{HapticManager::Generator::selection, 0},
                                                                     {HapticManager::Generator::selection, 0}}));
}

} // namespace
} // namespace vistrel
