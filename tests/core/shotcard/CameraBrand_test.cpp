/*
 * Checks how a photo's maker and model become the text and logo of a shot card. Both strings are
 * matched to a brand, the brand yields a logo image name, and the logo is scaled to a given box
 * height. The layout tests feed metadata and a configuration through one function and compare the
 * resulting brand, camera name, settings line and handle as plain values, so nothing has to be
 * drawn.
 */
#include "core/shotcard/BrandLogoSize.h"
#include "core/shotcard/CameraBrand.h"
#include "core/shotcard/ShotCardLayout.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(CameraBrand, Detection)
{
    // Rows with an empty maker show that the model alone can settle the brand. Blank strings and a
    // maker outside the enum give no brand, which is an ordinary result and not an error.
    const struct {
        const char *maker;
        const char *model;
        std::optional<CameraBrand> brand;
    } cases[] = {
        {"Apple", "iPhone 15 Pro", CameraBrand::apple},
        {"SONY", "ILCE-7M4", CameraBrand::sony},
        {"", "ILCE-7M4", CameraBrand::sony},
        {"OM Digital Solutions", "OM-1", CameraBrand::omSystem},
        {"OLYMPUS CORPORATION", "E-M10", CameraBrand::olympus},
        {"FUJIFILM", "X-T5", CameraBrand::fujifilm},
        {"Panasonic", "DC-S5", CameraBrand::panasonic},
        {"Canon", "", CameraBrand::canon},
        {"NIKON CORPORATION", "NIKON Z 6_2", CameraBrand::nikon},
        {"Hasselblad", "X2D 100C", CameraBrand::hasselblad},
        {"DJI", "FC3582", CameraBrand::dji},
        {"GoPro", "HERO12 Black", CameraBrand::gopro},
        {"LEICA CAMERA AG", "LEICA Q3", CameraBrand::leica},
        {"", "Alpha iPad", CameraBrand::apple}, // apple is tried before sony
        {"", "Alpha 7", CameraBrand::sony},
        {"PENTAX", "K-3 Mark III", std::nullopt},
        {"", "", std::nullopt},
        {" \t", "\t ", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(detectCameraBrand(c.maker, c.model), c.brand) << c.maker << " / " << c.model;
}

TEST(CameraBrand, NamesAndImages)
{
    EXPECT_EQ(allCases<CameraBrand>().size(), 12u);
    EXPECT_EQ(rawValue(CameraBrand::omSystem), "omSystem");
    EXPECT_EQ(enumFromRawValue<CameraBrand>("gopro"), CameraBrand::gopro);
    // Raw values are matched by exact case. They are also separate from the image names below,
    // where omSystem becomes om-system, so one spelling cannot be derived by reusing the other.
    EXPECT_EQ(enumFromRawValue<CameraBrand>("GoPro"), std::nullopt);
    EXPECT_EQ(brandLogoImageName(CameraBrand::apple), "Brands/apple");
    EXPECT_EQ(brandLogoImageName(CameraBrand::omSystem), "Brands/om-system");
    EXPECT_EQ(brandLogoImageName(CameraBrand::gopro), "Brands/go-pro");
}

TEST(BrandLogoSize, HeightIsTheBoxAndWidthAtMostThreeTimes)
{
    // The logo is first scaled to the box height of 20, then held to a width of 60. At 600x100 it
    // would be 120 wide, so it is halved to 60x10 and its proportions survive. A logo without a
    // size falls back to a 20x20 square.
    EXPECT_EQ(brandLogoSize({300, 100}, 20), (Size{60, 20}));
    EXPECT_EQ(brandLogoSize({600, 100}, 20), (Size{60, 10}));
    EXPECT_EQ(brandLogoSize({50, 100}, 20), (Size{10, 20}));
    EXPECT_EQ(brandLogoSize({0, 0}, 20), (Size{20, 20}));
}

ShotCardMetadata sampleMetadata()
{
    ShotCardMetadata metadata;
    metadata.camera = "  Apple\n";
    metadata.model = "iPhone 15 Pro";
    metadata.iso = "100";
    metadata.shutterSpeed = "1/250s";
    metadata.aperture = "f/2.8";
    metadata.lens = "iPhone 15 Pro back camera";
    metadata.focalLength = "6.9mm";
    return metadata;
}

TEST(ShotCardLayout, FromMetadataAndSettings)
{
    ShotCardConfiguration configuration;
    configuration.userHandle = "  lena.shoots\n";
    const ShotCardLayout layout = makeShotCardLayout(sampleMetadata(), configuration);
    EXPECT_EQ(layout.brand, CameraBrand::apple);
    EXPECT_EQ(layout.cameraName, "iPhone 15 Pro");
    EXPECT_EQ(layout.settingsLine, "ISO 100 \u00B7 1/250s \u00B7 f/2.8");
    EXPECT_EQ(layout.handle, "lena.shoots");
}

TEST(ShotCardLayout, PartsAndToggles)
{
    ShotCardMetadata metadata = sampleMetadata();
    // Empty parts are skipped before joining, so losing the ISO leaves no separator at the front.
    metadata.iso.clear();
    EXPECT_EQ(makeShotCardLayout(metadata, {}).settingsLine, "1/250s \u00B7 f/2.8");
    metadata.shutterSpeed.clear();
    EXPECT_EQ(makeShotCardLayout(metadata, {}).settingsLine, "f/2.8");

    ShotCardMetadata canonOnly;
    canonOnly.camera = "Canon";
    // With no model the maker serves as the camera name. The name does not depend on the brand:
    // the PENTAX card below has no brand and still shows its model.
    EXPECT_EQ(makeShotCardLayout(canonOnly, {}).cameraName, "Canon");
    ShotCardMetadata pentax;
    pentax.camera = "PENTAX";
    pentax.model = "K-3";
    EXPECT_EQ(makeShotCardLayout(pentax, {}).brand, std::nullopt);
    EXPECT_EQ(makeShotCardLayout(pentax, {}).cameraName, "K-3");

    ShotCardConfiguration hidden;
    hidden.userHandle = "@me";
    hidden.showCameraInfo = false;
    hidden.showExif = false;
    hidden.showCreator = false;
    const ShotCardLayout empty = makeShotCardLayout(sampleMetadata(), hidden);
    EXPECT_TRUE(empty.isEmpty());
    // Switched-off sections leave nothing behind, not even a brand, so the result equals a default
    // layout.
    EXPECT_EQ(empty, ShotCardLayout{});
    EXPECT_TRUE(makeShotCardLayout({}, {}).isEmpty());
}

} // namespace
} // namespace vistrel
