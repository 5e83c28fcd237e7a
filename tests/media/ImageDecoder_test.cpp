/*
 * Decodes pictures made in memory, and a few files on disk, and checks both the refusals and the
 * results. Bad input must give a false DecodeResult with an error text; good input must give the
 * right size, colours, orientation and profile. Many tests use quadrantImage(), whose corner
 * colours reveal a wrong turn or a wrong colour model, with a tolerance where the format is lossy.
 * The default pixel limit is read from the environment, so the test that changes it has to restore
 * it for the others.
 */
#include "media/codecs/ImageDecoder.h"

#include "MediaFixtures.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// A JPEG whose header claims `width` x `height` but which holds only a few bytes of data.
QByteArray lyingJpeg(int width, int height)
{
    QByteArray bytes = writeJpeg(quadrantImage(16, 16));
    // FF C0 marks a baseline frame header. After the marker come two bytes of length and one of
    // precision, then height at +5 and width at +7, both big-endian: 4000 is 0x0FA0 and is stored
    // as 0F A0. Sizes above 65535 do not fit.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

// Keeps the start of the data, rounded down to whole bytes: 101 bytes at 0.7 leave 70.
QByteArray truncated(const QByteArray &bytes, double keep) { return bytes.left(qsizetype(bytes.size() * keep)); }

// The bytes come from a function, so an input is built while its own case runs, inside that case's
// trace. The explicit limit keeps the cases independent of the environment.
struct BadInput {
    const char *name;
    std::function<QByteArray()> bytes;
    qint64 pixelLimit = 250'000'000;
};

TEST(ImageDecoder, BadInputFailsCleanly)
{
    const QImage picture = quadrantImage(64, 48);
    // The two lying headers fail at different stages: 60000 x 60000 is 3.6 billion pixels, over
    // the limit of 250 million, while 4000 x 3000 is 12 million, passes that check and has to fail
    // for want of data. The small limits are 3071, one less than the 3072 pixels of the picture.
    const BadInput cases[] = {
        {"zero bytes", [] { return QByteArray(); }},
        {"text", [] { return QByteArray("this is a shopping list, not a photo\n"); }},
        {"jpeg signature alone", [] { return QByteArray("\xFF\xD8\xFF", 3); }},
        {"truncated jpeg", [&] { return truncated(writeJpeg(picture), 0.6); }},
        {"truncated progressive jpeg", [&] { return truncated(writeJpeg(picture, {JpegKind::progressive}), 0.6); }},
        {"truncated png", [&] { return truncated(writeWithQt(picture, "png"), 0.6); }},
        {"truncated gif", [&] { return truncated(writeGif(picture), 0.7); }},
        {"truncated bmp", [&] { return truncated(writeWithQt(picture, "bmp"), 0.7); }},
        {"truncated webp", [&] { return truncated(writeWithQt(picture, "webp"), 0.7); }},
        {"lying jpeg header, over the limit", [] { return lyingJpeg(60000, 60000); }},
        {"lying jpeg header, under the limit", [] { return lyingJpeg(4000, 3000); }},
        {"jpeg over a small limit", [&] { return writeJpeg(picture); }, 64 * 48 - 1},
        {"png over a small limit", [&] { return writeWithQt(picture, "png"); }, 64 * 48 - 1},
        {"thousands of progressive scans", [&] { return writeJpeg(picture, {JpegKind::thousandsOfScans}); }},
    };
    for (const BadInput &input : cases) {
        SCOPED_TRACE(input.name);
        DecodeOptions options;
        options.pixelLimit = input.pixelLimit;
        const DecodeResult result = decodePhoto(input.bytes(), options);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.isEmpty());
    }
}

TEST(ImageDecoder, PixelLimitComesFromTheEnvironment)
{
    qputenv("VISTREL_PIXEL_LIMIT", "1000");
    EXPECT_EQ(DecodeOptions().pixelLimit, 1000);
    // Default options pick up the variable too, and 64 x 48 is 3072 pixels, over 1000. EXPECT is
    // used instead of ASSERT so that a failure still reaches the line that unsets the variable.
    EXPECT_FALSE(decodePhoto(writeJpeg(quadrantImage(64, 48))));
    // The environment belongs to the whole process: left set, it would make later tests refuse
    // ordinary pictures.
    qunsetenv("VISTREL_PIXEL_LIMIT");
    EXPECT_EQ(DecodeOptions().pixelLimit, 250'000'000);
}

