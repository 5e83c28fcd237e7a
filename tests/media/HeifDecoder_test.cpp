/*
 * Encodes small pictures with writeHeif(), decodes them with decodePhoto() and compares size,
 * corner colours and colour profile with what went in. An empty result from writeHeif() means
 * there is no HEVC encoder, and the test is then skipped rather than failed.
 */
#include "media/codecs/ImageDecoder.h"

#include "HeifFixtures.h"
#include "MediaFixtures.h"

#include <QColorSpace>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

TEST(HeifDecoder, RotationBoxesApplyAndTheExifOrientationInsideIsIgnored)
{
    const QImage upright = quadrantImage(64, 48);
    HeifFixture fixture;
    fixture.orientation = heif_orientation_rotate_90_cw;
    // EXIF orientation 6 asks for the same clockwise quarter turn as the box. The stored picture
    // is 48 x 64 and the box makes it 64 x 48; obeying the EXIF value too would turn it back to 48
    // x 64.
    fixture.exif = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(6); });
    fixture.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QByteArray bytes = writeHeif(storedForOrientation(upright, 6), fixture);
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";

    const DecodeResult result = decodePhoto(bytes);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(result.photo->format, "heif");
    EXPECT_EQ(result.photo->image.size(), upright.size());
    EXPECT_EQ(result.photo->image.format(), QImage::Format_RGB32);
    const auto expected = cornerColors(upright), actual = cornerColors(result.photo->image);
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(channelDistance(actual[i], expected[i]), 24) << "corner " << i;
    EXPECT_EQ(result.photo->iccProfile, fixture.icc);

    DecodeOptions small;
    // The limit is 3071 for a picture of 3072 pixels, so it is over by a single pixel.
    small.pixelLimit = 64 * 48 - 1;
    EXPECT_FALSE(decodePhoto(bytes, small));
    EXPECT_FALSE(decodePhoto(bytes.left(bytes.size() / 2)));
}

TEST(HeifDecoder, CodedDisplayP3BecomesItsProfile)
{
    HeifFixture fixture;
    // No ICC profile is put in the file, so the one expected below has to be derived from the
    // coded parameters.
    fixture.codedDisplayP3 = true;
    const QByteArray bytes = writeHeif(quadrantImage(64, 48), fixture);
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    const DecodeResult result = decodePhoto(bytes);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(result.photo->image.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    EXPECT_EQ(result.photo->iccProfile, QColorSpace(QColorSpace::DisplayP3).iccProfile());
}

} // namespace
} // namespace vistrel
