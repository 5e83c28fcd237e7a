/*
 * Drives the panorama tool's view model against a fake writer and photo library, and checks the
 * slides, the reports, the log lines, the review requests and the stored options. An export cuts
 * the visible part of the photo into slides side by side on a pool thread and delivers through
 * exportFinished, after which the fake's records may be read. From there a save depends on the
 * library's answer, which the test gives by hand, and a share on its sheet being closed. Log
 * messages are caught by a handler that stands for the length of each test.
 */
#include "app/tools/FakeExportTarget.h"
#include "app/TestServices.h"
#include "app/tools/panorama/PanoramaViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "support/RecordingAnalytics.h"

#include <QThreadPool>

#include <QtGlobal>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using test::parameterText;

// Global because qInstallMessageHandler takes a plain function, which cannot carry a pointer to
// the fixture. The constructor empties it, so no test sees the lines of another.
QStringList capturedLog;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message) { capturedLog.append(message); }

// The constructor's body runs after the members are built and the destructor's body before they
// go, so messages from building or destroying the model are not caught.
struct PanoramaViewModelTest : ::testing::Test {
    PanoramaViewModelTest()
    {
        capturedLog.clear();
        previousHandler = qInstallMessageHandler(captureMessage);
    }
    // Without this the handler would stay installed for whatever test runs next in the process.
    ~PanoramaViewModelTest() override { qInstallMessageHandler(previousHandler); }

    QtMessageHandler previousHandler = nullptr;
    test::ScopedRecordingAnalytics analytics;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    test::FakeExportTarget exports;
    QThreadPool pool; // outlives the model, and is done before the fake target goes
    // The target refers to exports by address, so exports is declared first and outlives the
    // services.
    std::unique_ptr<AppServices> services = test::appServices(store, exports.target());
    std::unique_ptr<PanoramaViewModel> model = std::make_unique<PanoramaViewModel>(services.get(), &pool);

    // Comes back after the delivery, successful or not. A time-out ends only this helper, and the
    // calling test goes on.
    void share(const QImage &image, const ViewportPlacement &placement)
    {
        ASSERT_TRUE(test::exportAndWait(*model, [&] { model->share(image, placement); }));
    }
    void save(const QImage &image, const ViewportPlacement &placement)
    {
        ASSERT_TRUE(test::exportAndWait(*model, [&] { model->save(image, placement); }));
    }

    // Keeps the order of reporting, which the tests compare: the failed step comes before the
    // export it spoiled.
    std::vector<std::int64_t> errorCodes() const
    {
        std::vector<std::int64_t> codes;
        for (const auto &error : analytics->errors())
            codes.push_back(std::get<std::int64_t>(error.parameters.at(AppParameterKey::error_code)));
        return codes;
    }
};

TEST_F(PanoramaViewModelTest, ShareWritesTheSlidesLeftToRight)
{
    const QImage photo = test::patternedPhoto(4000, 3000);
    model->setPartCount(PanoramaPartCount::three);
    model->setAspectRatio(PanoramaAspectRatio::r4x5);
    // Three slides of 4:5 side by side are 3 * 0.8 = 2.4 times as wide as high, the shape of the
    // 360 x 150 window below.
    EXPECT_DOUBLE_EQ(model->canvasAspect(), 2.4);
    share(photo, {{360, 150}, 1, {}});

    ASSERT_EQ(analytics->events.size(), 1u);
    const auto &event = analytics->events[0];
    EXPECT_EQ(event.name, "share");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::feature_name), "panorama");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::share_type), "instagram");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::panorama_parts), "3");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::panorama_ratio), "4:5");

    ASSERT_EQ(exports.writes.size(), 1u);
    EXPECT_EQ(exports.writes[0].featureName, "panorama");
    const QList<QImage> &slides = exports.writes[0].images;
    ASSERT_EQ(slides.size(), 3);
    // All 4000 columns show at scale 0.09, and 150 / 0.09 = 1666 rows from (3000 - 1666.7) / 2 =
    // 666. A slide is 4000 / 3 = 1333 wide, rounded down, so they start at 0, 1333 and 2666 and
    // the last column of the photo is left out.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(slides[i] == photo.copy(1333 * i, 666, 1333, 1666)) << i;
    EXPECT_EQ(model->exportFlow()->shareItems().size(), 3);
    EXPECT_TRUE(model->exportFlow()->showShareSheet());
    EXPECT_TRUE(analytics->errors().empty());
}

