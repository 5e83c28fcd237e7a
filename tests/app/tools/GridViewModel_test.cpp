/*
 * Drives the grid tool's view model against a fake writer and photo library and checks the tiles,
 * the posting order, the messages, the analytics and the stored options. A share or save cuts and
 * writes on a pool thread, and what the fake kept may be read once exportFinished has come. A save
 * then depends on the library's answer, which the test gives by calling libraryCompletion. A share
 * opens a sheet instead, and its files are stepped through with advanceShareIndex until
 * dismissShareSheet clears them. Errors are recorded in the same list as the tool's own events, so
 * their order is checked too.
 */
#include "app/tools/grid/GridViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "support/RecordingAnalytics.h"
#include "app/tools/FakeExportTarget.h"
#include "app/TestServices.h"
#include "media/export/ExportReports.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using test::parameterText;

// Members are built in this order and destroyed in the reverse one. The recorder has to be there
// before the model can report anything, and the fake target before the services that call it.
struct GridViewModelTest : ::testing::Test {
    test::ScopedRecordingAnalytics analytics;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    test::FakeExportTarget exports;
    QThreadPool pool; // outlives the model, and is done before the fake target goes
    // The target's lambdas hold the address of exports, so exports must stay in place for as long
    // as the services can call them.
    std::unique_ptr<AppServices> services = test::appServices(store, exports.target());
    std::unique_ptr<GridViewModel> model = std::make_unique<GridViewModel>(services.get(), &pool);
    const QImage photo = test::patternedPhoto(3000, 2000);
    // The 3000 x 2000 photo fills this window at max(300/3000, 400/2000) = 0.2, so 1500 x 2000
    // pixels show and 750 columns are hidden on either side. The 3:4 shape is that of the default
    // 3 x 3 layout.
    const ViewportPlacement window{{300, 400}, 1, {}};
    std::vector<std::pair<QString, QString>> reviews;

    GridViewModelTest()
    {
        QObject::connect(
            model.get(), &GridViewModel::reviewRequested,
            [this](const QString &feature, const QString &trigger) { reviews.emplace_back(feature, trigger); });
    }

    // Returns once the export has delivered, which a failed one does as well. The spy's wait
    // counts only signals that come while it waits, so the delivery has to arrive through the
    // event loop. A failed ASSERT leaves this helper, not the test that called it.
    void share(const QImage &image, const ViewportPlacement &placement)
    {
        ASSERT_TRUE(test::exportAndWait(*model, [&] { model->share(image, placement); }));
    }
    void save(const QImage &image, const ViewportPlacement &placement)
    {
        ASSERT_TRUE(test::exportAndWait(*model, [&] { model->save(image, placement); }));
    }

    // Gives the codes in the order they were reported, and throws if an error event has no code or
    // one of another type.
    std::vector<std::int64_t> errorCodes() const
    {
        std::vector<std::int64_t> codes;
        for (const auto &error : analytics->errors())
            codes.push_back(std::get<std::int64_t>(error.parameters.at(AppParameterKey::error_code)));
        return codes;
    }
};

TEST_F(GridViewModelTest, ShareCutsNineTilesAndWritesThemInPostingOrder)
{
    share(photo, window);

    ASSERT_EQ(analytics->events.size(), 1u);
    const auto &event = analytics->events[0];
    EXPECT_EQ(event.name, "share");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::feature_name), "grid");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::share_type), "instagram");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::grid_type), "3 x 3");

    const QList<QImage> &tiles = model->sharePreviewImages();
    ASSERT_EQ(tiles.size(), 9);
    for (const QImage &tile : tiles)
        EXPECT_EQ(tile.size(), QSize(500, 666));
    // A tile is 1500 / 3 = 500 wide and 2000 / 3 = 666 high, rounded down. Three rows take 1998
    // pixels and the two left over are split, so the first row starts at y = 1.
    EXPECT_TRUE(tiles[0] == photo.copy(750, 1, 500, 666));

    ASSERT_EQ(exports.writes.size(), 1u);
    EXPECT_EQ(exports.writes[0].featureName, "grid-tile");
    ASSERT_EQ(exports.writes[0].images.size(), 9);
    // The last column starts at 750 + 2 * 500 = 1750 and the last row at 1 + 2 * 666 = 1333. A
    // profile shows its newest post first, so the top-left tile has to go out last.
    EXPECT_TRUE(exports.writes[0].images.first() == photo.copy(1750, 1333, 500, 666)); // bottom-right first
    EXPECT_TRUE(exports.writes[0].images.last() == tiles[0]);

    EXPECT_EQ(model->preparedShareFileURLs().size(), 9);
    // The index points into the previews, which start at the top left, and it counts down: 8 is
    // the bottom-right tile, the first to post.
    EXPECT_EQ(model->selectedShareIndex(), 8);
    EXPECT_TRUE(model->exportFlow()->showShareSheet());
    EXPECT_EQ(model->currentTileNumber(), 1);
    EXPECT_EQ(model->sharedTileCount(), 0);
    EXPECT_TRUE(model->exportFlow()->toastMessage().isEmpty());
}

