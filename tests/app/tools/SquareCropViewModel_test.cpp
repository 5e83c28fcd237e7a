/*
 * Drives the square tool's view model against a fake writer and photo library, and checks the
 * composed picture, its border colour, the reports and the stored options. An export crops the
 * photo to the chosen ratio on a pool thread, sets it between two bands on a square and hands that
 * one image to the writer; the results may be read after exportFinished. The library's answer is
 * given by the test, at once, twice or after the model is gone. Colours picked by hand also feed a
 * stored list of recent ones, from which the quick swatches are built.
 */
#include "app/tools/FakeExportTarget.h"
#include "app/TestServices.h"
#include "app/tools/square/SquareCropViewModel.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "media/colour/ColorInSpace.h"
#include "support/IccProfiles.h"
#include "support/RecordingAnalytics.h"

#include <QThreadPool>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using test::parameterText;

// The order of the members matters: the model goes first of those it uses, then the services, then
// the pool, which waits for its worker, and only then the fake that the worker writes to.
struct SquareCropViewModelTest : ::testing::Test {
    test::ScopedRecordingAnalytics analytics;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    test::FakeExportTarget exports;
    QThreadPool pool; // outlives the model, and is done before the fake target goes
    std::unique_ptr<AppServices> services = test::appServices(store, exports.target());
    std::unique_ptr<SquareCropViewModel> model = std::make_unique<SquareCropViewModel>(services.get(), &pool);

    // Waits for the delivery of a failed export just as for a good one, so a test can check errors
    // right after the call.
    void share(const QImage &image, const ViewportPlacement &placement)
    {
        ASSERT_TRUE(test::exportAndWait(*model, [&] { model->share(image, placement); }));
    }
    void save(const QImage &image, const ViewportPlacement &placement)
    {
        ASSERT_TRUE(test::exportAndWait(*model, [&] { model->save(image, placement); }));
    }

    // A code is expected in each error event as a 64-bit integer; one that is missing or of
    // another type throws here.
    std::vector<std::int64_t> errorCodes() const
    {
        std::vector<std::int64_t> codes;
        for (const auto &error : analytics->errors())
            codes.push_back(std::get<std::int64_t>(error.parameters.at(AppParameterKey::error_code)));
        return codes;
    }
};

TEST_F(SquareCropViewModelTest, DefaultsAreFourByThreeHorizontalWhite)
{
    EXPECT_EQ(model->aspectRatio(), SquareAspectRatio::r4x3);
    EXPECT_EQ(model->borderDirection(), SquareBorderDirection::horizontal);
    EXPECT_EQ(model->borderColor(), SquareBorderColor::white());
    EXPECT_EQ(model->quickBorderColorValues(), (QList<QColor>{Qt::white, Qt::black}));
    EXPECT_EQ(model->canvasAspect(), 4.0 / 3);
}

TEST_F(SquareCropViewModelTest, ShareComposesTheSquareOfTheWorkedExample)
{
    model->setAspectRatio(SquareAspectRatio::r16x9);
    model->setBorderDirection(SquareBorderDirection::vertical);
    // The vertical direction turns 16:9 on its side, 9 / 16 = 0.5625, and puts the bands to the
    // left and right.
    EXPECT_EQ(model->canvasAspect(), 0.5625);
    // The photo fills the window at 400 / 3000, so all 3000 rows show and 225 * 3000 / 400 =
    // 1687.5 columns. The longer side, 3000, becomes the side of the square.
    share(test::patternedPhoto(4000, 3000), {{225, 400}, 1, {}});

    const auto &event = analytics->events.at(0);
    EXPECT_EQ(event.name, "share");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::feature_name), "square");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::share_type), "instagram");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::square_aspect_ratio), "16:9");
    EXPECT_EQ(parameterText(event.parameters, AppParameterKey::square_border_direction), "vertical");

    ASSERT_EQ(exports.writes.size(), 1u);
    EXPECT_EQ(exports.writes[0].featureName, "square");
    ASSERT_EQ(exports.writes[0].images.size(), 1);
    const QImage &square = exports.writes[0].images[0];
    EXPECT_EQ(square.size(), QSize(3000, 3000));
    // Each band is (3000 - 1687.5) / 2 = 656.25 wide, so the picture runs from 656.25 to 2343.75.
    // Columns 655 and 2344 are the nearest that lie wholly within a band.
    EXPECT_EQ(square.pixel(655, 1500), qRgb(255, 255, 255)); // the left band
    EXPECT_NE(square.pixel(700, 1500), qRgb(255, 255, 255));
    EXPECT_EQ(square.pixel(2344, 1500), qRgb(255, 255, 255)); // the right band
    EXPECT_EQ(model->exportFlow()->shareItems().size(), 1);
    EXPECT_TRUE(model->exportFlow()->showShareSheet());
}

