/*
 * Checks how a wide window over a photo is cut into side-by-side slides, and how the slide count
 * and ratio are stored. The expected rectangles fix the flooring of positions and sizes, including
 * the pixels this leaves over at the right. Slides too narrow to keep are dropped without a
 * failure, while a bad window, a pan off the photo or a tiny crop gives a failure with a panorama
 * code.
 */
#include "core/storage/MemoryPreferenceStore.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "core/tools/panorama/PanoramaSlicePlan.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Labels and ratios are matched by position, so the declaration order is tested too. The canvas is
// the slide's ratio times the count; 0.8 x 3 gives 2.4000000000000004 in doubles, hence the odd
// literal.
TEST(PanoramaOptions, RatiosLabelsAndOrder)
{
    const auto cases = allCases<PanoramaAspectRatio>();
    ASSERT_EQ(cases.size(), 9u);
    const char *labels[] = {"16:9", "5:3", "3:2", "7:5", "4:3", "5:4", "1:1", "4:5", "3:4"};
    const double ratios[] = {16.0 / 9, 5.0 / 3, 1.5, 1.4, 4.0 / 3, 1.25, 1.0, 0.8, 0.75};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(label(cases[i]), labels[i]);
        EXPECT_EQ(ratio(cases[i]), ratios[i]);
    }
    EXPECT_EQ(rawValue(PanoramaAspectRatio::r4x5), "r4x5");
    EXPECT_EQ(canvasAspectRatio(PanoramaAspectRatio::r16x9, PanoramaPartCount::ten), 16.0 / 9 * 10);
    EXPECT_EQ(canvasAspectRatio(PanoramaAspectRatio::r4x5, PanoramaPartCount::three), 2.4000000000000004);
    EXPECT_EQ(allPanoramaPartCounts.size(), 9u);
    EXPECT_EQ(rawValue(allPanoramaPartCounts.back()), 10);
}

// The count is stored as a bare number and the ratio as a quoted name.
TEST(PanoramaDefaultsStorage, StoresIntegerCountsAndRejectsOthers)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    {
        PanoramaDefaultsStorage storage(store);
        EXPECT_EQ(storage.partCount.value(), PanoramaPartCount::two);
        EXPECT_EQ(storage.aspectRatio.value(), PanoramaAspectRatio::r16x9);
        storage.partCount.set(PanoramaPartCount::seven);
        storage.aspectRatio.set(PanoramaAspectRatio::r3x4);
    }
    EXPECT_EQ(store->data("vistrel.swipeable.partCount"), "7");
    EXPECT_EQ(store->data("vistrel.swipeable.aspectRatio"), "\"r3x4\"");
    EXPECT_EQ(PanoramaDefaultsStorage(store).partCount.value(), PanoramaPartCount::seven);

    // The values 11 and 1 lie just outside the range of two to ten. The others are a fraction, a
    // string and a number far too large for an integer; each loads as the default of two.
    for (const char *stored : {"11", "1", "0", "-3", "2.5", "\"three\"", "1e300"}) {
        store->setData("vistrel.swipeable.partCount", stored);
        EXPECT_EQ(PanoramaDefaultsStorage(store).partCount.value(), PanoramaPartCount::two) << stored;
    }
    store->setData("vistrel.swipeable.aspectRatio", "\"r2x1\"");
    EXPECT_EQ(PanoramaDefaultsStorage(store).aspectRatio.value(), PanoramaAspectRatio::r16x9);
}

// The window shows 4000 x 1666.67 pixels from y = 666.67. Each slide is 4000 / 3 floored to 1333,
// so the last one ends at 3999 and one column of the photo is left out.
TEST(PanoramaSlicePlan, ThreeSlidesOfFourByFive)
{
    const auto plan = planPanoramaSlices({4000, 3000}, {{360, 150}, 1, {}}, PanoramaPartCount::three);
    ASSERT_FALSE(plan.failure);
    ASSERT_EQ(plan.slides.size(), 3u);
    EXPECT_EQ(plan.slides[0], (Rect{0, 666, 1333, 1666}));
    EXPECT_EQ(plan.slides[1], (Rect{1333, 666, 1333, 1666}));
    EXPECT_EQ(plan.slides[2], (Rect{2666, 666, 1333, 1666}));
}

// Here 4000 / 4 divides evenly, so each slide must start where the one before it ended and the
// last must reach the photo's edge.
TEST(PanoramaSlicePlan, EvenWidthCoversEveryColumn)
{
    const auto plan = planPanoramaSlices({4000, 3000}, {{400, 150}, 1, {}}, PanoramaPartCount::four);
    ASSERT_EQ(plan.slides.size(), 4u);
    double x = 0;
    for (const Rect &slide : plan.slides) {
        EXPECT_EQ(slide.x, x);
        EXPECT_EQ(slide.width, 1000);
        x += slide.width;
    }
    EXPECT_EQ(x, 4000);
}

TEST(PanoramaSlicePlan, SlicesOfAPixelOrLessAreDropped)
{
    // A 25-pixel strip in ten slides: 2.5 pixels each, floored to 2; none is dropped. With a
    // 15-pixel strip each slide is 1.5 wide, floored to 1: all are dropped.
    EXPECT_EQ(planPanoramaSlices({25, 3000}, {{100, 100}, 1, {}}, PanoramaPartCount::ten).slides.size(), 10u);
    const auto plan = planPanoramaSlices({15, 3000}, {{100, 100}, 1, {}}, PanoramaPartCount::ten);
    // Losing all slides is not reported as a failure, so a caller has to check for an empty list
    // itself.
    EXPECT_FALSE(plan.failure);
    EXPECT_TRUE(plan.slides.empty());
}

TEST(PanoramaSlicePlan, FailuresCarryThePanoramaCodes)
{
    const auto invalid = planPanoramaSlices({4000, 3000}, {{360, 0}, 1, {}}, PanoramaPartCount::three);
    EXPECT_EQ(invalid.failure->code, 92004);
    EXPECT_EQ(invalid.failure->domain, "panorama_export_validation");
    // At this window size one point covers 4000 / 360 = 11.1 pixels, so a pan of 900 points moves
    // the window some 10000 pixels, well past the photo.
    EXPECT_EQ(planPanoramaSlices({4000, 3000}, {{360, 150}, 1, {0, 900}}, PanoramaPartCount::three).failure->code,
              92005);
    // A one-pixel-high photo: the crop floors to 1 pixel high.
    const auto tooSmall = planPanoramaSlices({4000, 1}, {{360, 150}, 1, {}}, PanoramaPartCount::three);
    // The photo's height fills the window, so the crop is 360 / 150 = 2.4 pixels wide and is
    // floored to 2. The message shows the floored size.
    ASSERT_TRUE(tooSmall.failure);
    EXPECT_EQ(tooSmall.failure->code, 92006);
    EXPECT_EQ(tooSmall.failure->message, "Computed crop rect too small: 2.0x1.0.");
    EXPECT_EQ(tooSmall.failure->diagnostic, "Export failed: computed crop rect too small (2.0x1.0).");
}

} // namespace
} // namespace vistrel