TEST_F(GridViewModelTest, PostingOneRowGoesRightMiddleLeft)
{
    model->setLayout(GridLayoutOption::r1x3);
    // At scale 360 / 3000 = 0.12 all 3000 columns show, and 160 / 0.12 = 1333 rows starting at
    // (2000 - 1333) / 2 = 333. Each of the three tiles is 1000 x 1333.
    share(photo, {{360, 160}, 1, {}});
    const QList<QUrl> files = model->preparedShareFileURLs();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(model->selectedShareIndex(), 2);

    // The files lie in posting order while the index counts down through the previews, so index 2,
    // 1, 0 goes with file 0, 1, 2.
    for (int posted = 0; posted < 3; ++posted) {
        EXPECT_EQ(model->currentTileNumber(), posted + 1);
        EXPECT_EQ(model->sharedTileCount(), posted);
        EXPECT_EQ(model->nextShareItems(), QList<QUrl>{files[posted]});
        model->advanceShareIndex(); // the system sheet closed, posted or not
    }
    // An index of -1 means that everything is posted. The tile number stays at 3 instead of going
    // on to 4, and a further advance changes nothing.
    EXPECT_EQ(model->selectedShareIndex(), -1);
    EXPECT_EQ(model->currentTileNumber(), 3);
    EXPECT_EQ(model->sharedTileCount(), 3);
    EXPECT_TRUE(model->nextShareItems().isEmpty());
    model->advanceShareIndex();
    EXPECT_EQ(model->selectedShareIndex(), -1);

    // The file posted first is the right tile, the last the left one.
    EXPECT_TRUE(exports.writes[0].images[0] == photo.copy(2000, 333, 1000, 1333));
    EXPECT_TRUE(exports.writes[0].images[2] == photo.copy(0, 333, 1000, 1333));

    model->exportFlow()->dismissShareSheet();
    EXPECT_EQ(model->sharePreviewCount(), 0);
    // Closing the sheet sets the index to 0, not to the -1 of a finished round, so the index alone
    // does not tell whether there is a file to post.
    EXPECT_EQ(model->selectedShareIndex(), 0);
    EXPECT_TRUE(model->preparedShareFileURLs().isEmpty());
    EXPECT_EQ(model->currentTileNumber(), 1);
    EXPECT_EQ(model->sharedTileCount(), 0);
}

TEST_F(GridViewModelTest, PostingIndexOutsideTheFilesShowsAToast)
{
    share(photo, window);
    model->advanceShareIndex();
    EXPECT_EQ(model->selectedShareIndex(), 7);
    EXPECT_EQ(model->sharedTileCount(), 1);
    model->exportFlow()->dismissShareSheet(); // the files are gone, the index is 0
    // Index 0 looks valid but no file belongs to it, so the call returns nothing and sets the
    // toast.
    EXPECT_TRUE(model->nextShareItems().isEmpty());
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to share");
}

// A failed export reports twice: first the step that failed, with its reason, then the export as a
// whole. The writer is not called.
TEST_F(GridViewModelTest, TileStepFailureIsReportedBeforeTheExportFailure)
{
    // Five columns shared by three tiles give 5 / 3, rounded down to one pixel each.
    const QImage narrow = test::patternedPhoto(5, 2000);
    share(narrow, window);
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{91008, 91001}));
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to share");
    EXPECT_FALSE(model->exportFlow()->showShareSheet());
    EXPECT_TRUE(exports.writes.empty());
    const auto errors = analytics->errors();
    EXPECT_EQ(parameterText(errors[0].parameters, AppParameterKey::error),
              "Computed tile size too small: 1.0\u00d71.0.");
    EXPECT_EQ(parameterText(errors[1].parameters, AppParameterKey::error_domain), "grid_export_validation");
    EXPECT_EQ(parameterText(errors[1].parameters, AppParameterKey::error),
              "Unable to generate grid output images for share.");
    EXPECT_EQ(parameterText(errors[1].parameters, AppParameterKey::feature_name), "grid");

    model->exportFlow()->setToastMessage({});
    // A window without width leaves no region to cut, so a different step fails (91006), and the
    // save closes with its own code, 91003, where the share gave 91001.
    save(photo, {{0, 400}, 1, {}});
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{91008, 91001, 91006, 91003}));
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to save");
    EXPECT_EQ(parameterText(analytics->errors()[3].parameters, AppParameterKey::error),
              "Unable to generate grid output images for save.");
    EXPECT_EQ(analytics->eventNames().front(), "share");
    // The share and its two errors take places 0 to 2 of the list.
    EXPECT_EQ(analytics->eventNames()[3], "save");
}

