#include "app/ui/ToastPresenter.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(ToastPresenterTest, AMessageShowsForTheWholeWaitThenClearsItself)
{
    ToastPresenter toast;
    EXPECT_EQ(toast.durationMs(), 4000);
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
    ToastPresenter toast;
    toast.setDurationMs(400);
    QSignalSpy cleared(&toast, &ToastPresenter::cleared);
    toast.setMessage(QStringLiteral("First"));
    QTest::qWait(250);
    toast.setMessage(QStringLiteral("First")); // same text: the first wait keeps running
    toast.setMessage(QStringLiteral("Second"));
    QTest::qWait(250); // 500 ms after the first message, 250 ms after the second
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(toast.message(), QStringLiteral("Second"));
    QTRY_COMPARE_WITH_TIMEOUT(cleared.count(), 1, 5000);

    toast.setMessage(QStringLiteral("Third"));
    QTest::qWait(250);
    toast.setMessage(QStringLiteral("Third"));
    QTRY_COMPARE_WITH_TIMEOUT(cleared.count(), 2, 5000);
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
    {
        ToastPresenter toast;
        toast.setDurationMs(20);
        QObject::connect(&toast, &ToastPresenter::cleared, [&] { screenMessage.clear(); });
        toast.setMessage(screenMessage);
    }
    QTest::qWait(60);
    EXPECT_EQ(screenMessage, QStringLiteral("Saved to Photos"));
}

} // namespace
} // namespace vistrel
