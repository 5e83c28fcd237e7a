/*
 * Checks when a toast shows, when its wait starts again and when it reports itself cleared. Some
 * cases leave the presenter its own wait and run in real time or call finishWait() by hand; others
 * pass in a ManualWait, which ends only when the test says so. The presenter owns that wait, while
 * its State is shared with the test and can be read after both are gone. Setting a message starts
 * a wait, its end empties the message and emits `cleared`, and the screen's own emptying stays
 * silent.
 */
#include "app/ui/ToastPresenter.h"
#include "support/QtTryInGTest.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// A wait the test ends by hand, counting how often it was started.
class ManualWait final : public Wait {
public:
    struct State {
        int starts = 0;
        int durationMs = 0;
        bool active = false;
        bool destroyed = false;
        std::function<void()> ended;
    };

    explicit ManualWait(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }
    ~ManualWait() override { m_state->destroyed = true; }
    // A new start replaces the earlier callback, so only the latest wait can be ended, and
    // `starts` counts restarts as well as first starts.
    void start(int durationMs, std::function<void()> ended) override
    {
        ++m_state->starts;
        m_state->durationMs = durationMs;
        m_state->active = true;
        m_state->ended = std::move(ended);
    }
    void stop() override { m_state->active = false; }
    bool isActive() const override { return m_state->active; }

    // The wait runs out.
    static void end(State &state)
    {
        ASSERT_TRUE(state.active) << "no wait is running";
        // Marked as over before the callback runs, so code inside it sees no running wait, and a
        // wait it starts would stay marked active.
        state.active = false;
        state.ended();
    }

private:
    std::shared_ptr<State> m_state;
};

TEST(ToastPresenterTest, AMessageShowsForTheWholeWaitThenClearsItself)
{
    ToastPresenter toast;
    EXPECT_EQ(toast.durationMs(), 4000);
    // Set before the message, so that the wait it starts lasts 60 ms instead of the default 4000.
    toast.setDurationMs(60);
    QSignalSpy cleared(&toast, &ToastPresenter::cleared);
    toast.setMessage(QStringLiteral("Saved to Photos"));
    EXPECT_TRUE(toast.isShown());
    EXPECT_TRUE(toast.isWaiting());
    QTRY_COMPARE_WITH_TIMEOUT(cleared.count(), 1, 5000);
    EXPECT_FALSE(toast.isShown());
    EXPECT_EQ(toast.message(), QString());
}

TEST(ToastPresenterTest, OnlyTheWaitOfTheShownTextMayClearIt)
{
    ToastPresenter toast;
    QSignalSpy cleared(&toast, &ToastPresenter::cleared);
    toast.setMessage(QStringLiteral("Unable to save"));
    toast.setMessage(QStringLiteral("Saved to Photos"));
    // finishWait() takes the text whose wait ended and does nothing unless that text is still the
    // one shown.
    toast.finishWait(QStringLiteral("Unable to save")); // the older toast's wait ends late
    EXPECT_TRUE(toast.isShown());
    EXPECT_EQ(toast.message(), QStringLiteral("Saved to Photos"));
    EXPECT_EQ(cleared.count(), 0);
    toast.finishWait(QStringLiteral("Saved to Photos"));
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(toast.isShown());
}

TEST(ToastPresenterTest, ADifferentTextRestartsTheWaitAndTheSameTextDoesNot)
{
    auto wait = std::make_shared<ManualWait::State>();
    ToastPresenter toast(std::make_unique<ManualWait>(wait));
    toast.setDurationMs(400);
    QSignalSpy cleared(&toast, &ToastPresenter::cleared);
    toast.setMessage(QStringLiteral("First"));
    EXPECT_EQ(wait->starts, 1);
    EXPECT_EQ(wait->durationMs, 400);
    toast.setMessage(QStringLiteral("First")); // same text: the first wait keeps running
    EXPECT_EQ(wait->starts, 1);
    toast.setMessage(QStringLiteral("Second"));
    EXPECT_EQ(wait->starts, 2);
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(toast.message(), QStringLiteral("Second"));
    ManualWait::end(*wait);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(toast.isShown());
    EXPECT_EQ(toast.message(), QString());

    // The starts add up over the whole case: First and Second made two, the first Third makes
    // three and the repeated one none.
    toast.setMessage(QStringLiteral("Third"));
    toast.setMessage(QStringLiteral("Third"));
    EXPECT_EQ(wait->starts, 3);
    toast.setDurationMs(900); // a wait under way starts again with the new duration
    EXPECT_EQ(wait->starts, 4);
    EXPECT_EQ(wait->durationMs, 900);
    ManualWait::end(*wait);
    EXPECT_EQ(cleared.count(), 2);
    EXPECT_FALSE(toast.isWaiting());
}

TEST(ToastPresenterTest, TheEmptyTextHidesAtOnce)
{
    ToastPresenter toast;
    QSignalSpy cleared(&toast, &ToastPresenter::cleared);
    toast.setMessage(QStringLiteral("Unable to share"));
    toast.setMessage(QString());
    EXPECT_FALSE(toast.isShown());
    EXPECT_FALSE(toast.isWaiting());
    EXPECT_EQ(cleared.count(), 0) << "the screen cleared it itself";
}

TEST(ToastPresenterTest, LeavingTheScreenStopsTheWaitWithoutClearing)
{
    QString screenMessage = QStringLiteral("Saved to Photos");
    auto wait = std::make_shared<ManualWait::State>();
    {
        ToastPresenter toast(std::make_unique<ManualWait>(wait));
        // Were `cleared` emitted while the presenter is destroyed, this would empty the screen's
        // text and the last check would fail.
        QObject::connect(&toast, &ToastPresenter::cleared, [&] { screenMessage.clear(); });
        toast.setMessage(screenMessage);
        EXPECT_TRUE(wait->active);
    }
    EXPECT_TRUE(wait->destroyed) << "the wait goes with the presenter and can no longer end";
    EXPECT_EQ(screenMessage, QStringLiteral("Saved to Photos"));
}

} // namespace
} // namespace vistrel