// A share needs all its files, since a grid posted with a gap would not line up. One lost of nine
// fails it and drops the previews along with the eight files that were written.
TEST_F(GridViewModelTest, ShareWithMissingFilesClearsEverything)
{
    exports.filesLost = 1;
    share(photo, window);
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{91002}));
    const auto error = analytics->errors()[0];
    EXPECT_EQ(parameterText(error.parameters, AppParameterKey::error_domain), "grid_file_write");
    EXPECT_EQ(parameterText(error.parameters, AppParameterKey::error),
              "Temporary share file count mismatch. expected=9, actual=8.");
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to share");
    EXPECT_EQ(model->sharePreviewCount(), 0);
    EXPECT_TRUE(model->preparedShareFileURLs().isEmpty());
    EXPECT_FALSE(model->exportFlow()->showShareSheet());
}

// The writer's own reports go out as the grid's, before the grid's report of the files it lacks.
TEST_F(GridViewModelTest, TheWritersReportsGoOutAsTheToolsFirst)
{
    exports.filesLost = 1;
    const QString lost = QStringLiteral("/exports/grid-tile/tile-9.jpg");
    exports.reports = {
        writeFailureReport(QStringLiteral("grid-tile"), lost, ENOSPC, QStringLiteral("No space left on device"))};
    share(photo, window);
    // The writer's errno serves as the error code, ahead of the tool's own 91002.
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{ENOSPC, 91002}));
    const auto error = analytics->errors()[0];
    EXPECT_EQ(parameterText(error.parameters, AppParameterKey::error_domain), "grid_file_write");
    EXPECT_EQ(parameterText(error.parameters, AppParameterKey::error), "No space left on device");
    // The report was made under the file name grid-tile, but it goes out under the tool's name.
    EXPECT_EQ(parameterText(error.parameters, AppParameterKey::feature_name), "grid");
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to share");
}

TEST_F(GridViewModelTest, SaveWritesGridFilesAndReportsTheLibrary)
{
    save(photo, window);
    ASSERT_EQ(exports.writes.size(), 1u);
    // A save names its files grid where a share uses grid-tile; the order of the tiles is the
    // same.
    EXPECT_EQ(exports.writes[0].featureName, "grid");
    EXPECT_TRUE(exports.writes[0].images.first() == photo.copy(1750, 1333, 500, 666));
    EXPECT_EQ(exports.libraryFiles.size(), 9);
    ASSERT_TRUE(exports.libraryCompletion);
    EXPECT_TRUE(model->exportFlow()->toastMessage().isEmpty()); // nothing before the library answers

    exports.libraryCompletion(true);
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Saved to Photos");
    EXPECT_TRUE(analytics->errors().empty());

    save(photo, window);
    // The files were written, so the failure can be reported only with this answer.
    exports.libraryCompletion(false);
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to save");
    ASSERT_EQ(errorCodes(), (std::vector<std::int64_t>{91005}));
    const auto error = analytics->errors()[0];
    EXPECT_EQ(parameterText(error.parameters, AppParameterKey::error_domain), "grid_photo_save");
    EXPECT_EQ(parameterText(error.parameters, AppParameterKey::error), "Photo library write unsuccessful. urlCount=9.");
}

// Unlike a share, a save takes what it can get: with four of nine lost, five go to the library
// without an error. It fails only when no file is left.
TEST_F(GridViewModelTest, SaveOfPartOfTheTilesStillGoesToTheLibrary)
{
    exports.filesLost = 4;
    save(photo, window);
    EXPECT_EQ(exports.libraryFiles.size(), 5);
    exports.filesLost = 9;
    // Emptied so that the check below shows whether the library was called again.
    exports.libraryFiles.clear();
    save(photo, window);
    EXPECT_TRUE(exports.libraryFiles.isEmpty());
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{91004}));
    EXPECT_EQ(parameterText(analytics->errors()[0].parameters, AppParameterKey::error),
              "No files were written to temporary directory for save.");
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to save");
}

