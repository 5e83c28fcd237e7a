#include "app/tools/ExportAndWait.h"
#include "app/TestServices.h"
#include "app/tools/photo/PhotoLoadJob.h"
#include "app/tools/shotcard/ShotCardViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "support/RecordingAnalytics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The tests use this key to put a configuration into the store before a model exists and to read
// back what the model wrote.
const std::string configurationKey(storedName(UserDefaultKey::shotCardConfiguration));

// Counts emissions of a signal.
struct SignalCount {
    // The lambda keeps this object's address and the connection lasts as long as the model. A
    // counter must therefore not be copied or moved, and the model must send nothing once the
    // counter is gone. Declared after the model, it is destroyed just before it.
    template <typename Signal> SignalCount(ShotCardViewModel *model, Signal signal)
    {
        QObject::connect(model, signal, [this] { ++value; });
    }
    int count() const { return value; }
    int value = 0;
};

// Runs the event loop while it waits, because answers from worker threads are delivered there; a
// plain sleep would never see them. The condition is asked once more after the time is up, so a
// result that came in the last round still counts.
bool waitUntil(const std::function<bool()> &condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// The width and the bytes mark the photo: tests tell images apart by width and follow the bytes
// into the metadata and the export.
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

// Carries the photo's bytes in the model field, so a test can see which photo a piece of metadata
// was read from.
ShotCardMetadata metadataNamed(const QByteArray &bytes)
{
    ShotCardMetadata metadata;
    metadata.model = bytes.toStdString();
    return metadata;
}

// The callbacks made here capture this, so a fixture must stay where it is and outlive the models
// built from it. The tests declare it before the model for that reason.
struct Fixture {
    // Metadata is read here: two at once however many cores the machine lends the process, so one
    // read held back never keeps another from running. Outlives the view models of the tests.
    QThreadPool loadPool;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    // What the fake exporter reports as written; it creates no such file. A test clears the list
    // to make the export fail.
    QList<QUrl> exportResult{QUrl::fromLocalFile("/tmp/exports/shotcard-1.jpg")};
    int exportCalls = 0;
    // The exported values and the thread are set on the export's worker thread without a lock.
    // Tests read them only after the export has finished.
    std::optional<QByteArray> exportedSource;
    QByteArray exportedProfile;
    QThread *exportThread = nullptr;
    QList<QUrl> savedFiles;
    // Kept until the test calls it, so a test decides when the library answers and whether it
    // succeeded, and can look at the state in between.
    std::function<void(bool)> saveCompletion;
    std::unique_ptr<AppServices> services;

    Fixture()
    {
        loadPool.setMaxThreadCount(2);
        ExportTarget target;
        target.saveToLibrary = [this](const QList<QUrl> &files, std::function<void(bool)> completion) {
            savedFiles = files;
            saveCompletion = std::move(completion);
        };
        services = test::appServices(store, target);
    }

    ShotCardViewModelDependencies dependencies()
    {
        // Metadata and exports share the one pool, so waiting for loadPool to be done covers both.
        // A test that needs another reader or exporter changes the returned copy before it builds
        // the model.
        ShotCardViewModelDependencies d;
        d.metadataPool = &loadPool;
        d.exportPool = &loadPool;
        d.readMetadata = [](const QByteArray &bytes) { return metadataNamed(bytes); };
        d.exportShotCard = [this](const QImage &, const ShotCardMetadata &, const ShotCardConfiguration &,
                                  const std::optional<QByteArray> &source, const QByteArray &iccProfile,
                                  const std::optional<ExportGainMap> &) {
            ++exportCalls;
            exportedSource = source;
            exportedProfile = iccProfile;
            exportThread = QThread::currentThread();
            return writerAnswer(exportResult);
        };
        return d;
    }
};

// Opens photos through the model's loader as the screen does, with a decode of its own: a path
// names its bytes, one starting with "bad" cannot be read, and `hold` (if any) runs first.
void decodeNamedPhotos(ShotCardViewModel &model, std::function<void(const QString &path)> hold = {})
{
    model.loader()->setLoadRun([hold](const PhotoSource &source, const PhotoLoadSteps &steps) {
        if (hold)
            hold(source.path);
        if (source.path.startsWith("bad"))
            return steps.failed("not an image");
        // The width tells the photos apart after loading: 11 for first.jpg and 22 for every other
        // name.
        const Photo photo = fakePhoto(source.path == "first.jpg" ? 11 : 22, source.path.toUtf8());
        steps.previewDecoded({photo.image, photo.image.size()});
        steps.photoDecoded(photo);
    });
}

// Opens the file through the model's loader and waits until the loader is done with it.
[[nodiscard]] bool open(ShotCardViewModel &model, const QString &path)
{
    // The spy exists before openFile, so a change signalled during the call is counted. At least
    // one change is required, because loading() is also false before the load starts. True means
    // only that the loader has finished: a failed load ends the wait as well.
    QSignalSpy done(model.loader(), &PhotoLoader::loadingChanged);
    model.loader()->openFile(path);
    return waitUntil([&] { return !done.isEmpty() && !model.loader()->loading(); });
}

TEST(ShotCardViewModel, StartsFromTheStoredConfigurationWithNoPhoto)
{
    Fixture f;
    ShotCardConfiguration stored;
    stored.userHandle = "@lena";
    stored.padding = ShotCardPadding::medium;
    // The model takes its configuration from the store when it is built, so this has to come
    // first.
    f.store->setData(configurationKey, Json(stored).dump());
    ShotCardViewModel model(f.services.get(), f.dependencies());
    EXPECT_EQ(model.configuration(), stored);
    EXPECT_EQ(model.userHandle(), "@lena");
    EXPECT_EQ(model.padding(), "medium");
    EXPECT_EQ(model.metadata(), ShotCardMetadata{});
    EXPECT_FALSE(model.hasPhoto());
    EXPECT_FALSE(model.sourceImageData());
}

TEST(ShotCardViewModel, EveryAssignmentIsWrittenButOnlyChangesNotify)
{
    Fixture f;
    ShotCardViewModel model(f.services.get(), f.dependencies());
    SignalCount changed(&model, &ShotCardViewModel::configurationChanged);
    int writes = 0;
    // Counts writes made from here on, apart from the model's own signal, which is sent only for a
    // real change.
    model.storage().configuration.subject().subscribe([&](const ShotCardConfiguration &) { ++writes; });

    ShotCardConfiguration almostWhite;
    // A blue of 0.9995 is close enough to 1 to compare equal to the default white, so no change is
    // announced. The write still happens and keeps the exact value, as the stored JSON shows.
    almostWhite.background.blue = 1 - 0.0005;
    model.updateConfiguration(almostWhite);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(writes, 1);
    EXPECT_DOUBLE_EQ(Json::parse(*f.store->data(configurationKey))["background"]["blue"].get<double>(), 1 - 0.0005);

    for (const char *typed : {"@", "@l", "@le"})
        model.setUserHandle(typed);
    EXPECT_EQ(changed.count(), 3);
    // One write from the colour and one for each of the three typed texts make 4, while the
    // changes count only the 3 texts.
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
    // Still the default: the unknown name left the padding alone and did not stop the two
    // assignments after it.
    EXPECT_EQ(model.configuration().padding, ShotCardPadding::none);
}

TEST(ShotCardViewModel, MetadataNotifiesOnlyWhenDifferent)
{
    Fixture f;
    ShotCardViewModel model(f.services.get(), f.dependencies());
    SignalCount changed(&model, &ShotCardViewModel::metadataChanged);
    SignalCount layout(&model, &ShotCardViewModel::layoutChanged);
    // Equal to the empty metadata the model starts with, so nothing is announced.
    model.setMetadata({});
    EXPECT_EQ(changed.count(), 0);
    ShotCardMetadata canon;
    canon.camera = "Canon";
    model.setMetadata(canon);
    // The same value again: both counters stay at 1. A change of metadata also announces one
    // change of layout.
    model.setMetadata(canon);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(layout.count(), 1);
    // The brand is the camera's name in lower case, while cameraName keeps the spelling.
    EXPECT_EQ(model.brand(), "canon");
    EXPECT_EQ(model.cameraName(), "Canon");
    EXPECT_TRUE(model.hasDisplayableMetadata());
}

TEST(ShotCardViewModel, ANewerPickWinsOverAnOlderSlowerOne)
{
    Fixture f;
    // Shared with the decode callback, so the semaphore lives as long as a worker may still be
    // waiting on it.
    auto releaseFirst = std::make_shared<QSemaphore>();
    // The first load is let go however the test ends, so no worker stays blocked.
    auto letGo = qScopeGuard([&] {
        releaseFirst->release();
        QThreadPool::globalInstance()->waitForDone();
    });
    ShotCardViewModel model(f.services.get(), f.dependencies());
    decodeNamedPhotos(model, [releaseFirst](const QString &path) {
        if (path == "first.jpg")
            releaseFirst->acquire(); // still loading when the second pick arrives
    });
    // Both picks are made with no events processed between them, so the second one arrives while
    // the first is still unanswered.
    model.loader()->openFile("first.jpg");
    model.loader()->openFile("second.jpg");
    ASSERT_TRUE(waitUntil([&] { return model.hasPhoto() && !model.isReadingMetadata(); }));
    // From here the test lets the first load go itself, because its late answer has to arrive
    // before the checks and not during clean-up.
    letGo.dismiss();
    releaseFirst->release();
    QThreadPool::globalInstance()->waitForDone();
    // The loads run on the global pool and the metadata reads on the fixture's. With both empty,
    // the events processed next include whatever the first load still had to say.
    f.loadPool.waitForDone();
    QCoreApplication::processEvents(); // the first load's late answer arrives, and is ignored
    // 22 is the second photo's width; 11 here would mean that the older load had replaced it.
    EXPECT_EQ(model.exportFlow()->photo().width(), 22);
    EXPECT_EQ(*model.sourceImageData(), QByteArray("second.jpg"));
    EXPECT_EQ(model.metadata().model, "second.jpg");
    EXPECT_FALSE(model.loader()->loading());
}

TEST(ShotCardViewModel, AnUnreadablePickKeepsThePreviousPhotoAndMetadata)
{
    Fixture f;
    ShotCardViewModel model(f.services.get(), f.dependencies());
    decodeNamedPhotos(model);
    ASSERT_TRUE(open(model, "good.jpg"));
    ASSERT_TRUE(waitUntil([&] { return model.hasPhoto() && !model.isReadingMetadata(); }));
    // Connected after the good photo is in place, so only changes caused by the bad pick are
    // counted.
    SignalCount imageChanges(&model, &ShotCardViewModel::photoChanged);
    QSignalSpy failed(model.loader(), &PhotoLoader::loadFailed);
    model.loader()->openFile("bad.jpg");
    EXPECT_TRUE(model.hasPhoto()); // still on screen while the new pick loads
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_TRUE(model.hasPhoto());
    EXPECT_EQ(imageChanges.count(), 0);
    EXPECT_EQ(*model.sourceImageData(), QByteArray("good.jpg"));
    EXPECT_EQ(model.metadata().model, "good.jpg");
    // A failed load is reported by the loader's own signal; the export flow shows no message for
    // it.
    EXPECT_TRUE(model.exportFlow()->toastMessage().isEmpty());
}

// The screen's photo loader hands over decoded photos; the metadata is read on the load pool and
// a share asked for meanwhile waits for it, so that the card carries this photo's camera.
TEST(ShotCardViewModel, APhotoFromTheLoaderGetsItsMetadataOffTheUiThreadBeforeAnExport)
{
    Fixture f;
    auto releaseRead = std::make_shared<QSemaphore>();
    auto letGo = qScopeGuard([&] {
        // Two reads of first.jpg are started in this test and each takes one permit, so two are
        // enough wherever the test stops.
        releaseRead->release(2);
        f.loadPool.waitForDone();
    });
    QThread *readThread = nullptr;
    auto dependencies = f.dependencies();
    ShotCardMetadata exported;
    // The reader runs on the pool. readThread and exported are captured by reference and read by
    // the test only after the export has finished.
    dependencies.readMetadata = [&, releaseRead](const QByteArray &bytes) {
        readThread = QThread::currentThread();
        if (bytes == "first.jpg")
            releaseRead->acquire();
        return metadataNamed(bytes);
    };
    dependencies.exportShotCard = [&](const QImage &, const ShotCardMetadata &metadata, const ShotCardConfiguration &,
                                      const std::optional<QByteArray> &, const QByteArray &,
                                      const std::optional<ExportGainMap> &) {
        exported = metadata;
        return writerAnswer(f.exportResult);
    };
    ShotCardViewModel model(f.services.get(), dependencies);
    SignalCount finished(&model, &ShotCardViewModel::exportFinished);

    model.setPhoto(fakePhoto(30, "first.jpg"));
    EXPECT_TRUE(model.hasPhoto());
    EXPECT_TRUE(model.isReadingMetadata());
    model.share(); // waits for the metadata
    // The share is remembered but the export has not begun: it starts only when the metadata is
    // there.
    EXPECT_FALSE(model.exportFlow()->isExporting());
    releaseRead->release();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_NE(readThread, QThread::currentThread());
    // The exporter got this photo's metadata, which shows that the share did wait. An early export
    // would have carried an empty model name.
    EXPECT_EQ(exported.model, "first.jpg");
    EXPECT_FALSE(model.isReadingMetadata());
    EXPECT_EQ(model.metadata().model, "first.jpg");

    // A newer photo replaces one whose metadata is still being read; the older read is dropped.
    model.setPhoto(fakePhoto(31, "first.jpg"));
    model.setPhoto(fakePhoto(32, "second.jpg"));
    // The read for first.jpg is still blocked on the semaphore, so this can only be fulfilled by
    // the read for second.jpg on the pool's other thread.
    ASSERT_TRUE(waitUntil([&] { return !model.isReadingMetadata(); }));
    letGo.dismiss();
    releaseRead->release();
    f.loadPool.waitForDone();
    // Delivers whatever the released older read sent. The checks after it show that neither the
    // photo nor the metadata went back to first.jpg.
    QCoreApplication::processEvents();
    EXPECT_EQ(model.exportFlow()->photo().width(), 32);
    EXPECT_EQ(model.metadata().model, "second.jpg");
    EXPECT_FALSE(model.isReadingMetadata());
}

TEST(ShotCardViewModel, ShareExportsLogsAndOpensTheSheet)
{
    test::ScopedRecordingAnalytics analytics;
    Fixture f;
    ShotCardViewModel model(f.services.get(), f.dependencies());
    model.share(); // no photo: nothing happens
    EXPECT_EQ(f.exportCalls, 0);

    decodeNamedPhotos(model);
    ASSERT_TRUE(open(model, "photo.jpg"));
    ASSERT_TRUE(waitUntil([&] { return model.hasPhoto() && !model.isReadingMetadata(); }));
    std::vector<std::pair<QString, QString>> review;
    QObject::connect(&model, &ShotCardViewModel::reviewRequested,
                     [&](const QString &feature, const QString &trigger) { review.emplace_back(feature, trigger); });
    // The export is running as soon as share() returns, so a save right after it meets a busy
    // flow. The single exporter call counted below shows that the save was neither run nor queued.
    ASSERT_TRUE(test::exportAndWait(model, [&] {
        model.share();
        EXPECT_TRUE(model.exportFlow()->isExporting());
        model.save(); // ignored while the share runs
    }));
    EXPECT_FALSE(model.exportFlow()->isExporting());
    EXPECT_EQ(f.exportCalls, 1);
    EXPECT_NE(f.exportThread, QThread::currentThread());
    EXPECT_EQ(f.exportedSource, QByteArray("photo.jpg"));
    EXPECT_EQ(f.exportedProfile, QByteArray("profile of photo.jpg"));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "share");
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::feature_name), "shotcard");
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::share_type), "instagram");
    EXPECT_EQ(model.exportFlow()->shareItems(), f.exportResult);
    EXPECT_TRUE(model.exportFlow()->showShareSheet());
    // A share asks for a review only when the sheet is closed, not when it opens.
    EXPECT_TRUE(review.empty());

    model.exportFlow()->dismissShareSheet();
    EXPECT_TRUE(model.exportFlow()->shareItems().isEmpty());
    EXPECT_FALSE(model.exportFlow()->showShareSheet());
    ASSERT_EQ(review.size(), 1u);
    // The review request spells the feature "shotCard" while the analytics event above uses
    // "shotcard". The two texts are separate and both are fixed by this test.
    EXPECT_EQ(review[0].first, "shotCard");
    EXPECT_EQ(review[0].second, "share");

    // With no files the fake exporter answers with a failure. The share then shows a message and
    // logs nothing, so the event count stays at 1.
    f.exportResult.clear();
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.share(); }));
    EXPECT_EQ(model.exportFlow()->toastMessage(), "Unable to share");
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST(ShotCardViewModel, SaveReportsTheLibraryOutcome)
{
    test::ScopedRecordingAnalytics analytics;
    Fixture f;
    ShotCardViewModel model(f.services.get(), f.dependencies());
    decodeNamedPhotos(model);
    ASSERT_TRUE(open(model, "photo.jpg"));
    ASSERT_TRUE(waitUntil([&] { return model.hasPhoto() && !model.isReadingMetadata(); }));
    std::vector<std::pair<QString, QString>> review;
    QObject::connect(&model, &ShotCardViewModel::reviewRequested,
                     [&](const QString &feature, const QString &trigger) { review.emplace_back(feature, trigger); });

    ASSERT_TRUE(test::exportAndWait(model, [&] { model.save(); }));
    EXPECT_EQ(f.savedFiles, f.exportResult);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "save");
    EXPECT_EQ(test::parameterText(analytics->events[0].parameters, AppParameterKey::share_type), "camera_roll");
    // The files are with the library but it has not answered. The event is already logged, while
    // the message and the review request wait for the answer.
    EXPECT_TRUE(model.exportFlow()->toastMessage().isEmpty());
    f.saveCompletion(true);
    EXPECT_EQ(model.exportFlow()->toastMessage(), "Saved to Photos");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0].second, "save");

    // Cleared so that the next message is known to come from the next save.
    model.exportFlow()->setToastMessage({});
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.save(); }));
    f.saveCompletion(false);
    EXPECT_EQ(model.exportFlow()->toastMessage(), "Unable to save");
    // The library refused the files, so no second review is requested.
    EXPECT_EQ(review.size(), 1u);

    model.exportFlow()->setToastMessage({});
    f.exportResult.clear();
    // Still holds the files of the earlier saves. Once emptied, it shows whether the library is
    // called at all after a failed export, and it must not be.
    f.savedFiles.clear();
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.save(); }));
    EXPECT_EQ(model.exportFlow()->toastMessage(), "Unable to save");
    EXPECT_TRUE(f.savedFiles.isEmpty());
}

TEST(ShotCardViewModel, APhotoOfOnePixelCannotBeExported)
{
    Fixture f;
    auto dependencies = f.dependencies();
    // With no exporter given, the model falls back to its own, so this test runs the actual
    // rendering on a 1 by 1 image.
    dependencies.exportShotCard = nullptr; // the real renderer
    ShotCardViewModel model(f.services.get(), dependencies);
    Photo dot;
    dot.image = QImage(1, 1, QImage::Format_RGB32);
    model.setPhoto(dot);
    ASSERT_TRUE(waitUntil([&] { return model.hasPhoto() && !model.isReadingMetadata(); }));
    // The export has to finish even though there is no card to share: the failure ends in a
    // message and the sheet stays closed.
    ASSERT_TRUE(test::exportAndWait(model, [&] { model.share(); }));
    EXPECT_EQ(model.exportFlow()->toastMessage(), "Unable to share");
    EXPECT_FALSE(model.exportFlow()->showShareSheet());
}

} // namespace
} // namespace vistrel
