#include "core/tools/viewport/CropMapping.h"
#include "core/tools/viewport/CropViewport.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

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
    EXPECT_EQ(aspectFillSize({3000, 2000}, {300, 400}), (Size{600, 400}));
    EXPECT_EQ(aspectFillSize({2000, 3000}, {400, 300}), (Size{400, 600}));
    EXPECT_EQ(aspectFillSize({1000, 1000}, {500, 500}), (Size{500, 500}));
    EXPECT_EQ(aspectFillSize({0, 1000}, {500, 500}), (Size{0, 0}));
}

TEST(VisibleCropRect, WorkedExamplesOfAThreeRowGrid)
{
    EXPECT_EQ(mappedRect({3000, 2000}, {{300, 400}, 1, {0, 0}}), (Rect{750, 0, 1500, 2000}));
    EXPECT_EQ(mappedRect({3000, 2000}, {{300, 400}, 2, {0, 0}}), (Rect{1125, 500, 750, 1000}));
}

TEST(VisibleCropRect, PanningMovesTheCropInPhotoPixels)
{
    // At zoom 1 the photo is 600 points wide in a 300-point window: one point is five pixels.
    EXPECT_EQ(mappedRect({3000, 2000}, {{300, 400}, 1, {150, 0}}), (Rect{0, 0, 1500, 2000}));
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
    const auto failure = mappingFailure({3000, 2000}, {{300, 400}, 1, {1000, 0}});
    EXPECT_EQ(failure.kind, CropMappingFailure::Kind::notIntersecting);
    EXPECT_EQ(failure.message, "Rendered image does not intersect viewport.");
    EXPECT_EQ(
        failure.diagnostic,
        "Export failed: rendered image does not intersect viewport. rendered=(600.0, 400.0), offset=(1000.0, 0.0)");
    // A sliver one point wide is not enough either.
    EXPECT_EQ(mappingFailure({3000, 2000}, {{300, 400}, 1, {449, 0}}).kind, CropMappingFailure::Kind::notIntersecting);
}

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
    viewport.pinchChanged(0.5); // relative to the pinch start
    EXPECT_EQ(viewport.currentScale(), 2.0);
}

TEST_F(ViewportFixture, WidePhotoPansOnlySidewaysAtZoomOne)
{
    viewport.dragChanged({1000, 80});
    EXPECT_EQ(viewport.currentOffset(), (Size{150, 0})); // (600 - 300) / 2
    viewport.dragEnded();
    viewport.dragChanged({-500, -80});
    EXPECT_EQ(viewport.currentOffset(), (Size{-150, 0}));
    EXPECT_EQ(viewport.baseOffset(), (Size{150, 0}));
}

TEST_F(ViewportFixture, ZoomingOutPullsThePanBackInside)
{
    viewport.pinchChanged(2);
    viewport.pinchEnded();
    viewport.dragChanged({400, 150});
    viewport.dragEnded();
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
    EXPECT_EQ(viewport.currentOffset(), (Size{375, 0}));
    EXPECT_EQ(viewport.baseOffset(), viewport.currentOffset());
}

TEST_F(ViewportFixture, SameAspectCannotPanAtZoomOne)
{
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
    EXPECT_EQ(viewport.baseScale(), 1.0);
    EXPECT_EQ(viewport.currentOffset(), (Size{}));
    EXPECT_EQ(viewport.baseOffset(), (Size{}));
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
    viewport.setCropFrame({10, 20, 300, 400});
    EXPECT_EQ(viewport.currentOffset(), (Size{100, 0}));
    EXPECT_EQ(viewport.baseOffset(), (Size{0, 0})); // the drag has not ended
    EXPECT_EQ(viewport.viewportSize(), (Size{300, 400}));
}

} // namespace
} // namespace vistrel
