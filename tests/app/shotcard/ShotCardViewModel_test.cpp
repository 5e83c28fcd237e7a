#include "app/tools/ExportAndWait.h"
#include "app/tools/shotcard/ShotCardViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "support/RecordingAnalytics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

const std::string configurationKey(storedName(UserDefaultKey::shotCardConfiguration));

// Counts emissions of a signal.
struct SignalCount {
    template <typename Signal> SignalCount(ShotCardViewModel *model, Signal signal)
    {
        QObject::connect(model, signal, [this] { ++value; });
    }
    int count() const { return value; }
    int value = 0;
};

bool waitUntil(const std::function<bool()> &condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

Photo fakePhoto(int width, const QByteArray &bytes)
{
    Photo photo;
    photo.image = QImage(width, 10, QImage::Format_RGB32);
    photo.image.fill(Qt::red);
    photo.sourceBytes = bytes;
    photo.iccProfile = "profile of " + bytes; // the renderer only hands it on
    return photo;
}

// What a writer answers that wrote those files: none is a failure.
ExportResult writerAnswer(const QList<QUrl> &files)
{
    ExportResult result;
    result.status = files.isEmpty() ? ExportResult::Status::failed : ExportResult::Status::written;
    result.files = files;
    return result;
}

ShotCardMetadata metadataNamed(const QByteArray &bytes)
{
    ShotCardMetadata metadata;
    metadata.model = bytes.toStdString();
    return metadata;
}

struct Fixture {
    // Photos load here: two at once however many cores the machine lends the process, so one load
    // held back never keeps another from running. Outlives the view models of the tests.
    QThreadPool loadPool;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    QList<QUrl> exportResult{QUrl::fromLocalFile("/tmp/exports/shotcard-1.jpg")};
    int exportCalls = 0;
    std::optional<QByteArray> exportedSource;
    QByteArray exportedProfile;
    QThread *exportThread = nullptr;
    QList<QUrl> savedFiles;
    std::function<void(bool)> saveCompletion;

    Fixture() { loadPool.setMaxThreadCount(2); }

    ShotCardViewModelDependencies dependencies()
    {
        ShotCardViewModelDependencies d;
        d.suite = store;
        d.loadPool = &loadPool;
        d.exportPool = &loadPool;
        d.loadPhoto = [](const QString &path) -> DecodeResult {
            if (path.startsWith("bad"))
                return {std::nullopt, "not an image"};
            return {fakePhoto(20, path.toUtf8()), {}};
        };
        d.readMetadata = [](const QByteArray &bytes) { return metadataNamed(bytes); };
        d.exportShotCard = [this](const QImage &, const ShotCardMetadata &, const ShotCardConfiguration &,
                                  const std::optional<QByteArray> &source, const QByteArray &iccProfile) {
            ++exportCalls;
            exportedSource = source;
            exportedProfile = iccProfile;
            exportThread = QThread::currentThread();
            return writerAnswer(exportResult);
        };
        d.saveToLibrary = [this](const QList<QUrl> &files, std::function<void(bool)> completion) {
            savedFiles = files;
            saveCompletion = std::move(completion);
        };
        return d;
    }
};

TEST(ShotCardViewModel, StartsFromTheStoredConfigurationWithNoPhoto)
{
    Fixture f;
    ShotCardConfiguration stored;
    stored.userHandle = "@lena";
    stored.padding = ShotCardPadding::medium;
    f.store->setData(configurationKey, Json(stored).dump());
    ShotCardViewModel model(f.dependencies());
    EXPECT_EQ(model.configuration(), stored);
    EXPECT_EQ(model.userHandle(), "@lena");
    EXPECT_EQ(model.padding(), "medium");
    EXPECT_EQ(model.metadata(), ShotCardMetadata{});
    EXPECT_FALSE(model.isImageSelected());
    EXPECT_FALSE(model.sourceImageData());
}

TEST(ShotCardViewModel, EveryAssignmentIsWrittenButOnlyChangesNotify)
{
    Fixture f;
    ShotCardViewModel model(f.dependencies());
    SignalCount changed(&model, &ShotCardViewModel::configurationChanged);
    int writes = 0;
    model.storage().configuration.subject().subscribe([&](const ShotCardConfiguration &) { ++writes; });

    ShotCardConfiguration almostWhite;
    almostWhite.background.blue = 1 - 0.0005;
    model.updateConfiguration(almostWhite);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(writes, 1);
    EXPECT_DOUBLE_EQ(Json::parse(*f.store->data(configurationKey))["background"]["blue"].get<double>(), 1 - 0.0005);

    for (const char *typed : {"@", "@l", "@le"})
        model.setUserHandle(typed);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(writes, 4);
    EXPECT_EQ(Json::parse(*f.store->data(configurationKey))["userHandle"], "@le");

    model.setShowCameraInfo(true); // already on: written, not announced
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(writes, 5);

    model.setPadding("huge"); // not a padding: ignored
    model.setCameraInfoAlignment("leading");
    model.setBackground(Qt::black);
    EXPECT_EQ(model.configuration().cameraInfoAlignment, ShotCardEdge::leading);
    EXPECT_EQ(model.configuration().background, ShotCardColor::black());
    EXPECT_EQ(model.configuration().padding, ShotCardPadding::none);
}

TEST(ShotCardViewModel, MetadataNotifiesOnlyWhenDifferent)
{
    Fixture f;
    ShotCardViewModel model(f.dependencies());
    SignalCount changed(&model, &ShotCardViewModel::metadataChanged);
    SignalCount layout(&model, &ShotCardViewModel::layoutChanged);
    model.setMetadata({});
    EXPECT_EQ(changed.count(), 0);
    ShotCardMetadata canon;
    canon.camera = "Canon";
    model.setMetadata(canon);
    model.setMetadata(canon);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(model.brand(), "canon");
    EXPECT_EQ(model.cameraName(), "Canon");
    EXPECT_TRUE(model.hasDisplayableMetadata());
}

TEST(ShotCardViewModel, ANewerPickWinsOverAnOlderSlowerOne)
{
    Fixture f;
    auto releaseFirst = std::make_shared<QSemaphore>();
    // The first load is let go however the test ends, so no worker stays blocked.
    auto letGo = qScopeGuard([&] {
        releaseFirst->release();
        f.loadPool.waitForDone();
    });
    auto dependencies = f.dependencies();
    dependencies.loadPhoto = [releaseFirst](const QString &path) -> DecodeResult {
        if (path == "first.jpg")
            releaseFirst->acquire(); // still loading when the second pick arrives
        return {fakePhoto(path == "first.jpg" ? 11 : 22, path.toUtf8()), {}};
    };
    ShotCardViewModel model(dependencies);
    model.loadPhotoFile("first.jpg");
    model.loadPhotoFile("second.jpg");
    ASSERT_TRUE(waitUntil([&] { return model.isImageSelected(); }));
    letGo.dismiss();
    releaseFirst->release();
    f.loadPool.waitForDone();
    QCoreApplication::processEvents(); // the first load's late answer arrives, and is ignored
    EXPECT_EQ(model.selectedImage()->width(), 22);
    EXPECT_EQ(*model.sourceImageData(), QByteArray("second.jpg"));
    EXPECT_EQ(model.metadata().model, "second.jpg");
    EXPECT_FALSE(model.isLoading());
}

TEST(ShotCardViewModel, AnUnreadablePickKeepsThePreviousPhotoAndMetadata)
{
    Fixture f;
    ShotCardViewModel model(f.dependencies());
    model.loadPhotoFile("good.jpg");
    ASSERT_TRUE(waitUntil([&] { return model.isImageSelected(); }));
    SignalCount imageChanges(&model, &ShotCardViewModel::selectedImageChanged);
    model.loadPhotoFile("bad.jpg");
    EXPECT_TRUE(model.isImageSelected()); // still on screen while the new pick loads
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_TRUE(model.isImageSelected());
    EXPECT_EQ(imageChanges.count(), 0);
    EXPECT_EQ(*model.sourceImageData(), QByteArray("good.jpg"));
    EXPECT_EQ(model.metadata().model, "good.jpg");
    EXPECT_TRUE(model.toastMessage().isEmpty());

    model.loadPhoto(QUrl());
    EXPECT_FALSE(model.isImageSelected());
}

// The screen's photo loader hands over decoded photos; the metadata is read on the load pool and
// a share asked for meanwhile waits for it, so that the card carries this photo's camera.
TEST(ShotCardViewModel, APhotoFromTheLoaderGetsItsMetadataOffTheUiThreadBeforeAnExport)
{
    Fixture f;
    auto releaseRead = std::make_shared<QSemaphore>();
    auto letGo = qScopeGuard([&] {
        releaseRead->release(2);
        f.loadPool.waitForDone();
    });
    QThread *readThread = nullptr;
    auto dependencies = f.dependencies();
    ShotCardMetadata exported;
    dependencies.readMetadata = [&, releaseRead](const QByteArray &bytes) {
        readThread = QThread::currentThread();
        if (bytes == "first.jpg")
            releaseRead->acquire();
        return metadataNamed(bytes);
    };
    dependencies.exportShotCard = [&](const QImage &, const ShotCardMetadata &metadata, const ShotCardConfiguration &,
                                      const std::optional<QByteArray> &, const QByteArray &) {
        exported = metadata;
        return writerAnswer(f.exportResult);
    };
    ShotCardViewModel model(dependencies);
    SignalCount finished(&model, &ShotCardViewModel::exportFinished);

    model.setPhoto(fakePhoto(30, "first.jpg"));
    EXPECT_TRUE(model.isImageSelected());
    EXPECT_TRUE(model.isReadingMetadata());
    model.share(); // waits for the metadata
    EXPECT_FALSE(model.isExporting());
    releaseRead->release();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_NE(readThread, QThread::currentThread());
    EXPECT_EQ(exported.model, "first.jpg");
    EXPECT_FALSE(model.isReadingMetadata());
    EXPECT_EQ(model.metadata().model, "first.jpg");

    // A newer photo replaces one whose metadata is still being read; the older read is dropped.
    model.setPhoto(fakePhoto(31, "first.jpg"));
    model.setPhoto(fakePhoto(32, "second.jpg"));
    ASSERT_TRUE(waitUntil([&] { return !model.isReadingMetadata(); }));
    letGo.dismiss();
    releaseRead->release();
    f.loadPool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.selectedImage()->width(), 32);
    EXPECT_EQ(model.metadata().model, "second.jpg");
    EXPECT_FALSE(model.isReadingMetadata());
}

