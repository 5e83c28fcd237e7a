/*
 * Plays scripted wheel gestures into PagerWheelSteps and checks what each event returns: 1 for the
 * next page, -1 for the previous one, 0 for no turn. Every case gets a fresh object whose clock
 * reads a local variable, so pauses are exact and nothing waits. Movement adds up within a
 * gesture: three events of -40 reach a notch of -120 on the third, and a fourth gives 0.
 */
#include "app/onboarding/PagerWheelSteps.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// One wheel event at a time in milliseconds, with the page step it should give.
struct WheelEvent {
    qint64 atMs;
    double angleX, angleY, pixelX, pixelY;
    int expected;
};

TEST(PagerWheelSteps, ANotchOrASwipeTurnsOnePageAndTheRestOfTheGestureNothing)
{
    const struct {
        const char *name;
        std::vector<WheelEvent> events;
    } cases[] = {
        {"one notch down is the next page", {{0, 0, -120, 0, 0, 1}}},
        {"one notch up is the previous page", {{0, 0, 120, 0, 0, -1}}},
        {"notches apart turn a page each", {{0, 0, -120, 0, 0, 1}, {400, 0, -120, 0, 0, 1}, {800, 0, 120, 0, 0, -1}}},
        {"a fast spin turns one page", {{0, 0, -120, 0, 0, 1}, {40, 0, -120, 0, 0, 0}, {80, 0, -120, 0, 0, 0}}},
        {"high-resolution wheel adds up to a notch",
         {{0, 0, -40, 0, 0, 0}, {20, 0, -40, 0, 0, 0}, {40, 0, -40, 0, 0, 1}, {60, 0, -40, 0, 0, 0}}},
        {"touchpad swipe to the left is the next page, its inertia nothing more",
         {{0, -30, 0, -15, 0, 0},
          {16, -40, 0, -20, 2, 0},
          {32, -40, 0, -20, 0, 1},
          {48, -20, 0, -10, 0, 0},
          {150, -5, 0, -3, 0, 0}}},
        {"pixels win over angles", {{0, 0, -120, 0, -10, 0}}},
        {"a small wobble the other way starts again",
         {{0, 0, -80, 0, 0, 0}, {20, 0, 40, 0, 0, 0}, {40, 0, -80, 0, 0, 0}, {60, 0, -80, 0, 0, 1}}},
        {"a pause ends the gesture", {{0, 0, -60, 0, 0, 0}, {500, 0, -60, 0, 0, 0}, {520, 0, -60, 0, 0, 1}}},
        {"no movement", {{0, 0, 0, 0, 0, 0}}},
    };
    for (const auto &c : cases) {
        qint64 now = 0;
        PagerWheelSteps steps([&now] { return now; });
        std::vector<int> actual, expected;
        for (const WheelEvent &event : c.events) {
            // The clock must show the event's time before feed() runs, or pauses would be measured
            // from the wrong moment.
            now = event.atMs;
            actual.push_back(steps.feed(event.angleX, event.angleY, event.pixelX, event.pixelY));
            expected.push_back(event.expected);
        }
        // Comparing whole lists shows at which event a gesture went astray.
        EXPECT_EQ(actual, expected) << c.name;
    }
}

} // namespace
} // namespace vistrel
