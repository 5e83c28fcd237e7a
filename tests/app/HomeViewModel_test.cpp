/*
 * Tests the model behind the home screen: its cards, the visits it reports, the exported files it
 * clears, the launch request it hands over and the preview size, and also the clock that the
 * previews share. Tests that need services build them first and pass the model a pointer. The
 * export tests write real files below exportsRoot() and look at which ones are left after
 * homeShown().
 */
#include "app/home/HomeViewModel.h"
#include "app/TestServices.h"
#include "app/home/PreviewClock.h"
#include "app/shell/LaunchRequests.h"
#include "media/export/ExportFolders.h"
#include "media/export/HandedOutFiles.h"
#include "media/export/PrivateTempFolder.h"
#include "services/share/NativeShareSheet.h"
#include "services/share/ShareServices.h"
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
    // Stops the test on another count, since the loop below indexes arrays of exactly four
    // entries.
    ASSERT_EQ(cards.rowCount(), 4);
    const char *expected[][3] = {{"panorama", "Panorama", "#cd6c69"},
                                 {"grid", "Grid", "#7ad3bd"},
                                 {"square", "Square", "#7190ee"},
                                 {"shotCard", "ShotCard", "#f59e0b"}};
    const Tool tools[] = {Tool::panorama, Tool::grid, Tool::square, Tool::shotCard};
    for (int i = 0; i < 4; ++i) {
        const QModelIndex card = cards.index(i);
        EXPECT_EQ(card.data(OptionListModel::ValueRole).toString(), expected[i][0]);
        EXPECT_EQ(card.data(OptionListModel::LabelRole).toString(), expected[i][1]);
        EXPECT_EQ(card.data(HomeCardListModel::ToolRole).toInt(), int(tools[i]));
        EXPECT_EQ(card.data(HomeCardListModel::GradientStartRole).value<QColor>().name(), expected[i][2]);
    }
}

TEST(HomeViewModelTest, ReportsTheHomeAndToolVisits)
{
    // Declared first, so the recorder is in place before the services and the model exist and goes
    // away after them.
    test::ScopedRecordingAnalytics analytics;
    const auto services = test::appServices(std::make_shared<MemoryPreferenceStore>());
    HomeViewModel model(services.get());
    model.homeShown();
    model.toolShown(int(Tool::shotCard));
    model.toolShown(int(Tool::grid));
    model.toolShown(4); // no tool
    model.toolShown(-1);
    // Five calls leave three events, because 4 and -1 name no tool and report nothing. Entry 0 is
    // the home visit, so the tool names are checked from entry 1 on.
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
    // Closed before the visit, since some platforms refuse to delete a file that is still open.
    shared.close();

    test::ScopedRecordingAnalytics analytics;
    const auto services = test::appServices(std::make_shared<MemoryPreferenceStore>());
    HomeViewModel model(services.get());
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
    // This file is never copied. Its removal shows that the visit did clear exports, so the other
    // file was spared for a reason.
    const QString notShared = exportsRoot() + QStringLiteral("/grid/grid-share-2/tile-1.jpg");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notShared).path()));
    for (const QString &path : {copied, notShared}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }
    // Uses the same shared() record that is emptied at the end of the test.
    ShareServices share(HandedOutFiles::shared());
    NativeShareSheet sheet;
    sheet.setServices(&share);
    sheet.setItems({QUrl::fromLocalFile(copied)});
    // Copying is the only thing that sets the two files apart before the visit to Home.
    ASSERT_TRUE(sheet.copyToClipboard());

    test::ScopedRecordingAnalytics analytics;
    const auto services = test::appServices(std::make_shared<MemoryPreferenceStore>());
    HomeViewModel model(services.get());
    model.homeShown();
    EXPECT_TRUE(QFile::exists(copied)) << "the program it was pasted into may read it now";
    EXPECT_FALSE(QFile::exists(notShared));

    // Ends the protection of the copied file, and leaves nothing in the shared record for the
    // tests that follow.
    HandedOutFiles::shared().removeAll(); // the app quits
    EXPECT_FALSE(QFile::exists(copied));
}

// What the command line asked for reaches Home once, with the tool as QML names it.
TEST(HomeViewModelTest, ALaunchRequestIsTakenOnceWithItsTool)
{
    const QUrl photo = QUrl::fromLocalFile(QStringLiteral("/photos/IMG_0001.jpg"));
    struct Case {
        const char *name;
        ToolLaunchRequest request;
        QVariantMap taken;
    };
    // A missing tool or photo leaves its key out of the map altogether. The unknown name "collage"
    // therefore gives the same result as a photo alone.
    const Case cases[] = {
        {"a tool and a photo",
         {QStringLiteral("square"), photo},
         {{QStringLiteral("tool"), int(Tool::square)}, {QStringLiteral("photo"), photo}}},
        {"a tool alone", {QStringLiteral("shotCard"), {}}, {{QStringLiteral("tool"), int(Tool::shotCard)}}},
        {"a photo alone: the user picks the tool", {QString(), photo}, {{QStringLiteral("photo"), photo}}},
        {"a name that is no tool", {QStringLiteral("collage"), photo}, {{QStringLiteral("photo"), photo}}},
        {"nothing", {}, {}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The environment holds a pointer to this object, so it is declared before the services
        // and the model and outlives them.
        LaunchRequests launches(testCase.request);
        AppEnvironment environment;
        environment.launchRequests = &launches;
        AppServices services(environment);
        HomeViewModel model(&services);
        EXPECT_EQ(model.takeLaunchRequest().toMap(), testCase.taken);
        // Taking the request uses it up: the second call gives an empty map, so coming back to
        // Home cannot open the tool again.
        EXPECT_EQ(model.takeLaunchRequest().toMap(), QVariantMap());
    }
}

TEST(HomeViewModelTest, PreviewsAre70PointsUpTo400PointsOfWidthAnd90Beyond)
{
    HomeViewModel model;
    EXPECT_EQ(model.previewSide(320), 70);
    // The limit belongs to the smaller size: 400 still gives 70, and 401 is the first width with
    // 90.
    EXPECT_EQ(model.previewSide(400), 70);
    EXPECT_EQ(model.previewSide(401), 90);
}

TEST(PreviewClockTest, RunsEvery2500MsOnlyWhileAPreviewListens)
{
    PreviewClock clock(nullptr);
    EXPECT_EQ(clock.intervalMs(), 2500);
    EXPECT_FALSE(clock.isRunning());
    // Two subscribers less one leave one, so the clock runs on; the next unsubscribe stops it. The
    // extra one after that must leave the count at 0, because at -1 the next subscriber would only
    // bring it back to 0.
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
