#include "app/home/HomeViewModel.h"
#include "app/home/PreviewClock.h"
#include "media/export/ExportFolders.h"
#include "media/export/HandedOutFiles.h"
#include "media/export/PrivateTempFolder.h"
#include "services/share/NativeShareSheet.h"
#include "support/RecordingAnalytics.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(HomeViewModelTest, CardsComeInOrderAndLeadToTheirOwnTool)
{
    HomeViewModel model;
    const HomeCardListModel &cards = *model.cards();
    ASSERT_EQ(cards.rowCount(), 4);
    const char *expected[][4] = {{"panorama", "Panorama", "panorama", "#cd6c69"},
                                 {"grid", "Grid", "grid", "#7ad3bd"},
                                 {"square", "Square", "square", "#7190ee"},
                                 {"shotCard", "ShotCard", "shotCard", "#f59e0b"}};
    for (int i = 0; i < 4; ++i) {
        const QModelIndex card = cards.index(i);
        EXPECT_EQ(card.data(OptionListModel::ValueRole).toString(), expected[i][0]);
        EXPECT_EQ(card.data(OptionListModel::LabelRole).toString(), expected[i][1]);
        EXPECT_EQ(card.data(HomeCardListModel::DestinationRole).toString(), expected[i][2]);
        EXPECT_EQ(card.data(HomeCardListModel::GradientStartRole).value<QColor>().name(), expected[i][3]);
    }
}

TEST(HomeViewModelTest, ReportsTheHomeAndToolVisits)
{
    test::ScopedRecordingAnalytics analytics;
    HomeViewModel model;
    model.homeShown();
    model.toolShown(QStringLiteral("shotCard"));
    model.toolShown(QStringLiteral("grid"));
    model.toolShown(QStringLiteral("collage"));
    ASSERT_EQ(analytics->eventNames(), (std::vector<std::string>{"visit_home", "visit_feature", "visit_feature"}));
    EXPECT_EQ(test::parameterText(analytics->events[1].parameters, AppParameterKey::feature_name), "shotcard");
    EXPECT_EQ(test::parameterText(analytics->events[2].parameters, AppParameterKey::feature_name), "grid");
}

TEST(HomeViewModelTest, ComingBackHomeDeletesEveryExportedFile)
{
    const QString folder = exportsRoot() + QStringLiteral("/grid/grid-share-1");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile shared(folder + QStringLiteral("/tile-1.jpg"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.write("jpeg");
    shared.close();

    test::ScopedRecordingAnalytics analytics;
    HomeViewModel model;
    model.homeShown();
    EXPECT_FALSE(QFile::exists(shared.fileName()));
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(HomeViewModelTest, AFileCopiedFromTheShareSheetSurvivesAVisitToHome)
{
    ASSERT_TRUE(PrivateTempFolder::ensure());
    const QString folder = exportsRoot() + QStringLiteral("/square/square-share-1");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copied = folder + QStringLiteral("/square-1.jpg");
    const QString notShared = exportsRoot() + QStringLiteral("/grid/grid-share-2/tile-1.jpg");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notShared).path()));
    for (const QString &path : {copied, notShared}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }
    NativeShareSheet sheet;
    sheet.setItems({QUrl::fromLocalFile(copied)});
    ASSERT_TRUE(sheet.copyToClipboard());

    test::ScopedRecordingAnalytics analytics;
    HomeViewModel model;
    model.homeShown();
    EXPECT_TRUE(QFile::exists(copied)) << "the program it was pasted into may read it now";
    EXPECT_FALSE(QFile::exists(notShared));

    HandedOutFiles::shared().removeAll(); // the app quits
    EXPECT_FALSE(QFile::exists(copied));
}

TEST(HomeViewModelTest, PreviewsAre70PointsUpTo400PointsOfWidthAnd90Beyond)
{
    HomeViewModel model;
    EXPECT_EQ(model.previewSide(320), 70);
    EXPECT_EQ(model.previewSide(400), 70);
    EXPECT_EQ(model.previewSide(401), 90);
}

TEST(PreviewClockTest, RunsEvery2500MsOnlyWhileAPreviewListens)
{
    PreviewClock clock(nullptr);
    EXPECT_EQ(clock.intervalMs(), 2500);
    EXPECT_FALSE(clock.isRunning());
    clock.subscribe();
    clock.subscribe();
    clock.unsubscribe();
    EXPECT_TRUE(clock.isRunning());
    clock.unsubscribe();
    clock.unsubscribe();
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.subscriberCount(), 0);
}

} // namespace
} // namespace vistrel
