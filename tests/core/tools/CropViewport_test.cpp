/*
 * Checks a zoomable, pannable photo behind a fixed crop window and the mapping from that view to
 * photo pixels. The photo is scaled to cover the window, multiplied by the zoom and shifted by an
 * offset from the centre. CropViewport holds committed base values and current ones: gestures work
 * from the base and commit when they end, while wheel and key steps commit at once. The mapping
 * turns the final placement into a crop rectangle or a described failure.
 */
#include "core/tools/viewport/CropMapping.h"
#include "core/tools/viewport/CropViewport.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Returns the crop, or an empty rectangle after recording a failure. EXPECT is used because the
// ASSERT macros cannot appear in a function that returns a value.
Rect mappedRect(const Size &photo, const ViewportPlacement &placement)
{
    const CropMapping mapping = visibleCropRect(photo, placement);
    EXPECT_TRUE(std::holds_alternative<Rect>(mapping));
    return std::holds_alternative<Rect>(mapping) ? std::get<Rect>(mapping) : Rect{};
}

CropMappingFailure mappingFailure(const Size &photo, const ViewportPlacement &placement)
{
    const CropMapping mapping = visibleCropRect(photo, placement);
    EXPECT_TRUE(std::holds_alternative<CropMappingFailure>(mapping));
    return std::holds_alternative<CropMappingFailure>(mapping)
               ? std::get<CropMappingFailure>(mapping)
               : CropMappingFailure{CropMappingFailure::Kind::invalidViewportSize, {}, {}};
}

TEST(AspectFill, CoversTheViewportKeepingProportions)
{
    // The larger of the two ratios wins: 300/3000 is 0.1 and 400/2000 is 0.2, so the photo becomes
    // 600x400 and overflows sideways.
    EXPECT_EQ(aspectFillSize({3000, 2000}, {300, 400}), (Size{600, 400}));
    EXPECT_EQ(aspectFillSize({2000, 3000}, {400, 300}), (Size{400, 600}));
    EXPECT_EQ(aspectFillSize({1000, 1000}, {500, 500}), (Size{500, 500}));
    EXPECT_EQ(aspectFillSize({0, 1000}, {500, 500}), (Size{0, 0}));
}

TEST(VisibleCropRect, WorkedExamplesOfAThreeRowGrid)
{
    // The covering size is 600x400, so 150 points are hidden on either side; at 5 pixels a point
    // the crop starts at 750.
    EXPECT_EQ(mappedRect({3000, 2000}, {{300, 400}, 1, {0, 0}}), (Rect{750, 0, 1500, 2000}));
    // At zoom 2 the photo is 1200x800 points and a point is 2.5 pixels. The hidden margins of 450
    // and 200 points become 1125 and 500 pixels.
    EXPECT_EQ(mappedRect({3000, 2000}, {{300, 400}, 2, {0, 0}}), (Rect{1125, 500, 750, 1000}));
}

TEST(VisibleCropRect, PanningMovesTheCropInPhotoPixels)
{
    // At zoom 1 the photo is 600 points wide in a 300-point window: one point is five pixels.
    EXPECT_EQ(mappedRect({3000, 2000}, {{300, 400}, 1, {150, 0}}), (Rect{0, 0, 1500, 2000}));
    // A negative offset moves the photo left, which brings its right end into the window and
    // raises the crop's x.
    EXPECT_EQ(mappedRect({3000, 2000}, {{300, 400}, 1, {-150, 0}}), (Rect{1500, 0, 1500, 2000}));
}

TEST(VisibleCropRect, UnmeasuredViewportFailsWithItsSize)
{
    const auto failure = mappingFailure({3000, 2000}, {{0, 400}, 1, {}});
    EXPECT_EQ(failure.kind, CropMappingFailure::Kind::invalidViewportSize);
    EXPECT_EQ(failure.message, "Invalid viewport size: 0.0x400.0.");
    EXPECT_EQ(failure.diagnostic, "Export failed: invalid viewport size (0.0x400.0).");
}

TEST(VisibleCropRect, PhotoOutsideTheWindowFails)
{
    // The photo's left edge lies at offset + (300 - 600) / 2. An offset of 1000 puts it at 850,
    // past the 300-point window; 449 puts it at 299, leaving one point in view.
    const auto failure = mappingFailure({3000, 2000}, {{300, 400}, 1, {1000, 0}});
    EXPECT_EQ(failure.kind, CropMappingFailure::Kind::notIntersecting);
    EXPECT_EQ(failure.message, "Rendered image does not intersect viewport.");
    EXPECT_EQ(
        failure.diagnostic,
        "Export failed: rendered image does not intersect viewport. rendered=(600.0, 400.0), offset=(1000.0, 0.0)");
    // A sliver one point wide is not enough either.
    EXPECT_EQ(mappingFailure({3000, 2000}, {{300, 400}, 1, {449, 0}}).kind, CropMappingFailure::Kind::notIntersecting);
}