TEST(ImageDecoder, LoadReadsOnlyRegularFiles)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("photo.jpg"));
    // The pipe has a photo's name, so the refusal has to come from the kind of file, not from its
    // extension.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(loadPhotoFile(fifo)); // must not block waiting for a writer
    EXPECT_FALSE(loadPhotoFile(folder.path()));
    EXPECT_FALSE(loadPhotoFile(folder.filePath(QStringLiteral("missing.jpg"))));

    const QString real = folder.filePath(QStringLiteral("real.jpg"));
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeJpeg(quadrantImage(64, 48)));
    // Closing flushes QFile's buffer; without it the loader, which opens the path itself, could
    // find an incomplete file.
    file.close();
    const DecodeResult loaded = loadPhotoFile(real);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.photo->image.size(), QSize(64, 48));
    EXPECT_EQ(loaded.photo->format, "jpeg");
}

// The tolerance is the largest channelDistance() allowed at a corner: 0 for formats that must
// return the exact colours, more for lossy ones. With gray set, the expected colours are reduced
// to their gray values first.
struct ColourCase {
    const char *name;
    std::function<QByteArray(const QImage &)> encode;
    int tolerance;
    bool gray = false;
};

TEST(ImageDecoder, FormatsAndColourModelsDecodeToTheRightColours)
{
    const QImage picture = quadrantImage(64, 48);
    const ColourCase cases[] = {
        {"baseline jpeg", [](const QImage &i) { return writeJpeg(i); }, 12},
        {"progressive jpeg", [](const QImage &i) { return writeJpeg(i, {JpegKind::progressive}); }, 12},
        {"grayscale jpeg", [](const QImage &i) { return writeJpeg(i, {JpegKind::gray}); }, 6, true},
        {"adobe cmyk jpeg", [](const QImage &i) { return writeJpeg(i, {JpegKind::cmyk}); }, 12},
        {"png", [](const QImage &i) { return writeWithQt(i, "png"); }, 0},
        {"16-bit png", [](const QImage &i) { return writeWithQt(i.convertToFormat(QImage::Format_RGBX64), "png"); }, 1},
        {"bmp", [](const QImage &i) { return writeWithQt(i, "bmp"); }, 0},
        {"gif", [](const QImage &i) { return writeGif(i); }, 0},
        {"tiff", [](const QImage &i) { return writeWithQt(i, "tiff"); }, 0},
        {"webp", [](const QImage &i) { return writeWithQt(i, "webp"); }, 16},
    };
    for (const ColourCase &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult result = decodePhoto(c.encode(picture));
        ASSERT_TRUE(result) << result.error.toStdString();
        const QImage &image = result.photo->image;
        EXPECT_EQ(image.size(), picture.size());
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        const auto expected = cornerColors(picture), actual = cornerColors(image);
        for (int i = 0; i < 4; ++i) {
            // qGray() weighs the channels unequally, so pure red (255, 0, 0) would be expected as
            // (87, 87, 87).
            const QRgb want = c.gray ? qRgb(qGray(expected[i]), qGray(expected[i]), qGray(expected[i])) : expected[i];
            EXPECT_LE(channelDistance(actual[i], want), c.tolerance) << "corner " << i;
        }
    }
}

TEST(ImageDecoder, SixteenBitAndAlphaPngKeepTheirValues)
{
    QImage deep(8, 8, QImage::Format_RGBA64);
    // The 16-bit values repeat one byte, so their 8-bit forms are exact (0x8080 becomes 0x80) and
    // the comparison needs no tolerance.
    deep.fill(QColor::fromRgba64(qRgba64(0x8080, 0x4040, 0xC0C0, 0xFFFF)));
    const DecodeResult opaque = decodePhoto(writeWithQt(deep, "png"));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque.photo->image.pixel(3, 3), qRgb(0x80, 0x40, 0xC0));

    QImage translucent(8, 8, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 128));
    const DecodeResult alpha = decodePhoto(writeWithQt(translucent, "png"));
    ASSERT_TRUE(alpha);
    // ARGB32 holds colours not multiplied by alpha. In a premultiplied format a red of 200 at
    // alpha 128 would be stored as about 100.
    EXPECT_EQ(alpha.photo->image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(alpha.photo->image.pixel(3, 3), qRgba(200, 100, 50, 128));
}

TEST(ImageDecoder, AllEightOrientationsComeOutUpright)
{
    const QImage upright = quadrantImage(64, 48);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        JpegFixture fixture;
        fixture.exif =
            exifBlock([&](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(orientation); });
        // The picture is stored so that applying the orientation brings it upright. Orientations 5
        // to 8 swap the sides, so a missed turn shows in the size; 2 to 4 keep 64 x 48, and there
        // the corners have to tell.
        const DecodeResult result = decodePhoto(writeJpeg(storedForOrientation(upright, orientation), fixture));
        ASSERT_TRUE(result);
        EXPECT_EQ(result.photo->sourceOrientation, orientation);
        EXPECT_EQ(result.photo->image.size(), upright.size());
        const auto expected = cornerColors(upright), actual = cornerColors(result.photo->image);
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(channelDistance(actual[i], expected[i]), 12) << "corner " << i;
    }
}

