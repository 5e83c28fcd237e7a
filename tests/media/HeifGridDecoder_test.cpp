/*
 * Compares the tile-by-tile HEIF grid decoder with libheif's own decode of the whole picture,
 * pixel for pixel. `decodeHeifGridTiles` has three outcomes: no value, when it leaves the file to
 * the whole-image decode; a value with an error, when the file is bad; or a value with the
 * picture. Files it declines are also put through `decodePhoto`, which must then give libheif's
 * picture or libheif's refusal. The fixtures need an HEVC encoder, and a test is skipped when the
 * first file it writes comes back empty.
 */
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/heif/HeifGridDecoder.h"

#include "MediaFixtures.h"
#include "TiledHeifFixture.h"

#include <QColorSpace>

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Borrows the bytes, so the array must outlive the view. The size is passed explicitly because
// HEIF data contains zero bytes, at which a view made from the pointer alone would end.
std::string_view view(const QByteArray &bytes) { return {bytes.constData(), size_t(bytes.size())}; }

// The primary image as libheif itself decodes it, whole, in the format the photo comes in.
QImage libheifWholeImage(const QByteArray &bytes)
{
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    heif_image *image = nullptr;
    QImage picture;
    // The chain stops at the first call that fails, which leaves `picture` null; callers that need
    // a picture check for that or see a size mismatch.
    if (heif_context_read_from_memory_without_copy(context, bytes.constData(), size_t(bytes.size()), nullptr).code ==
            heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok &&
        heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code ==
            heif_error_Ok) {
        int stride = 0;
        const uint8_t *plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
        // The inner QImage merely wraps libheif's plane, with its stride because rows may be
        // padded. Converting RGB888 to RGB32 makes a copy with its own memory, which is what lets
        // the plane be released below.
        picture = QImage(plane, heif_image_get_width(image, heif_channel_interleaved),
                         heif_image_get_height(image, heif_channel_interleaved), stride, QImage::Format_RGB888)
                      .convertToFormat(QImage::Format_RGB32);
    }
    heif_image_release(image);
    heif_image_handle_release(handle);
    heif_context_free(context);
    return picture;
}