// Starts from a 3000x2000 photo in a 300x400 window. At zoom 1 that leaves 150 points of pan to
// each side and none up or down, the limits many expected values rest on.
struct ViewportFixture : ::testing::Test {
    ViewportFixture()
    {
        viewport.resetTransform({3000, 2000});
        viewport.updateViewport({300, 400});
    }
    CropViewport viewport;
};

TEST_F(ViewportFixture, PinchStopsAtOneAndFour)
{
    viewport.pinchChanged(0.3);
    EXPECT_EQ(viewport.currentScale(), 1.0);
    viewport.pinchChanged(9);
    EXPECT_EQ(viewport.currentScale(), 4.0);
    viewport.pinchEnded();
    EXPECT_EQ(viewport.baseScale(), 4.0);
    // The factor multiplies the committed zoom, so 4 * 0.5 gives 2.
    viewport.pinchChanged(0.5); // relative to the pinch start
    EXPECT_EQ(viewport.currentScale(), 2.0);
}

TEST_F(ViewportFixture, WidePhotoPansOnlySidewaysAtZoomOne)
{
    viewport.dragChanged({1000, 80});
    EXPECT_EQ(viewport.currentOffset(), (Size{150, 0})); // (600 - 300) / 2
    viewport.dragEnded();
    viewport.dragChanged({-500, -80});
    // The drag adds to the committed 150 and reaches -350, which is clamped to -150. The base
    // stays at 150 until the drag ends.
    EXPECT_EQ(viewport.currentOffset(), (Size{-150, 0}));
    EXPECT_EQ(viewport.baseOffset(), (Size{150, 0}));
}

TEST_F(ViewportFixture, ZoomingOutPullsThePanBackInside)
{
    viewport.pinchChanged(2);
    viewport.pinchEnded();
    viewport.dragChanged({400, 150});
    viewport.dragEnded();
    // At zoom 2 the limits are (1200 - 300) / 2 = 450 and (800 - 400) / 2 = 200, so this pan fits.
    // Back at zoom 1 they shrink to 150 and 0.
    EXPECT_EQ(viewport.currentOffset(), (Size{400, 150}));
    viewport.pinchChanged(0.5);
    EXPECT_EQ(viewport.currentOffset(), (Size{150, 0}));
}

TEST_F(ViewportFixture, OptionChangeKeepsZoomAndReclamps)
{
    viewport.pinchChanged(2);
    viewport.pinchEnded();
    viewport.dragChanged({450, 0});
    viewport.dragEnded();
    // The window becomes a 2 x 3 grid: the zoomed photo is 1200 points wide in 450.
    viewport.updateViewport({450, 400});
    EXPECT_EQ(viewport.currentScale(), 2.0);
    // The limit is now (1200 - 450) / 2 = 375, down from 450. The clamped value is committed too,
    // so the next drag does not start outside the limits.
    EXPECT_EQ(viewport.currentOffset(), (Size{375, 0}));
    EXPECT_EQ(viewport.baseOffset(), viewport.currentOffset());
}

TEST_F(ViewportFixture, SameAspectCannotPanAtZoomOne)
{
    // The window has the photo's 3:2 shape, so the covering photo fits it exactly and nothing is
    // left to pan.
    viewport.updateViewport({300, 200});
    viewport.dragChanged({50, 50});
    EXPECT_EQ(viewport.currentOffset(), (Size{0, 0}));
}

TEST_F(ViewportFixture, NewPhotoResetsZoomAndPan)
{
    viewport.pinchChanged(3);
    viewport.pinchEnded();
    viewport.dragChanged({100, 100});
    viewport.dragEnded();
    viewport.resetTransform({1000, 1000});
    EXPECT_EQ(viewport.currentScale(), 1.0);
    // The base must be reset along with the current values, or the next pinch would multiply the
    // previous photo's zoom.
    EXPECT_EQ(viewport.baseScale(), 1.0);
    EXPECT_EQ(viewport.currentOffset(), (Size{}));
    EXPECT_EQ(viewport.baseOffset(), (Size{}));
}

// The photo point (in photo pixels) shown at a window point, by the mapping the exports use.
Point photoPointAt(const CropViewport &viewport, const Point &windowPoint)
{
    // Needs a photo to be set, since its size is dereferenced.
    const Size fill = aspectFillSize(*viewport.photoSize(), viewport.viewportSize());
    const double rw = fill.width * viewport.currentScale();
    const double rh = fill.height * viewport.currentScale();
    const double x0 = viewport.currentOffset().width + (viewport.viewportSize().width - rw) * 0.5;
    const double y0 = viewport.currentOffset().height + (viewport.viewportSize().height - rh) * 0.5;
    return {(windowPoint.x - x0) / rw * viewport.photoSize()->width,
            (windowPoint.y - y0) / rh * viewport.photoSize()->height};
}

