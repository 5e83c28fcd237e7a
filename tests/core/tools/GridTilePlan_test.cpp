/*
 * Checks how a photo, a window with zoom and pan, and a grid layout become tile rectangles in
 * photo pixels, and how the chosen layout is stored. The plan tests compare exact rectangles, so
 * they pin the rounding down as well as the geometry. A plan can end in three ways: with all its
 * tiles, with a failure and no tiles, or with fewer tiles and a mismatch beside them.
 */
#include "core/storage/MemoryPreferenceStore.h"
#include "core/tools/grid/GridDefaultsStorage.h"
#include "core/tools/grid/GridTilePlan.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The window shape follows from three columns of 3:4 tiles: 3 x 0.75 / rows gives 2.25, 1.125 and
// 0.75. These are exact in binary, so plain equality works.
TEST(GridLayoutOption, RawValuesLabelsAndWindowShapes)
{
    const auto cases = allCases<GridLayoutOption>();
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(rawValue(cases[0]), "r1x3");
    EXPECT_EQ(rawValue(cases[2]), "r3x3");
    EXPECT_EQ(layoutLabel(GridLayoutOption::r1x3), "1 x 3");
    EXPECT_EQ(layoutLabel(GridLayoutOption::r2x3), "2 x 3");
    EXPECT_EQ(tileCount(GridLayoutOption::r2x3), 6);
    EXPECT_EQ(canvasAspectRatio(GridLayoutOption::r1x3), 2.25);
    EXPECT_EQ(canvasAspectRatio(GridLayoutOption::r2x3), 1.125);
    EXPECT_EQ(canvasAspectRatio(GridLayoutOption::r3x3), 0.75);
}

// A new storage object is made for each read, so the value has to come from the shared store. The
// rejected values are an unknown layout, a name without its "r", a number and text that is not
// JSON.
TEST(GridDefaultsStorage, LayoutIsRememberedAndUnknownValuesLoadAsThreeRows)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    EXPECT_EQ(GridDefaultsStorage(store).layout.value(), GridLayoutOption::r3x3);
    GridDefaultsStorage(store).layout.set(GridLayoutOption::r1x3);
    EXPECT_EQ(store->data("vistrel.grid.layout"), "\"r1x3\"");
    EXPECT_EQ(GridDefaultsStorage(store).layout.value(), GridLayoutOption::r1x3);
    for (const char *stored : {"\"r4x3\"", "\"1x3\"", "3", "not json"}) {
        store->setData("vistrel.grid.layout", stored);
        EXPECT_EQ(GridDefaultsStorage(store).layout.value(), GridLayoutOption::r3x3) << stored;
    }
}

// The window shows 1500 x 2000 pixels, starting at x = 750. A tile is 1500 / 3 = 500 wide and
// 666.67 high, floored to 666. Three rows take 1998 pixels, and the two left over are shared, so
// the block starts at y = 1.
TEST(GridTilePlan, NineTilesOfAThreeByThreeGrid)
{
    const GridTilePlan plan = planGridTiles({3000, 2000}, {{300, 400}, 1, {}}, GridLayoutOption::r3x3);
    ASSERT_FALSE(plan.failure);
    EXPECT_FALSE(plan.mismatch);
    ASSERT_EQ(plan.tiles.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(plan.tiles[std::size_t(i * 3 + j)], (Rect{750.0 + 500 * j, 1.0 + 666 * i, 500, 666}));
    }
}

// The window shows 3000 x 1333.33 pixels, with 333.33 left above it. Both the start and the tile
// height are floored, giving 333 and 1333.
TEST(GridTilePlan, ThreeTilesOfOneRow)
{
    const GridTilePlan plan = planGridTiles({3000, 2000}, {{360, 160}, 1, {}}, GridLayoutOption::r1x3);
    ASSERT_EQ(plan.tiles.size(), 3u);
    EXPECT_EQ(plan.tiles[0], (Rect{0, 333, 1000, 1333}));
    EXPECT_EQ(plan.tiles[1], (Rect{1000, 333, 1000, 1333}));
    EXPECT_EQ(plan.tiles[2], (Rect{2000, 333, 1000, 1333}));
}

TEST(GridTilePlan, TinyCropFailsWithTheTileSize)
{
    // The crop of a 5-pixel-wide photo is 5 pixels wide: tiles of 1 x 1.
    const GridTilePlan plan = planGridTiles({5, 2000}, {{300, 400}, 1, {}}, GridLayoutOption::r3x3);
    ASSERT_TRUE(plan.failure);
    EXPECT_TRUE(plan.tiles.empty());
    EXPECT_EQ(plan.failure->code, 91008);
    EXPECT_EQ(plan.failure->domain, "grid_export_validation");
    EXPECT_EQ(plan.failure->message, "Computed tile size too small: 1.0\u00d71.0.");
    EXPECT_EQ(plan.failure->diagnostic, "Export failed: computed tile size too small (1.0\u00d71.0). layout=3 x 3");
}

TEST(GridTilePlan, BlockTallerThanThePhotoLosesTilesAndReportsTheMismatch)
{
    // A window far wider than the layout's shape: the third row falls below the photo.
    const GridTilePlan plan = planGridTiles({3000, 2000}, {{900, 100}, 1, {}}, GridLayoutOption::r3x3);
    // Tiles are 1000 wide and so 1333 high. The second row is cut to 2000 - 1333 = 667 pixels and
    // the third would start at 2666. The six remaining tiles are kept, so a caller has to look at
    // the mismatch as well as the failure.
    EXPECT_FALSE(plan.failure);
    ASSERT_EQ(plan.tiles.size(), 6u);
    EXPECT_EQ(plan.tiles[3], (Rect{0, 1333, 1000, 667}));
    ASSERT_TRUE(plan.mismatch);
    EXPECT_EQ(plan.mismatch->code, 91009);
    EXPECT_EQ(plan.mismatch->message, "Export tile mismatch. expected=9, actual=6.");
    EXPECT_EQ(plan.mismatch->diagnostic, "Export mismatch: expected tiles=9, actual=6, layout=3 x 3");
}

TEST(GridTilePlan, MappingFailuresCarryTheGridCodes)
{
    // An empty window is told apart from a pan that moves the window right off the photo.
    EXPECT_EQ(planGridTiles({3000, 2000}, {{0, 0}, 1, {}}, GridLayoutOption::r3x3).failure->code, 91006);
    EXPECT_EQ(planGridTiles({3000, 2000}, {{300, 400}, 1, {5000, 0}}, GridLayoutOption::r3x3).failure->code, 91007);
    EXPECT_EQ(planGridTiles({3000, 2000}, {{0, 0}, 1, {}}, GridLayoutOption::r3x3).failure->message,
              "Invalid viewport size: 0.0x0.0.");
}

} // namespace
} // namespace vistrel
