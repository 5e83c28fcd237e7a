/*
 * Checks how shot card settings are kept in a preference store and how their values compare. The
 * tests put JSON bytes into an in-memory store, build the storage on top, and read the
 * configuration and recent colours through it; writes are checked in the raw bytes. Configuration
 * decoding is all or nothing, and a failed read leaves the stored bytes alone. The last tests
 * cover colour tolerance, brightness and conversions.
 */
#include "core/shotcard/ShotCardDefaultsStorage.h"
#include "core/storage/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The keys come from the same enum names the storage uses, so the tests reach its entries without
// repeating the strings.
const std::string configurationKey(storedName(UserDefaultKey::shotCardConfiguration));
const std::string colorsKey(storedName(UserDefaultKey::shotCardRecentBackgroundColors));

// Its padding, background, alignment, handle and camera flag differ from the defaults, so a silent
// fallback to the defaults cannot pass for a successful read.
const char *storedConfiguration = R"({"userHandle":"@lena","padding":"large",
  "background":{"red":0,"green":0,"blue":0,"alpha":1},"cameraInfoAlignment":"leading",
  "showCameraInfo":false,"showExif":true,"showCreator":true})";

TEST(ShotCardDefaultsStorage, FirstLaunchDefaults)
{
    ShotCardDefaultsStorage storage(std::make_shared<MemoryPreferenceStore>());
    const ShotCardConfiguration &c = storage.configuration.value();
    EXPECT_EQ(c.userHandle, "");
    EXPECT_EQ(c.padding, ShotCardPadding::none);
    EXPECT_EQ(c.background, ShotCardColor::white());
    EXPECT_EQ(c.cameraInfoAlignment, ShotCardEdge::trailing);
    EXPECT_TRUE(c.showCameraInfo && c.showExif && c.showCreator);
    EXPECT_TRUE(storage.recentBackgroundColors.value().empty());
}

TEST(ShotCardDefaultsStorage, ReadsAStoredConfigurationAndWritesAllSevenKeys)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    // The bytes go in before the storage is built, and the store stays shared so that the test can
    // look at the raw data afterwards.
    store->setData(configurationKey, storedConfiguration);
    store->setData(colorsKey, R"([{"red":0.5,"green":0.25,"blue":1,"alpha":1}])");
    ShotCardDefaultsStorage storage(store);
    EXPECT_EQ(storage.configuration.value().userHandle, "@lena");
    EXPECT_EQ(storage.configuration.value().padding, ShotCardPadding::large);
    EXPECT_EQ(storage.configuration.value().background, ShotCardColor::black());
    EXPECT_EQ(storage.configuration.value().cameraInfoAlignment, ShotCardEdge::leading);
    EXPECT_FALSE(storage.configuration.value().showCameraInfo);
    ASSERT_EQ(storage.recentBackgroundColors.value().size(), 1u);
    EXPECT_EQ(storage.recentBackgroundColors.value()[0], (ShotCardColor{0.5, 0.25, 1, 1}));

    storage.configuration.set(ShotCardConfiguration{});
    const Json written = Json::parse(*store->data(configurationKey));
    for (const char *key :
         {"userHandle", "padding", "background", "cameraInfoAlignment", "showCameraInfo", "showExif", "showCreator"})
        EXPECT_TRUE(written.contains(key)) << key;
    // Comparing the dumped text also fixes the key order and the number form: a full channel is
    // written as 1, not 1.0.
    EXPECT_EQ(written["background"].dump(), R"({"red":1,"green":1,"blue":1,"alpha":1})");
    EXPECT_EQ(written["padding"], "none");
    EXPECT_EQ(written["cameraInfoAlignment"], "trailing");
}

TEST(ShotCardDefaultsStorage, AnyDecodingErrorGivesTheWholeDefault)
{
    // Each entry below is a fresh copy with one defect, so a failure points to a single rule. No
    // key is optional, enum names must be known, and types are not converted: the text "0" is no
    // channel value and the number 1 is no flag.
    Json base = Json::parse(storedConfiguration);
    std::vector<std::string> broken;
    for (const char *key :
         {"userHandle", "padding", "background", "cameraInfoAlignment", "showCameraInfo", "showExif", "showCreator"}) {
        Json missing = base;
        missing.erase(key);
        broken.push_back(missing.dump());
    }
    Json badPadding = base;
    badPadding["padding"] = "huge";
    broken.push_back(badPadding.dump());
    Json badEdge = base;
    badEdge["cameraInfoAlignment"] = "center";
    broken.push_back(badEdge.dump());
    Json noAlpha = base;
    noAlpha["background"].erase("alpha");
    broken.push_back(noAlpha.dump());
    Json textColour = base;
    textColour["background"]["red"] = "0";
    broken.push_back(textColour.dump());
    Json numericFlag = base;
    numericFlag["showExif"] = 1;
    broken.push_back(numericFlag.dump());
    broken.push_back("not json");

    for (const std::string &bytes : broken) {
        auto store = std::make_shared<MemoryPreferenceStore>();
        store->setData(configurationKey, bytes);
        // This is valid JSON but an object where an array is expected, so the colour list falls
        // back to empty on its own.
        store->setData(colorsKey, "{}");
        ShotCardDefaultsStorage storage(store);
        EXPECT_EQ(storage.configuration.value(), ShotCardConfiguration{}) << bytes;
        // The handle was readable in most of these inputs, yet it must not survive next to
        // defaults: one bad field discards the rest.
        EXPECT_EQ(storage.configuration.value().userHandle, "") << bytes;
        EXPECT_EQ(store->data(configurationKey), bytes); // the bad data stays until the next write
        EXPECT_TRUE(storage.recentBackgroundColors.value().empty());
    }
}

TEST(ShotCardConfiguration, ColoursCompareWithinATolerance)
{
    ShotCardConfiguration a;
    ShotCardConfiguration b;
    // The tolerance lies between 0.0005 and 0.002 per channel. Equality therefore does not chain:
    // four steps of 0.0005 each compare equal, but their sum of 0.002 does not.
    b.background.green = 1 - 0.0005;
    EXPECT_EQ(a, b);
    b.background.green = 1 - 0.002;
    EXPECT_NE(a, b);
    ShotCardConfiguration c;
    c.userHandle = "x";
    EXPECT_NE(a, c);
    // Starts again from the default, so that the alignment is the single difference.
    c = a;
    c.cameraInfoAlignment = ShotCardEdge::leading;
    EXPECT_NE(a, c);
}

TEST(ShotCardColor, BrightnessAndConversions)
{
    EXPECT_TRUE(isBrightBackground(ShotCardColor::white()));
    EXPECT_FALSE(isBrightBackground(ShotCardColor::black()));
    EXPECT_FALSE(isBrightBackground({0.6, 0.6, 0.6, 1})); // L = 0.6 is not above 0.6
    EXPECT_TRUE(isBrightBackground({0.61, 0.61, 0.61, 1}));
    // One full channel is not enough; pure red counts as dark.
    EXPECT_FALSE(isBrightBackground({1, 0, 0, 1}));
    EXPECT_EQ(shotCardColorFromPlatformColor(1, 1, 1, 1), ShotCardColor::white());
    EXPECT_EQ(shotCardColorFromPlatformColor(0, 0, 0, 1), ShotCardColor::black());
    // The white level is copied to the three colour channels and alpha is passed through.
    EXPECT_EQ(shotCardColorFromWhiteLevel(0.4, 0.8), (ShotCardColor{0.4, 0.4, 0.4, 0.8}));
}

} // namespace
} // namespace vistrel