// A photo whose profile only Little CMS reads: the band's colour is placed in that profile, and the
// writer is handed the profile for the file.
TEST_F(SquareCropViewModelTest, TheBandIsPlacedInThePhotosOwnProfile)
{
    Photo photo;
    photo.image = test::patternedPhoto(400, 300);
    photo.iccProfile = test::lutBasedRgbProfile();
    model->setPhoto(photo);
    const SquareBorderColor green{0.2, 0.67, 0.33, 1};
    model->setBorderColor(green);
    // exportPhoto takes the photo from the model, profile included, whereas share is given a bare
    // image.
    ASSERT_TRUE(
        test::exportAndWait(*model, [&] { model->exportPhoto(ToolViewModel::Share, QSizeF(400, 300), 1, QSizeF()); }));

    ASSERT_EQ(exports.writes.size(), 1u);
    EXPECT_EQ(exports.writes[0].iccProfile, photo.iccProfile);
    const QRgb chosen = QColor::fromRgbF(0.2f, 0.67f, 0.33f).rgb();
    const QRgb placed = srgbColorIn(photo.iccProfile, QColor::fromRgbF(0.2f, 0.67f, 0.33f)).rgb();
    // If the profile left this green unchanged, the check below would pass without any conversion,
    // so the test stops here.
    ASSERT_NE(placed, chosen);
    // The default 4:3 crop fills 300 of the 400 rows, which leaves bands of 50 above and below;
    // row 10 is inside the upper one.
    EXPECT_EQ(exports.writes[0].images[0].pixel(200, 10), placed); // the top band
}

TEST_F(SquareCropViewModelTest, CropFailureIsReportedBeforeTheMissingImage)
{
    // At zoom 4 the window covers only a quarter of the single pixel each way, which comes to an
    // empty rectangle.
    share(test::patternedPhoto(1, 1), {{100, 100}, 4, {}});
    // The crop reports first, with its rectangle, and then the export reports that it has no
    // image.
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{93003, 93005}));
    EXPECT_EQ(parameterText(analytics->errors()[0].parameters, AppParameterKey::error),
              "Crop operation failed for rect: (0.0, 0.0, 0.0, 0.0).");
    EXPECT_EQ(parameterText(analytics->errors()[1].parameters, AppParameterKey::error),
              "Unable to generate square output image.");
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to share");
    EXPECT_TRUE(exports.writes.empty());
}

TEST_F(SquareCropViewModelTest, SaveFailuresAndSuccess)
{
    const QImage photo = test::patternedPhoto(400, 300);
    // There is just one file to write, so losing one loses the whole export, and the library is
    // not asked.
    exports.filesLost = 1;
    save(photo, {{400, 300}, 1, {}});
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{93006}));
    EXPECT_EQ(parameterText(analytics->errors()[0].parameters, AppParameterKey::error_domain), "square_file_write");
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Unable to save");

    exports.filesLost = 0;
    save(photo, {{400, 300}, 1, {}});
    // The file was written this time, so the error belongs to the library: another code and
    // another domain than above.
    exports.libraryCompletion(false);
    EXPECT_EQ(errorCodes(), (std::vector<std::int64_t>{93006, 93004}));
    EXPECT_EQ(parameterText(analytics->errors()[1].parameters, AppParameterKey::error_domain), "square_photo_save");
    EXPECT_EQ(parameterText(analytics->errors()[1].parameters, AppParameterKey::error),
              "Photo library write unsuccessful. urlCount=1.");

    save(photo, {{400, 300}, 1, {}});
    auto completion = exports.libraryCompletion;
    completion(true);
    EXPECT_EQ(model->exportFlow()->toastMessage(), "Saved to Photos");
    model.reset();
    // Answered once more with the model gone: no third error may be added and nothing of the model
    // may be touched.
    completion(false);
    EXPECT_EQ(errorCodes().size(), 2u);
}