TEST(ShotCardViewModel, ShareExportsLogsAndOpensTheSheet)
{
    test::ScopedRecordingAnalytics analytics;
    Fixture f;
    ShotCardViewModel model(f.dependencies());
    model.share(); // no photo: nothing happens
    EXPECT_EQ(f.exportCalls, 0);

    model.loadPhotoFile("photo.jpg");
    ASSERT_TRUE(waitUntil([&] { return model.isImageSelected(); }));
    std::vector<std::pair<QString, QString>> review;
    QObject::connect(&model, &ShotCardViewModel::reviewRequested,
                     [&](const QString &feature, const QString &trigger) { review.emplace_back(feature, trigger); });
    ASSERT_TRUE(test::exportAndWait(model, [&] {
        model.share();
        EXPECT_TRUE(model.isExporting());
        model.save(); // ignored while the share runs
    }));
    EXPECT_FALSE(model.isExporting());
    EXPECT_EQ(f.exportCalls, 1);
    EXPECT_NE(f.exportThread, QThread::currentThread());
    EXPECT_EQ(f.exportedSource, QByteArray("photo.jpg"));
    EXPECT_EQ(f.exportedProfile, QByteArray("profile of photo.jpg"));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "share");
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::feature_name), "shotcard");
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::share_type), "instagram");
    EXPECT_EQ(model.shareItems(), f.exportResult);
    EXPECT_TRUE(model.showShareSheet());
    EXPECT_TRUE(review.empty());

    model.shareSheetDismissed();
    EXPECT_TRUE(model.shareItems().isEmpty());
    EXPECT_FALSE(model.showShareSheet());
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0].first, "shotCard");
    EXPECT_EQ(review[0].second, "share");

    f.exportResult.clear();
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.share(); }));
    EXPECT_EQ(model.toastMessage(), "Unable to share");
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST(ShotCardViewModel, SaveReportsTheLibraryOutcome)
{
    test::ScopedRecordingAnalytics analytics;
    Fixture f;
    ShotCardViewModel model(f.dependencies());
    model.loadPhotoFile("photo.jpg");
    ASSERT_TRUE(waitUntil([&] { return model.isImageSelected(); }));
    std::vector<std::pair<QString, QString>> review;
    QObject::connect(&model, &ShotCardViewModel::reviewRequested,
                     [&](const QString &feature, const QString &trigger) { review.emplace_back(feature, trigger); });

    ASSERT_TRUE(test::exportAndWait(model, [&] { model.save(); }));
    EXPECT_EQ(f.savedFiles, f.exportResult);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "save");
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::share_type), "camera_roll");
    EXPECT_TRUE(model.toastMessage().isEmpty());
    f.saveCompletion(true);
    EXPECT_EQ(model.toastMessage(), "Saved to Photos");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0].second, "save");

    model.setToastMessage({});
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.save(); }));
    f.saveCompletion(false);
    EXPECT_EQ(model.toastMessage(), "Unable to save");
    EXPECT_EQ(review.size(), 1u);

    model.setToastMessage({});
    f.exportResult.clear();
    f.savedFiles.clear();
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.save(); }));
    EXPECT_EQ(model.toastMessage(), "Unable to save");
    EXPECT_TRUE(f.savedFiles.isEmpty());
}

TEST(ShotCardViewModel, APhotoOfOnePixelCannotBeExported)
{
    Fixture f;
    auto dependencies = f.dependencies();
    dependencies.exportShotCard = nullptr; // the real renderer
    dependencies.loadPhoto = [](const QString &) -> DecodeResult {
        Photo photo;
        photo.image = QImage(1, 1, QImage::Format_RGB32);
        return {photo, {}};
    };
    ShotCardViewModel model(dependencies);
    model.loadPhotoFile("dot.png");
    ASSERT_TRUE(waitUntil([&] { return model.isImageSelected(); }));
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.share(); }));
    EXPECT_EQ(model.toastMessage(), "Unable to share");
    EXPECT_FALSE(model.showShareSheet());
}

} // namespace
} // namespace vistrel