TEST_F(ViewportFixture, WheelZoomKeepsThePointUnderThePointer)
{
    struct Step {
        double factor;
        Point anchor;
    };
    for (const Step step : {Step{2, {300, 400}}, Step{1.5, {40, 310}}, Step{0.8, {150, 200}}, Step{1.25, {299, 1}}}) {
        const Point before = photoPointAt(viewport, step.anchor);
        viewport.zoomAbout(step.factor, step.anchor);
        const Point after = photoPointAt(viewport, step.anchor);
        // Inside the pan limits the point stays exactly; near an edge the clamp may move it,
        // but never so that the window shows anything but photo.
        const Size limits = viewport.panLimits();
        // The comparison is strict because an offset exactly on the limit may have been put there
        // by the clamp.
        if (std::abs(viewport.currentOffset().width) < limits.width) {
            EXPECT_NEAR(after.x, before.x, 1e-6) << step.factor;
        }
        if (std::abs(viewport.currentOffset().height) < limits.height) {
            EXPECT_NEAR(after.y, before.y, 1e-6) << step.factor;
        }
        EXPECT_EQ(viewport.baseScale(), viewport.currentScale());
        EXPECT_EQ(viewport.baseOffset(), viewport.currentOffset());
    }
    // Zooming into the bottom-right corner from zoom 1 moves the photo up and left.
    viewport.resetTransform({3000, 2000});
    viewport.zoomAbout(2, {300, 400});
    // Under the pointer lies photo point (2250, 2000). At zoom 2 it is 900 points from the photo's
    // left edge, so that edge moves to 300 - 900 = -600. Centred it would be at -450, hence an
    // offset of -150; the same steps give -200 vertically.
    EXPECT_EQ(viewport.currentOffset(), (Size{-150, -200}));
    EXPECT_EQ(photoPointAt(viewport, {300, 400}), (Point{2250, 2000}));
}

TEST_F(ViewportFixture, WheelZoomStopsAtOneAndFourWithoutMovingThePan)
{
    viewport.zoomAbout(0.5, {10, 10});
    EXPECT_EQ(viewport.currentScale(), 1.0);
    EXPECT_EQ(viewport.currentOffset(), (Size{}));
    for (int step = 0; step < 10; ++step)
        viewport.zoomAbout(1.5, {150, 200});
    EXPECT_EQ(viewport.currentScale(), 4.0);
    const Size atLimit = viewport.currentOffset();
    // The zoom cannot grow past 4, so the pan must follow the zoom change that took effect and not
    // the requested 1.5. Otherwise this corner anchor would shift the photo.
    viewport.zoomAbout(1.5, {0, 0});
    EXPECT_EQ(viewport.currentOffset(), atLimit);
}

TEST_F(ViewportFixture, KeyPanStepsAreClampedAndCommitted)
{
    viewport.panBy({40, 40});
    EXPECT_EQ(viewport.currentOffset(), (Size{40, 0})); // no vertical room at zoom 1
    EXPECT_EQ(viewport.baseOffset(), (Size{40, 0}));
    for (int step = 0; step < 10; ++step)
        viewport.panBy({40, 0});
    // Ten steps of 40 stop at the limit and the excess is not stored, so the drag of -20 responds
    // at once and gives 130.
    EXPECT_EQ(viewport.currentOffset(), (Size{150, 0}));
    // A drag after a key step starts from where the key left the photo.
    viewport.dragChanged({-20, 0});
    EXPECT_EQ(viewport.currentOffset(), (Size{130, 0}));
}

TEST(CropViewport, ClampWithoutPhotoOrViewportIsZero)
{
    CropViewport viewport;
    EXPECT_EQ(viewport.clampedOffset({40, 40}), (Size{}));
    viewport.resetTransform({3000, 2000});
    EXPECT_EQ(viewport.clampedOffset({40, 40}), (Size{})); // window not measured yet
}

TEST(CropViewport, MeasuringTheSameFrameAgainChangesNothing)
{
    CropViewport viewport;
    viewport.resetTransform({3000, 2000});
    viewport.setCropFrame({10, 20, 300, 400});
    viewport.dragChanged({100, 0});
    // Repeating the same frame in mid-drag must not commit the offset, as updateViewport does
    // after a size change. If it did, the next drag update would add its distance to an already
    // moved base.
    viewport.setCropFrame({10, 20, 300, 400});
    EXPECT_EQ(viewport.currentOffset(), (Size{100, 0}));
    EXPECT_EQ(viewport.baseOffset(), (Size{0, 0})); // the drag has not ended
    EXPECT_EQ(viewport.viewportSize(), (Size{300, 400}));
}

} // namespace
} // namespace vistrel