TEST(ImageDecoder, TheThumbnailsOrientationIsNotThePhotos)
{
    JpegFixture fixture;
    // Make gives the photo's own directory an entry but no orientation. If the thumbnail's 6 were
    // taken instead, the result would be 48 x 64.
    fixture.exif = exifBlock([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Camera";
        exif["Exif.Thumbnail.Orientation"] = uint16_t(6);
        exif["Exif.Thumbnail.Compression"] = uint16_t(6);
    });
    const DecodeResult result = decodePhoto(writeJpeg(quadrantImage(64, 48), fixture));
    ASSERT_TRUE(result);
    EXPECT_EQ(result.photo->sourceOrientation, 1);
    EXPECT_EQ(result.photo->image.size(), QSize(64, 48));
}

TEST(ImageDecoder, IccProfileAndSourceBytesAreKept)
{
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    JpegFixture fixture;
    fixture.icc = p3;
    const QByteArray bytes = writeJpeg(quadrantImage(32, 32), fixture);
    const DecodeResult result = decodePhoto(bytes);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.photo->iccProfile, p3);
    // The profile must also be attached to the image itself, and its bytes must come back from
    // there unchanged.
    EXPECT_EQ(result.photo->image.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    EXPECT_EQ(result.photo->image.colorSpace().iccProfile(), p3);
    EXPECT_EQ(result.photo->sourceBytes, bytes);
}

TEST(ImageDecoder, PreviewDecodeScalesToTheNearestSizeAbove)
{
    const QByteArray bytes = writeJpeg(quadrantImage(800, 600));
    DecodeOptions options;
    // At 1/8 the picture would be 100 x 75, too small for 190 x 140; 2/8 gives 200 x 150 and
    // covers it.
    options.previewSize = QSize(190, 140);
    const DecodeResult jpeg = decodePhoto(bytes, options);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg.photo->image.size(), QSize(200, 150)); // 2/8: the smallest scale still covering 190 x 140

    // Turned photos: the wanted size is upright, so the scale is chosen on the turned axes.
    JpegFixture turned;
    turned.exif = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(6); });
    // Upright, the photo is 600 x 800, and 2/8 gives 150 x 200. Compared with the stored 800 x 600
    // instead, 2/8 would be only 150 high, short of 190, and a larger scale would be chosen.
    options.previewSize = QSize(140, 190);
    const DecodeResult rotated = decodePhoto(writeJpeg(quadrantImage(800, 600), turned), options);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(rotated.photo->image.size(), QSize(150, 200));

    // The options still ask for 140 x 190. The exact size is left open for PNG: it must cover the
    // request and be narrower than the original.
    const DecodeResult png = decodePhoto(writeWithQt(quadrantImage(800, 600), "png"), options);
    ASSERT_TRUE(png);
    EXPECT_GE(png.photo->image.width(), 140);
    EXPECT_GE(png.photo->image.height(), 190);
    EXPECT_LT(png.photo->image.width(), 800);
}

TEST(ImageDecoder, LargePhotosPassQtsDefaultAllocationLimit)
{
    // 36 MP at 4 bytes a pixel is over Qt's own 128 MB default.
    QImage large(6000, 6000, QImage::Format_RGB32);
    large.fill(qRgb(10, 20, 30));
    // The pixels take 144,000,000 bytes, while 128 MB is 134,217,728.
    const DecodeResult result = decodePhoto(writeWithQt(large, "bmp"));
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(result.photo->image.size(), QSize(6000, 6000));
}

TEST(ImageDecoder, LargeJpegKeepsItsPixelsThroughCopiesAndChanges)
{
    // Large enough for the decoder's huge-page buffer.
    const DecodeResult result = decodePhoto(writeJpeg(quadrantImage(2400, 1800)));
    ASSERT_TRUE(result);
    QImage image = result.photo->image;
    // The copy shares its pixels with the image until setPixel() makes the image detach. The copy
    // must then keep the old colours from the first pixel to the last, (2399, 1799).
    const QImage copy = image;
    image.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_LE(channelDistance(copy.pixel(0, 0), quadrantColors[0]), 12);
    EXPECT_LE(channelDistance(copy.pixel(2399, 1799), quadrantColors[3]), 12);
}

} // namespace
} // namespace vistrel