// Where two pictures first differ, or empty when they are the same pixel for pixel.
std::string firstDifference(const QImage &actual, const QImage &expected)
{
    // Sizes come first, since the loop takes its bounds from `actual` and would otherwise read
    // outside a smaller `expected`.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + " instead of " +
               std::to_string(expected.width()) + "x" + std::to_string(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Compares colours as QRgb values, so a difference in image format or colour space
            // does not show here; tests that care check those separately.
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

struct GridCase {
    // Becomes the suffix of the test's name, where GoogleTest accepts letters, digits and
    // underscores, and it must differ from case to case.
    const char *name;
    int width;
    int height;
    // Property boxes in the order they are applied; a mirror before a quarter turn gives another
    // picture than the same mirror after it.
    std::vector<QByteArray> transforms;
};

class HeifGridTiles : public testing::TestWithParam<GridCase> {};

TEST_P(HeifGridTiles, AreThePixelsOfLibheifsWholeImageDecode)
{
    const GridCase &c = GetParam();
    // With tiles of 64, a picture of 150 x 100 takes 3 x 2 of them, covering 192 x 128: the last
    // column reaches 42 pixels past the right edge and the last row 28 past the bottom, and that
    // surplus must not appear.
    const QByteArray bytes = writeTiledHeif(gradientImage(c.width, c.height), {64, 90, c.transforms});
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    const QImage expected = libheifWholeImage(bytes);
    ASSERT_FALSE(expected.isNull());
    // One thread decodes the tiles in turn, five can finish them in any order; the picture has to
    // be the same.
    for (const int threads : {1, 5}) {
        const auto grid = decodeHeifGridTiles(view(bytes), threads, DecodeOptions::defaultPixelLimit());
        ASSERT_TRUE(grid) << "left to the whole-image decode";
        ASSERT_TRUE(grid->error.isEmpty()) << grid->error.toStdString();
        EXPECT_EQ(firstDifference(grid->image, expected), "") << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, HeifGridTiles,
    testing::Values(GridCase{"TilesPastTheEdges", 150, 100, {}}, GridCase{"OneTile", 64, 64, {}},
                    GridCase{"QuarterTurn", 150, 100, {rotationBox(1)}},
                    GridCase{"HalfTurnThenMirrorRows", 130, 70, {rotationBox(2), mirrorBox(0)}},
                    GridCase{"MirrorColumnsThenThreeQuarters", 150, 100, {mirrorBox(1), rotationBox(3)}},
                    GridCase{"MirrorRowsThenQuarterTurn", 100, 150, {mirrorBox(0), rotationBox(1)}}),
    [](const testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

TEST(HeifGridDecoder, TenBitTilesAreTheWholeImageDecodesPixelsAndTurnedOnesAreLeftToIt)
{
    TiledHeif tenBits{64, 90, {}, 10};
    const QByteArray upright = writeTiledHeif(gradientImage(150, 100), tenBits);
    // The same fixture with a rotation added, so the turn is the one thing that separates the
    // declined file from the accepted one.
    tenBits.gridProperties = {rotationBox(1)};
    const QByteArray turned = writeTiledHeif(gradientImage(150, 100), tenBits);
    if (upright.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    const auto grid = decodeHeifGridTiles(view(upright), 4, DecodeOptions::defaultPixelLimit());
    ASSERT_TRUE(grid);
    EXPECT_EQ(firstDifference(grid->image, libheifWholeImage(upright)), "");

    EXPECT_FALSE(decodeHeifGridTiles(view(turned), 4, DecodeOptions::defaultPixelLimit()));
    // The fallback seen from outside: the caller of `decodePhoto` gets the turned picture although
    // the tile decoder declined it.
    const DecodeResult result = decodePhoto(turned);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(firstDifference(result.photo->image, libheifWholeImage(turned)), "");
}

TEST(HeifGridDecoder, PhotoKeepsTheGridsColourAndFormat)
{
    const QByteArray icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QByteArray withProfile = writeTiledHeif(gradientImage(150, 100), {64, 90, {profileBox(icc), rotationBox(1)}});
    const QByteArray coded = writeTiledHeif(gradientImage(150, 100), {64, 90, {codedDisplayP3Box()}});
    if (withProfile.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    DecodeOptions options;
    options.threads = 3;
    const DecodeResult profiled = decodePhoto(withProfile, options);
    ASSERT_TRUE(profiled) << profiled.error.toStdString();
    EXPECT_EQ(profiled.photo->format, "heif");
    EXPECT_EQ(profiled.photo->image.format(), QImage::Format_RGB32);
    // The quarter turn swaps the sides of the 150 x 100 picture.
    EXPECT_EQ(profiled.photo->image.size(), QSize(100, 150));
    EXPECT_EQ(profiled.photo->iccProfile, icc);
    EXPECT_EQ(firstDifference(profiled.photo->image, libheifWholeImage(withProfile)), "");

    const DecodeResult nclx = decodePhoto(coded, options);
    ASSERT_TRUE(nclx) << nclx.error.toStdString();
    // This file has no ICC profile to hand on; its coded colour parameters have to arrive as the
    // image's colour space instead.
    EXPECT_EQ(nclx.photo->image.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    EXPECT_EQ(firstDifference(nclx.photo->image, libheifWholeImage(coded)), "");
}

TEST(HeifGridDecoder, ACropARepeatedTransformationOrAnOversizedTileIsLeftToTheWholeImageDecode)
{
    // The crop has the picture's own 128 x 64, so being declined depends on the box being there,
    // not on pixels being cut away.
    const QByteArray cropped = writeTiledHeif(gradientImage(128, 64), {64, 90, {cropBox(128, 64)}});
    if (cropped.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    EXPECT_FALSE(decodeHeifGridTiles(view(cropped), 4, DecodeOptions::defaultPixelLimit()));
    const DecodeResult result = decodePhoto(cropped);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(firstDifference(result.photo->image, libheifWholeImage(cropped)), "");

    // One tile larger than the whole grid.
    const QByteArray oversized = writeHeifGrid(gradientImage(64, 64), 1, 1, 16, 16);
    EXPECT_FALSE(decodeHeifGridTiles(view(oversized), 4, DecodeOptions::defaultPixelLimit()));
    const DecodeResult small = decodePhoto(oversized);
    ASSERT_TRUE(small) << small.error.toStdString();
    EXPECT_EQ(firstDifference(small.photo->image, libheifWholeImage(oversized)), "");

    // libheif refuses an item with two rotations; so does the photo.
    for (const auto &twice : {std::vector{rotationBox(1), rotationBox(1)}, std::vector{mirrorBox(0), mirrorBox(1)}}) {
        const QByteArray bytes = writeTiledHeif(gradientImage(128, 64), {64, 90, twice});
        EXPECT_FALSE(decodeHeifGridTiles(view(bytes), 4, DecodeOptions::defaultPixelLimit()));
        const DecodeResult refused = decodePhoto(bytes);
        EXPECT_FALSE(refused);
        // The pair of mirrors is expected to give this same message, though it names the rotation
        // box.
        EXPECT_TRUE(refused.error.contains("Multiple irot")) << refused.error.toStdString();
    }
}

TEST(HeifGridDecoder, ADamagedTileOrAGridOverTheLimitFailsTheDecode)
{
    QByteArray bytes = writeTiledHeif(gradientImage(150, 100), {64, 90, {}});
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    DecodeOptions small;
    // 14,999, one less than the picture's 15,000 pixels, which tests the limit at its boundary.
    small.pixelLimit = 150 * 100 - 1;
    const DecodeResult over = decodePhoto(bytes, small);
    EXPECT_FALSE(over);
    EXPECT_EQ(over.error, "over the pixel limit");

    // The first tile's first unit (its data opens the mdat box) claiming more bytes than the file has.
    const auto grid = decodeHeifGridTiles(view(bytes), 4, DecodeOptions::defaultPixelLimit());
    // The intact file decodes first, so the failure after the next step can come from nothing but
    // the overwritten bytes.
    ASSERT_TRUE(grid);
    // `lastIndexOf` finds the box's type, and 4 more bytes lead to its payload. That opens with a
    // big-endian unit length, which becomes 0x7f7f7f7f, about 2.1 billion bytes.
    std::memset(bytes.data() + bytes.lastIndexOf("mdat") + 4, 0x7f, 4);
    const auto damaged = decodeHeifGridTiles(view(bytes), 4, DecodeOptions::defaultPixelLimit());
    // Damage gives a value carrying an error, not an empty result: an empty one would mean "use
    // the whole-image decode".
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(damaged->image.isNull());
    EXPECT_TRUE(damaged->error.startsWith("not a readable HEIF image")) << damaged->error.toStdString();
    EXPECT_FALSE(decodePhoto(bytes));
}

} // namespace
} // namespace vistrel
