/*
 * Checks how a crop is placed on a square canvas with coloured bands, and how the square tool's
 * options and colours are kept. The plan floors the crop to whole pixels, takes its longer side as
 * the canvas and centres the crop there. The colour tests cover the tolerance for equal colours,
 * the short list of recent colours built on it and the JSON both are stored as. Stored values that
 * cannot be decoded load as the defaults.
 */
#include "core/storage/MemoryPreferenceStore.h"
#include "core/tools/square/SquareCompositionPlan.h"
#include "core/tools/square/SquareCropDefaultsStorage.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The components are red, green, blue and alpha. These four colours differ by a full component, so
// the tolerance for equal colours cannot merge them.
const SquareBorderColor red{1, 0, 0, 1};
const SquareBorderColor green{0, 1, 0, 1};
const SquareBorderColor blue{0, 0, 1, 1};
const SquareBorderColor yellow{1, 1, 0, 1};

TEST(SquareOptions, RatiosLabelsAndWindowShapes)
{
    const auto cases = allCases<SquareAspectRatio>();
    ASSERT_EQ(cases.size(), 7u);
    EXPECT_EQ(label(cases.front()), "16:9");
    EXPECT_EQ(label(cases.back()), "1:1");
    EXPECT_EQ(ratio(SquareAspectRatio::r16x9), 16.0 / 9);
    // Vertical turns the ratio over, 9 / 16 = 0.5625; horizontal uses it as it is.
    EXPECT_EQ(canvasAspectRatio(SquareAspectRatio::r16x9, SquareBorderDirection::vertical), 0.5625);
    EXPECT_EQ(canvasAspectRatio(SquareAspectRatio::r16x9, SquareBorderDirection::horizontal), 16.0 / 9);
    EXPECT_EQ(symbolName(SquareBorderDirection::vertical), "rectangle.split.2x1");
    EXPECT_EQ(symbolName(SquareBorderDirection::horizontal), "rectangle.split.1x2");
}

// The window shows 1687.5 x 3000 pixels from x = 1156.25, both floored. The crop is centred on the
// 3000 canvas at (3000 - 1687) / 2 = 656.5; this half pixel is kept, unlike those of the crop.
TEST(SquareCompositionPlan, UprightWindowGetsBandsLeftAndRight)
{
    const auto plan = planSquareComposition({4000, 3000}, {{225, 400}, 1, {}}, SquareBorderDirection::vertical);
    ASSERT_FALSE(plan.failure);
    EXPECT_EQ(plan.crop, (Rect{1156, 0, 1687, 3000}));
    EXPECT_EQ(plan.side, 3000);
    EXPECT_EQ(plan.drawOrigin, (Point{656.5, 0}));
}

// The crop is 4000 wide and 2250 high, so the free space is (4000 - 2250) / 2 = 875 above and
// below.
TEST(SquareCompositionPlan, LyingWindowGetsBandsAboveAndBelow)
{
    const auto plan = planSquareComposition({4000, 3000}, {{400, 225}, 1, {}}, SquareBorderDirection::horizontal);
    EXPECT_EQ(plan.crop, (Rect{0, 375, 4000, 2250}));
    EXPECT_EQ(plan.side, 4000);
    EXPECT_EQ(plan.drawOrigin, (Point{0, 875}));
}

// A square crop leaves no room for bands, so both directions must give the same plan.
TEST(SquareCompositionPlan, SquareWindowFillsTheCanvas)
{
    for (const auto direction : allCases<SquareBorderDirection>()) {
        const auto plan = planSquareComposition({4000, 3000}, {{300, 300}, 1, {}}, direction);
        EXPECT_EQ(plan.crop, (Rect{500, 0, 3000, 3000}));
        EXPECT_EQ(plan.side, 3000);
        EXPECT_EQ(plan.drawOrigin, (Point{0, 0}));
    }
}

TEST(SquareCompositionPlan, FailuresCarryTheSquareCodes)
{
    // A window with one side of zero is enough to be refused; the next case pans the window off
    // the photo instead.
    EXPECT_EQ(planSquareComposition({4000, 3000}, {{0, 225}, 1, {}}, SquareBorderDirection::horizontal).failure->code,
              93001);
    EXPECT_EQ(
        planSquareComposition({4000, 3000}, {{400, 225}, 1, {0, 400}}, SquareBorderDirection::horizontal).failure->code,
        93002);
    // A single pixel zoomed four times: the window sees a quarter of it, which floors to nothing.
    const auto empty = planSquareComposition({1, 1}, {{100, 100}, 4, {}}, SquareBorderDirection::horizontal);
    ASSERT_TRUE(empty.failure);
    EXPECT_EQ(empty.failure->code, 93003);
    EXPECT_EQ(empty.failure->message, "Crop operation failed for rect: (0.0, 0.0, 0.0, 0.0).");
    EXPECT_EQ(empty.failure->diagnostic, "Export failed: crop operation returned nil. cropRect=(0.0, 0.0, 0.0, 0.0)");
}

