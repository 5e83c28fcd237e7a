/*
 * Checks the arithmetic that lays out a shot card in pixels. A photo size and a padding choice
 * give a geometry: canvas, photo, the text strip below it, insets and text sizes. Block placement
 * then takes that geometry, a content rectangle and measured line and logo sizes, and returns
 * where the lines, logo and divider go. Most expected numbers use a 4000x3000 photo, so they can
 * be followed from one test to the next.
 */
#include "core/shotcard/ShotCardBlockPlacement.h"
#include "core/shotcard/ShotCardGeometry.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Compares field by field with a tolerance of a few rounding steps, so a failure names the
// coordinate that is off.
void expectRect(const Rect &actual, const Rect &expected)
{
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.width, expected.width);
    EXPECT_DOUBLE_EQ(actual.height, expected.height);
}

TEST(ShotCardGeometry, PaddingNoneOn4000x3000)
{
    const auto g = makeShotCardGeometry({4000, 3000}, ShotCardPadding::none);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->canvas, (Size{4000, 3480}));
    expectRect(g->photoRect, {0, 0, 4000, 3000});
    expectRect(g->stripRect, {0, 3000, 4000, 480});
    EXPECT_DOUBLE_EQ(g->textSize, 88);
    EXPECT_DOUBLE_EQ(g->handleTextSize, 83.6);
    EXPECT_DOUBLE_EQ(g->horizontalInset, 140);
    EXPECT_DOUBLE_EQ(g->verticalInset, 80);
    expectRect(g->insetRect(), {140, 3080, 3720, 320});
    // Passing true reserves room for the handle at the bottom: its 83.6 text height plus a gap of
    // 48 leaves 188.4 of the 320.
    expectRect(g->contentRect(true), {140, 3080, 3720, 320 - (48 + 83.6)});
    EXPECT_DOUBLE_EQ(g->logoBox, 160);
    EXPECT_DOUBLE_EQ(g->logoGap, 120);
    EXPECT_DOUBLE_EQ(g->dividerWidth, 2.8);
    EXPECT_DOUBLE_EQ(g->lineSpacing, 0.45 * 88 * 0.78);
}

TEST(ShotCardGeometry, PaddingLargeOn4000x3000)
{
    const auto g = makeShotCardGeometry({4000, 3000}, ShotCardPadding::large);
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->pad, 240);
    EXPECT_EQ(g->canvas, (Size{4000, 3360}));
    // The canvas keeps the photo's width and the photo shrinks instead: 4000 - 2 * 240 = 3520 wide
    // and, in proportion, 2640 high. The strip begins right below it at 240 + 2640 = 2880, so
    // there is no second pad between them.
    expectRect(g->photoRect, {240, 240, 3520, 2640});
    expectRect(g->stripRect, {0, 2880, 4000, 480});
    EXPECT_DOUBLE_EQ(g->horizontalInset, 240);

    const auto medium = makeShotCardGeometry({4000, 3000}, ShotCardPadding::medium);
    // With padding the inset follows the pad, even where that is less than the 140 used without
    // padding.
    EXPECT_DOUBLE_EQ(medium->horizontalInset, 120);
    expectRect(medium->photoRect, {120, 120, 3760, 2820});
}

TEST(ShotCardGeometry, TooSmallPhotosHaveNoGeometry)
{
    EXPECT_FALSE(makeShotCardGeometry({1, 1}, ShotCardPadding::none));
    EXPECT_FALSE(makeShotCardGeometry({1, 3000}, ShotCardPadding::none));
    EXPECT_FALSE(makeShotCardGeometry({3000, 1}, ShotCardPadding::large));
    const auto tiny = makeShotCardGeometry({2, 2}, ShotCardPadding::large);
    ASSERT_TRUE(tiny);
    // In the proportions of the large photo this strip would be well under one pixel high, so it
    // is raised to 1.
    EXPECT_DOUBLE_EQ(tiny->stripHeight, 1);
    EXPECT_GE(tiny->canvas.height, 1);
}