TEST_F(PanoramaViewModelTest, TooSmallCropIsReportedBeforeTheMissingSlides)
{
    // One row of pixels is too little to cut slides from, so the crop step fails before anything
    // is written.
    save(test::patternedPhoto(4000, 1), {{360, 150}, 1, {}});
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{92006, 92002}));
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to save");
    EXPECT_TRUE(exports.writes.empty());
    EXPECT_EQ(parameterText(analytics->errors()[1].parameters, AppParameterKey::error),
              "Unable to generate panorama slices.");
    // The line carries the defaults, two parts of 16:9, with the ratio at full double precision.
    EXPECT_TRUE(
        capturedLog.contains("Export failed: unable to generate panorama slices. parts=2, ratio=1.7777777777777777"))
        << capturedLog.join('\n').toStdString();
}

TEST_F(PanoramaViewModelTest, NothingWrittenAndLibraryFailure)
{
    const QImage photo = test::patternedPhoto(800, 300);
    // Both of the default two slides are lost, so there is nothing to share.
    exports.filesLost = 2;
    share(photo, {{400, 112.5}, 1, {}});
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{92003}));
    EXPECT_EQ(parameterText(analytics->errors()[0].parameters, AppParameterKey::error_domain), "panorama_file_write");
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to share");
    EXPECT_FALSE(model->exportFlow()->showShareSheet());

    exports.filesLost = 0;
    // Two 16:9 slides are 32:9 together, and 400 * 9 / 32 = 112.5 gives the window that shape.
    save(photo, {{400, 112.5}, 1, {}});
    exports.libraryCompletion(false);
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{92003, 92001}));
    EXPECT_EQ(parameterText(analytics->errors()[1].parameters, AppParameterKey::error),
              "Photo library write unsuccessful. urlCount=2.");
    EXPECT_TRUE(capturedLog.contains("Save export failed: photo library write unsuccessful. urlCount=2, parts=2"));
    // The fake still holds the completion, so the same save can be answered a second time, now
    // with success, and the toast follows the later answer.
    exports.libraryCompletion(true);
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Saved to Photos");
}

TEST_F(PanoramaViewModelTest, OneExportAtATimeAndReviewsForTheLibraryAndTheClosedSheet)
{
    std::vector<std::pair<QString, QString>> reviews;
    QObject::connect(model.get(), &PanoramaViewModel::reviewRequested,
                     [&](const QString &feature, const QString &trigger) { reviews.emplace_back(feature, trigger); });
    const QImage photo = test::patternedPhoto(800, 300);
    const ViewportPlacement window{{400, 112.5}, 1, {}};

    // Both calls are made before the event loop runs again, so the share is bound to meet a save
    // that has not delivered yet.
    ASSERT_TRUE(test::exportAndWait(*model, [&] {
        model->save(photo, window);
        EXPECT_TRUE(model->exportFlow()->isExporting());
        model->share(photo, window); // ignored while the save runs
    }));
    EXPECT_FALSE(model->exportFlow()->isExporting());
    ASSERT_EQ(exports.writes.size(), 1u);
    EXPECT_NE(exports.writes[0].thread, QThread::currentThread());
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"save"});
    // The request came with the delivery: the library has not answered at this point.
    EXPECT_EQ(reviews, (std::vector<std::pair<QString, QString>>{{"panorama", "save"}}));

    share(photo, window);
    // The share has delivered but its sheet is still open, so no request is added yet.
    EXPECT_EQ(reviews.size(), 1u);
    model->exportFlow()->dismissShareSheet();
    EXPECT_TRUE(model->exportFlow()->shareItems().isEmpty());
    EXPECT_FALSE(model->exportFlow()->showShareSheet());
    EXPECT_EQ(reviews, (std::vector<std::pair<QString, QString>>{{"panorama", "save"}, {"panorama", "share"}}));
}

TEST_F(PanoramaViewModelTest, OptionsAreStoredAndBadValuesLoadAsDefaults)
{
    model->setPartCountValue(10);
    model->setAspectRatioRawValue(QStringLiteral("r3x4"));
    model->setPartCountValue(11); // ignored
    // The keys start with vistrel.swipeable, although events and files say panorama. Choices
    // already stored would not be found under another prefix.
    EXPECT_EQ(store->data("vistrel.swipeable.partCount"), "10");
    PanoramaViewModel reopened(services.get());
    EXPECT_EQ(reopened.partCount(), PanoramaPartCount::ten);
    EXPECT_EQ(reopened.aspectRatio(), PanoramaAspectRatio::r3x4);
    EXPECT_EQ(reopened.aspectRatioLabel(), "3:4");

    // A count of 11 is refused by the loader as by the setter above, but here the default of two
    // takes its place.
    store->setData("vistrel.swipeable.partCount", "11");
    store->setData("vistrel.swipeable.aspectRatio", "\"16:9\"");
    PanoramaViewModel defaults(services.get());
    EXPECT_EQ(defaults.partCount(), PanoramaPartCount::two);
    EXPECT_EQ(defaults.aspectRatio(), PanoramaAspectRatio::r16x9);
}

} // namespace
} // namespace vistrel