TEST_F(SquareCropViewModelTest, TheExportKeepsTheColourOfTheCallAndReviewsFollowTheLibraryAndTheSheet)
{
    std::vector<std::pair<QString, QString>> reviews;
    QObject::connect(model.get(), &SquareCropViewModel::reviewRequested,
                     [&](const QString &feature, const QString &trigger) { reviews.emplace_back(feature, trigger); });
    const QImage photo = test::patternedPhoto(400, 300);
    const ViewportPlacement window{{400, 300}, 1, {}};

    ASSERT_TRUE(test::exportAndWait(*model, [&] {
        model->share(photo, window);
        // The colour is taken when share is called. If the worker read it from the model, the band
        // could come out black.
        model->setBorderColor(SquareBorderColor::black()); // while the worker composes
        model->save(photo, window);                        // ignored while the share runs
    }));
    ASSERT_EQ(exports.writes.size(), 1u);
    EXPECT_NE(exports.writes[0].thread, QThread::currentThread());
    EXPECT_EQ(exports.writes[0].images[0].pixel(200, 10), qRgb(255, 255, 255)); // the white band of the call
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"share"});
    EXPECT_TRUE(model->exportFlow()->showShareSheet());
    // A share asks for a review only when its sheet closes, not on delivery.
    EXPECT_TRUE(reviews.empty());
    model->exportFlow()->dismissShareSheet();
    EXPECT_TRUE(model->exportFlow()->shareItems().isEmpty());
    EXPECT_FALSE(model->exportFlow()->showShareSheet());
    EXPECT_EQ(reviews, (std::vector<std::pair<QString, QString>>{{"square", "share"}}));

    save(photo, window);
    // The black set during the share was not lost; it applies from the next export on.
    EXPECT_EQ(exports.writes[1].images[0].pixel(200, 10), qRgb(0, 0, 0));
    // The save's request comes with its delivery, before the library has answered.
    EXPECT_EQ(reviews, (std::vector<std::pair<QString, QString>>{{"square", "share"}, {"square", "save"}}));
}

TEST_F(SquareCropViewModelTest, CustomColoursBecomeQuickColoursButSwatchesDoNot)
{
    // A colour picked by hand becomes the border colour and also joins the recent ones, which show
    // as swatches after the fixed white and black.
    model->pickCustomBorderColor(QColor(255, 0, 0));
    EXPECT_EQ(model->borderColor(), (SquareBorderColor{1, 0, 0, 1}));
    EXPECT_EQ(model->quickBorderColorValues(), (QList<QColor>{Qt::white, Qt::black, QColor(255, 0, 0)}));
    EXPECT_EQ(store->data("vistrel.squareCrop.borderColor"), R"({"red":1,"green":0,"blue":0,"alpha":1})");

    model->setBorderColorValue(Qt::black); // a quick swatch
    EXPECT_EQ(model->borderColor(), SquareBorderColor::black());
    // Choosing a swatch changes only the border colour, so the list still holds just the red.
    EXPECT_EQ(model->storage().recentBorderColors.value().size(), 1u);

    model->pickCustomBorderColor(Qt::white); // recorded, but never a third swatch
    EXPECT_EQ(model->storage().recentBorderColors.value().size(), 2u);
    // The recent list now has white and red, but white is already a fixed swatch, so the row stays
    // at white, black and red.
    EXPECT_EQ(model->quickBorderColorValues().size(), 3);
}

TEST_F(SquareCropViewModelTest, StoredOptionsAndColoursAreReadAtCreation)
{
    // The fixture's model read its options when it was built, so the values stored here show up
    // only in a model created afterwards.
    store->setData("vistrel.squareCrop.aspectRatio", "\"r16x9\"");
    store->setData("vistrel.squareCrop.borderDirection", "\"vertical\"");
    store->setData("vistrel.squareCrop.borderColor", R"({"red":0,"green":0.5,"blue":1,"alpha":1})");
    store->setData(
        "vistrel.squareCrop.recentBorderColors",
        R"([{"red":1,"green":1,"blue":1,"alpha":1},{"red":1,"green":0,"blue":0,"alpha":1},{"red":0,"green":0,"blue":0,"alpha":1}])");
    SquareCropViewModel reopened(services.get());
    EXPECT_EQ(reopened.aspectRatioLabel(), "16:9");
    EXPECT_EQ(reopened.borderDirectionRawValue(), "vertical");
    // The current colour is stored apart from the recent ones, so this blue does not turn up among
    // the swatches below.
    EXPECT_EQ(reopened.borderColor(), (SquareBorderColor{0, 0.5, 1, 1}));
    // White and black come first whatever the stored order. Of the stored white, red and black
    // only red is new, which makes three swatches and not five.
    EXPECT_EQ(reopened.quickBorderColors(),
              (std::vector<SquareBorderColor>{SquareBorderColor::white(), SquareBorderColor::black(), {1, 0, 0, 1}}));
}

} // namespace
} // namespace vistrel