TEST(SquareBorderColor, SameColorWithinAThousandth)
{
    // The first colour is off by 0.0005 and 0.0009, within the tolerance, while 0.999 against 1 is
    // outside it. Alpha is compared like the other components.
    EXPECT_TRUE(red.isSameColor({0.9995, 0.0009, 0, 1}));
    EXPECT_FALSE(red.isSameColor({0.999, 0, 0, 1}));
    EXPECT_FALSE(red.isSameColor({1, 0, 0, 0.5}));
    EXPECT_EQ(encodeJson(SquareBorderColor{1, 0.5, 0, 1}), R"({"red":1,"green":0.5,"blue":0,"alpha":1})");
    // Keys may come in any order, but all four are required and must be numbers: a missing alpha
    // or a quoted "1" gives no colour.
    EXPECT_EQ(decodeJson<SquareBorderColor>(R"({"alpha":1,"blue":0.25,"green":0,"red":1.0})"),
              (SquareBorderColor{1, 0, 0.25, 1}));
    EXPECT_FALSE(decodeJson<SquareBorderColor>(R"({"red":1,"green":0,"blue":0})"));
    EXPECT_FALSE(decodeJson<SquareBorderColor>(R"({"red":"1","green":0,"blue":0,"alpha":1})"));
}

// Gives each test a new, empty store. The store is declared before the storage because members are
// initialised in that order and the storage is built from it.
struct RecentColors : ::testing::Test {
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    SquareCropDefaultsStorage storage{store};
    void record(const SquareBorderColor &c) { storage.addRecentBorderColor(c.red, c.green, c.blue, c.alpha); }
    using List = std::vector<SquareBorderColor>;
};

TEST_F(RecentColors, KeepsTheLastThreeAndMovesRepeatsToTheEnd)
{
    record(red);
    record(green);
    record(blue);
    record(yellow);
    // Three colours are kept, so the fourth pushes out red, the oldest.
    EXPECT_EQ(storage.recentBorderColors.value(), (List{green, blue, yellow}));
    record(green);
    EXPECT_EQ(storage.recentBorderColors.value(), (List{blue, yellow, green}));
    // It differs from the stored green by 0.0004, so it replaces that entry and the list stays at
    // three. The newer components win, which the 0.9996 shows.
    record({0.0004, 0.9996, 0, 1}); // the same green
    EXPECT_EQ(storage.recentBorderColors.value().size(), 3u);
    EXPECT_EQ(storage.recentBorderColors.value().back().green, 0.9996);
    EXPECT_EQ(SquareCropDefaultsStorage(store).recentBorderColors.value().size(), 3u);
}

TEST_F(RecentColors, LongerStoredListIsCutWithTheNewColourLast)
{
    // Setting the list directly goes past the limit of three. The next recorded colour makes six,
    // and the cut must take from the front to leave yellow, black and the new grey.
    storage.recentBorderColors.set({red, green, blue, yellow, SquareBorderColor::black()});
    record({0.5, 0.5, 0.5, 1});
    EXPECT_EQ(storage.recentBorderColors.value(), (List{yellow, SquareBorderColor::black(), {0.5, 0.5, 0.5, 1}}));
}

TEST_F(RecentColors, QuickColorsStartWithWhiteAndBlack)
{
    // White and black come first even when the recent colours hold them, and they are not
    // repeated; red follows.
    EXPECT_EQ(quickBorderColors({SquareBorderColor::white(), red, SquareBorderColor::black()}),
              (List{SquareBorderColor::white(), SquareBorderColor::black(), red}));
    EXPECT_EQ(quickBorderColors({}).size(), 2u);
}

TEST(SquareCropDefaultsStorage, DefaultsAndUndecodableValues)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    SquareCropDefaultsStorage storage(store);
    EXPECT_EQ(storage.aspectRatio.value(), SquareAspectRatio::r4x3);
    EXPECT_EQ(storage.borderDirection.value(), SquareBorderDirection::horizontal);
    EXPECT_EQ(storage.borderColor.value(), SquareBorderColor::white());
    EXPECT_TRUE(storage.recentBorderColors.value().empty());

    // These write raw text under the keys. The ratio 4:5 is valid for panoramas but not here, and
    // the border colour lacks three components. In the recent colours a single bad element, the 3,
    // discards the whole list, including the valid red.
    store->setData("vistrel.squareCrop.aspectRatio", "\"r4x5\"");
    store->setData("vistrel.squareCrop.borderDirection", "\"diagonal\"");
    store->setData("vistrel.squareCrop.borderColor", R"({"red":0})");
    store->setData("vistrel.squareCrop.recentBorderColors", R"([{"red":1,"green":0,"blue":0,"alpha":1},3])");
    SquareCropDefaultsStorage reloaded(store);
    EXPECT_EQ(reloaded.aspectRatio.value(), SquareAspectRatio::r4x3);
    EXPECT_EQ(reloaded.borderDirection.value(), SquareBorderDirection::horizontal);
    EXPECT_EQ(reloaded.borderColor.value(), SquareBorderColor::white());
    EXPECT_TRUE(reloaded.recentBorderColors.value().empty());
}

} // namespace
} // namespace vistrel