// The library may answer after the screen has closed, so its completion must not reach into a
// destroyed model. Even a failure then goes unreported.
TEST_F(GridViewModelTest, LibraryAnswerAfterTheModelIsGoneDoesNothing)
{
    save(photo, window);
    auto completion = exports.libraryCompletion;
    model.reset();
    completion(false);
    EXPECT_TRUE(analytics->errors().empty());
}

TEST_F(GridViewModelTest, TileCountMismatchIsReportedAndTheTilesStillShared)
{
    share(photo, {{900, 100}, 1, {}});
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"share", "app_error", "app_error"}));
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{91009, 90109}));
    const auto mismatch = analytics->errors()[1];
    EXPECT_EQ(parameterText(mismatch.parameters, AppParameterKey::error_domain), "export_mismatch");
    EXPECT_EQ(parameterText(mismatch.parameters, AppParameterKey::feature_name), "grid");
    EXPECT_EQ(parameterText(mismatch.parameters, AppParameterKey::export_expected), "9");
    EXPECT_EQ(parameterText(mismatch.parameters, AppParameterKey::export_actual), "6");
    // Of the two errors only the mismatch also reaches errorReports; 91009 stays an analytics
    // event.
    ASSERT_EQ(analytics->errorReports.size(), 1u);
    EXPECT_EQ(analytics->errorReports[0].domain, "export_mismatch");
    EXPECT_EQ(analytics->errorReports[0].code, 90109);
    EXPECT_EQ(model->sharePreviewCount(), 6);
    // The countdown starts from the tiles that exist, 6 - 1 = 5, not from the nine of the layout.
    EXPECT_EQ(model->selectedShareIndex(), 5);
    EXPECT_TRUE(model->exportFlow()->showShareSheet());
}

TEST_F(GridViewModelTest, ExportRunsOnAWorkerAndIgnoresCallsUntilItHasDelivered)
{
    QSignalSpy busy(model->exportFlow(), &ToolExport::exportingChanged);
    QSignalSpy finished(model.get(), &GridViewModel::exportFinished);
    model->share(photo, window);
    // The flag is set within the call itself, before control returns to the event loop, which is
    // how the two calls below can be turned away.
    EXPECT_TRUE(model->exportFlow()->isExporting());
    EXPECT_TRUE(model->exportFlow()->property("exporting").toBool());
    model->save(photo, window); // ignored: the share runs
    model->share(photo, {{360, 160}, 1, {}});
    ASSERT_TRUE(finished.wait(120000));

    EXPECT_FALSE(model->exportFlow()->isExporting());
    // One change to busy and one back: the ignored calls add none.
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(exports.writes.size(), 1u);
    EXPECT_NE(exports.writes[0].thread, nullptr);
    EXPECT_NE(exports.writes[0].thread, QThread::currentThread());
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"share"});
    EXPECT_EQ(model->sharePreviewCount(), 9);
    EXPECT_TRUE(model->exportFlow()->showShareSheet());

    save(photo, window); // free again
    EXPECT_EQ(exports.writes.size(), 2u);
}

TEST_F(GridViewModelTest, TheExportKeepsTheLayoutOfTheCall)
{
    QSignalSpy finished(model.get(), &GridViewModel::exportFinished);
    model->share(photo, window);
    // The layout is taken when share is called. Read later, it could give three tiles, or a start
    // index of 2 for nine previews.
    model->setLayout(GridLayoutOption::r1x3); // while the worker cuts
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_EQ(parameterText(analytics->events[0].parameters, AppParameterKey::grid_type), "3 x 3");
    EXPECT_EQ(exports.writes.at(0).images.size(), 9);
    EXPECT_EQ(model->sharePreviewCount(), 9);
    EXPECT_EQ(model->selectedShareIndex(), 8);
}

TEST_F(GridViewModelTest, ModelDestroyedWhileItsExportRunsDeliversNothing)
{
    QSemaphore writing;
    QSemaphore release;
    // Both semaphores are locals caught by reference, so the worker must be done before the test
    // returns; waitForDone sees to that.
    exports.beforeWrite = [&] {
        writing.release();
        release.acquire();
    };
    // Six of nine tiles: the worker also has a mismatch to report, which must go with the export.
    model->save(photo, {{900, 100}, 1, {}});
    ASSERT_TRUE(writing.tryAcquire(1, 120000));
    // The worker is still held at this point, so a model destructor that waited for it would never
    // return.
    model.reset();
    release.release();
    pool.waitForDone();
    // A delivery queued by the worker would run here. Without these two calls the checks below
    // would pass even if one had been sent.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    ASSERT_EQ(exports.writes.size(), 1u); // the worker finished its write
    EXPECT_FALSE(exports.libraryCompletion);
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"save"});
    EXPECT_TRUE(reviews.empty());
}