TEST(ShotCardBlockPlacement, CameraBlockOnTheRightWithLogoAndDivider)
{
    const auto g = *makeShotCardGeometry({4000, 3000}, ShotCardPadding::none);
    const Rect content = g.contentRect(false); // 140, 3080, 3720 x 320, midY 3240
    const auto placed = placeShotCardBlock(g, content, ShotCardBlockSide::right, {{500, 100}}, Size{300, 100});
    // logo 160 high, 480 wide; g = 120 + 480 = 600; x0 = 3860 - 1100 = 2760
    ASSERT_EQ(placed.lineRects.size(), 1u);
    // Everything is centred on midY 3240, so the 100-high line starts at 3190. On the right side
    // the lines come first: they end at 3260, the 120 gap follows, and the logo ends flush at
    // 3860. The divider stands in the middle of the gap, at 3260 + 60 = 3320.
    expectRect(placed.lineRects[0], {2760, 3190, 500, 100});
    ASSERT_TRUE(placed.logoRect);
    expectRect(*placed.logoRect, {3380, 3160, 480, 160});
    ASSERT_TRUE(placed.divider);
    EXPECT_DOUBLE_EQ(placed.divider->x, 3320);
    EXPECT_DOUBLE_EQ(placed.divider->top, 3120);
    EXPECT_DOUBLE_EQ(placed.divider->bottom, 3360);
}

TEST(ShotCardBlockPlacement, LeftSideLogoFirstAndNoLogoFlush)
{
    const auto g = *makeShotCardGeometry({4000, 3000}, ShotCardPadding::none);
    const Rect content = g.contentRect(false);
    const auto withLogo = placeShotCardBlock(g, content, ShotCardBlockSide::left, {{500, 100}}, Size{300, 100});
    // The left side mirrors the order: the logo spans 140 to 620, the divider is at 680 and the
    // text starts at 740.
    expectRect(*withLogo.logoRect, {140, 3160, 480, 160});
    expectRect(withLogo.lineRects[0], {740, 3190, 500, 100});
    EXPECT_DOUBLE_EQ(withLogo.divider->x, 680);

    const auto noLogo = placeShotCardBlock(g, content, ShotCardBlockSide::right, {{500, 100}}, std::nullopt);
    expectRect(noLogo.lineRects[0], {3360, 3190, 500, 100});
    EXPECT_FALSE(noLogo.logoRect);
    EXPECT_FALSE(noLogo.divider);

    // A logo is placed only beside text; without lines it is dropped as well.
    const auto noLines = placeShotCardBlock(g, content, ShotCardBlockSide::left, {}, Size{300, 100});
    EXPECT_TRUE(noLines.lineRects.empty());
    EXPECT_FALSE(noLines.logoRect);
}

TEST(ShotCardBlockPlacement, LongTextIsClippedToTheContent)
{
    const auto g = *makeShotCardGeometry({4000, 3000}, ShotCardPadding::none);
    const Rect content = g.contentRect(false);
    const auto placed = placeShotCardBlock(g, content, ShotCardBlockSide::right, {{90000, 100}}, Size{300, 100});
    // The logo still claims its share here, so the test checks just the outer bounds and not an
    // exact width.
    EXPECT_GE(placed.lineRects[0].x, content.minX());
    EXPECT_LE(placed.lineRects[0].maxX(), content.maxX());

    const Rect handle = placeShotCardHandle(g, {90000, 90});
    EXPECT_GE(handle.x, g.insetRect().minX());
    EXPECT_LE(handle.maxX(), g.insetRect().maxX());
    const Rect centred = placeShotCardHandle(g, {400, 90});
    EXPECT_DOUBLE_EQ(centred.x, 140 + (3720 - 400) / 2.0);
    // The handle sits on the bottom edge of the inset rectangle, 3080 + 320, and is centred across
    // it.
    EXPECT_DOUBLE_EQ(centred.maxY(), 3400);
}

} // namespace
} // namespace vistrel