TEST_F(GridViewModelTest, ReviewIsAskedForAfterEverySaveAndWhenThePostingSheetCloses)
{
    const std::pair<QString, QString> saved{"grid", "save"};
    const std::pair<QString, QString> shared{"grid", "share"};
    save(photo, window);
    EXPECT_EQ(reviews, std::vector{saved}); // at once, not after the library's answer
    exports.libraryCompletion(true);
    EXPECT_EQ(reviews.size(), 1u);

    exports.filesLost = 9; // nothing reaches the library: the Save still ends in one request
    save(photo, window);
    EXPECT_EQ(reviews, (std::vector{saved, saved}));
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to save");
    exports.filesLost = 0;

    share(photo, window);
    EXPECT_EQ(reviews.size(), 2u);
    // One step of nine is enough: the request comes with the closing of the sheet, not with the
    // last tile.
    model->advanceShareIndex();
    model->exportFlow()->dismissShareSheet();
    EXPECT_EQ(reviews, (std::vector{saved, saved, shared}));
    EXPECT_FALSE(model->exportFlow()->showShareSheet());
    EXPECT_EQ(model->sharePreviewCount(), 0);
}

TEST_F(GridViewModelTest, LayoutIsStoredAtOnceAndReadBack)
{
    EXPECT_EQ(model->layout(), GridLayoutOption::r3x3);
    model->setLayoutRawValue(QStringLiteral("r2x3"));
    EXPECT_EQ(model->layout(), GridLayoutOption::r2x3);
    EXPECT_EQ(model->layoutLabelText(), "2 x 3");
    // Tiles are 3:4, so three columns by two rows give (3 * 3) / (2 * 4) = 1.125.
    EXPECT_EQ(model->canvasAspect(), 1.125);
    // The value is stored as JSON, hence the quotes inside the text.
    EXPECT_EQ(store->data("vistrel.grid.layout"), "\"r2x3\"");
    EXPECT_EQ(GridViewModel(services.get()).layout(), GridLayoutOption::r2x3);
    model->setLayoutRawValue(QStringLiteral("r4x3")); // ignored
    EXPECT_EQ(model->layout(), GridLayoutOption::r2x3);

    // A stored name that is no layout loads as the default.
    store->setData("vistrel.grid.layout", "\"square\"");
    EXPECT_EQ(GridViewModel(services.get()).layout(), GridLayoutOption::r3x3);
}

// An HDR photo's tiles keep its gain map unless the user turns that off; the choice is stored at
// once and holds for the next screen.
TEST_F(GridViewModelTest, AnHdrPhotosTilesKeepItsGainMapUnlessTurnedOff)
{
    Photo sdr;
    sdr.image = photo;
    model->setPhoto(sdr);
    EXPECT_FALSE(model->isHdr());
    // share is given only an image and a placement; whether there is a gain map to keep comes from
    // the photo set on the model.
    share(photo, window);
    EXPECT_FALSE(exports.writes.back().gainMap);

    Photo hdr = sdr;
    hdr.gainMap = PhotoGainMap{GainMap{}, QImage(750, 500, QImage::Format_Grayscale8), {}};
    QSignalSpy photoChanged(model.get(), &GridViewModel::photoChanged);
    model->setPhoto(hdr);
    EXPECT_EQ(photoChanged.count(), 1);
    EXPECT_TRUE(model->isHdr());
    EXPECT_TRUE(model->keepsHdr());
    model->exportFlow()->dismissShareSheet();
    share(photo, window);
    EXPECT_TRUE(exports.writes.back().gainMap);

    QSignalSpy keepsChanged(model.get(), &GridViewModel::keepsHdrChanged);
    model->setKeepsHdr(false);
    EXPECT_EQ(keepsChanged.count(), 1);
    // The key lies under vistrel.export, not under vistrel.grid like the layout.
    EXPECT_EQ(store->data("vistrel.export.keepsHdr"), "false");
    model->exportFlow()->dismissShareSheet();
    share(photo, window);
    EXPECT_FALSE(exports.writes.back().gainMap);
    EXPECT_TRUE(model->isHdr()) << "the photo is still an HDR one";

    EXPECT_FALSE(GridViewModel(services.get()).keepsHdr());
    model->setKeepsHdr(true);
    EXPECT_TRUE(GridViewModel(services.get()).keepsHdr());
}

} // namespace
} // namespace vistrel
