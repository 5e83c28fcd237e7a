/*
 * Checks that regions of one JPEG photo can be written from its bytes as separate JPEG files, with
 * the same pixels as decoding the photo, cutting out each tile and encoding it. The files come
 * back in the order of the regions. When the writer gives nothing back, an empty reason leaves the
 * photo to the general path, and a filled one carries the decoder's own message.
 */
#include "media/export/JpegRegionWriter.h"

#include "ExportFolderFixture.h"
#include "MediaFixtures.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/jpeg/JpegEncoder.h"
#include "media/export/RegionRenderer.h"

#include <QFileInfo>

namespace vistrel {
namespace {

using namespace vistrel::test;

// A 3x3 grid over the central 3:4 block, bottom-right tile first, as the grid tool saves them.
QList<QRect> gridRegions(QSize photo)
{
    // All divisions are on integers. A 960 x 720 photo gives tiles of 180 x 240 with x0 = 210 and
    // y0 = 0, so the first region, i = 8, starts at (570, 480).
    const int tileWidth = photo.height() * 3 / 4 / 3, tileHeight = tileWidth * 4 / 3;
    const int x0 = (photo.width() - 3 * tileWidth) / 2, y0 = (photo.height() - 3 * tileHeight) / 2;
    QList<QRect> regions;
    for (int i = 8; i >= 0; --i)
        regions << QRect(x0 + i % 3 * tileWidth, y0 + i / 3 * tileHeight, tileWidth, tileHeight);
    return regions;
}

// What writeJPEGFiles would write for one tile.
std::optional<QByteArray> encodeForComparison(const QImage &tile) { return encodeJpeg(tile); }

using JpegRegionWriterTest = ExportFolderTest;

// Ten slices over the photo's whole height, left to right, as the panorama tool saves them.
QList<QRect> sliceRegions(QSize photo)
{
    // The slices cover the photo without gaps only if its width divides by ten, as the 1000 used
    // here does, giving slices of 100.
    QList<QRect> regions;
    for (int i = 0; i < 10; ++i)
        regions << QRect(i * photo.width() / 10, 0, photo.width() / 10, photo.height());
    return regions;
}

// Photos taller than the rows the writer holds at once: the rows pass through it more than once.
TEST_F(JpegRegionWriterTest, TilesEqualTheGeneralPaths)
{
    // The regions are a function because they follow from the photo's size. The name is also the
    // tool name that both routes receive, and their file names have to agree.
    const struct {
        const char *name;
        QSize photo;
        QList<QRect> (*regions)(QSize);
    } cases[] = {{"grid", QSize(960, 720), gridRegions}, {"panorama", QSize(1000, 1100), sliceRegions}};
    for (const auto &tool : cases) {
        SCOPED_TRACE(tool.name);
        JpegFixture fixture;
        fixture.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
        const QByteArray jpeg = writeJpeg(gradientImage(tool.photo.width(), tool.photo.height()), fixture);
        const QList<QRect> regions = tool.regions(tool.photo);

        const std::optional<QList<QUrl>> fast = writeJPEGRegions(jpeg, regions, QLatin1String(tool.name));
        ASSERT_TRUE(fast);
        ASSERT_EQ(fast->size(), regions.size());

        const DecodeResult photo = decodePhoto(jpeg);
        ASSERT_TRUE(photo);
        QList<QImage> tiles;
        for (const QRect &region : regions)
            tiles << renderImageRegion(photo.photo->image, region);
        const QList<QUrl> general = writeJPEGFiles(tiles, QLatin1String(tool.name));
        ASSERT_EQ(general.size(), regions.size());

        for (int i = 0; i < regions.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(QFileInfo(fast->at(i).toLocalFile()).fileName(),
                      QFileInfo(general.at(i).toLocalFile()).fileName());
            const DecodeResult a = loadPhotoFile(fast->at(i).toLocalFile()),
                               b = loadPhotoFile(general.at(i).toLocalFile());
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a.photo->iccProfile, fixture.icc);
            EXPECT_EQ(a.photo->image, b.photo->image); // the same decoded pixels, encoded the same way
        }
    }
    EXPECT_TRUE(m_analytics->errors().empty());
}

// Regions are given in upright coordinates, for every Exif orientation except the plain 1.
// Orientations 5 to 8 store the 480 x 360 photo as 360 x 480, where the region at x = 370 would
// lie outside, so regions cannot be applied to the stored pixels as they are.
TEST_F(JpegRegionWriterTest, TurnedPhotosGiveTheSameTilesAsTheGeneralPath)
{
    const QImage upright = gradientImage(480, 360);
    // The second region ends exactly at the photo's corner, 370 + 110 = 480 and 250 + 110 = 360;
    // the third has all its edges inside 8-pixel blocks.
    const QList<QRect> regions{QRect(0, 0, 100, 80), QRect(370, 250, 110, 110), QRect(123, 45, 67, 89)};
    for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        JpegFixture fixture;
        fixture.exif =
            exifBlock([&](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(orientation); });
        const QByteArray jpeg = writeJpeg(storedForOrientation(upright, orientation), fixture);
        const std::optional<QList<QUrl>> fast = writeJPEGRegions(jpeg, regions, QStringLiteral("square"));
        ASSERT_TRUE(fast);
        ASSERT_EQ(fast->size(), regions.size());
        const DecodeResult photo = decodePhoto(jpeg);
        ASSERT_TRUE(photo);
        for (int i = 0; i < regions.size(); ++i) {
            const DecodeResult written = loadPhotoFile(fast->at(i).toLocalFile());
            ASSERT_TRUE(written);
            // The tile is encoded and decoded once more so that it has been through the same lossy
            // step as the written file; the bare tile could differ from it.
            const DecodeResult again =
                decodePhoto(*encodeForComparison(renderImageRegion(photo.photo->image, regions[i])));
            EXPECT_EQ(written.photo->image, again.photo->image) << "region " << i;
        }
    }
}

TEST_F(JpegRegionWriterTest, PhotosForTheGeneralPathAreLeftToIt)
{
    const QImage picture = gradientImage(320, 240);
    const QList<QRect> inside{QRect(10, 10, 50, 50)};
    // The region outside ends at 350 x 250 on a photo of 320 x 240. An empty list of regions is
    // refused too, not answered with an empty list of files.
    const struct {
        const char *name;
        QByteArray bytes;
        QList<QRect> regions;
    } cases[] = {
        {"cmyk", writeJpeg(picture, {JpegKind::cmyk}), inside},
        {"png", writeWithQt(picture, "png"), inside},
        {"region outside", writeJpeg(picture), {QRect(300, 200, 50, 50)}},
        {"no regions", writeJpeg(picture), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString unreadable;
        EXPECT_FALSE(writeJPEGRegions(c.bytes, c.regions, QStringLiteral("panorama"), {}, &unreadable).has_value());
        EXPECT_EQ(unreadable.toStdString(), "");
    }
    EXPECT_EQ(filesIn(exportsRoot()), 0);
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(JpegRegionWriterTest, APhotoThatCannotBeReadIsRefusedWithTheDecodersReason)
{
    // The reason is the one decodePhoto gives, so that the caller need not decode it again to
    // tell the user.
    const QImage picture = gradientImage(320, 240);
    // The second list reaches down to the photo's last row, 239, so the truncated photo cannot
    // satisfy it from its upper part alone. The other two cases have to fail even for the top 40
    // rows.
    const QList<QRect> top{QRect(0, 0, 320, 40)}, topAndBottom{QRect(0, 0, 320, 40), QRect(0, 200, 320, 40)};
    const struct {
        const char *name;
        QByteArray bytes;
        QList<QRect> regions;
        // 320 x 240 gives 76800 pixels, one over the limit of 76799.
        const char *pixelLimit;
    } cases[] = {
        {"truncated", writeJpeg(picture).left(4000), topAndBottom, nullptr},
        {"thousands of scans", writeJpeg(picture, {JpegKind::thousandsOfScans}), top, nullptr},
        {"over the pixel limit", writeJpeg(picture), top, "76799"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pixelLimit)
            qputenv("VISTREL_PIXEL_LIMIT", c.pixelLimit);
        QString unreadable;
        const auto files = writeJPEGRegions(c.bytes, c.regions, QStringLiteral("panorama"), {}, &unreadable);
        DecodeOptions options;
        const DecodeResult general = decodePhoto(c.bytes, options);
        // Cleared only after decodePhoto has run under the same limit, yet before the checks, as a
        // failed ASSERT would leave the test with it still set.
        qunsetenv("VISTREL_PIXEL_LIMIT");
        EXPECT_FALSE(files.has_value());
        ASSERT_FALSE(general);
        EXPECT_EQ(unreadable.toStdString(), general.error.toStdString());
    }
    EXPECT_EQ(filesIn(exportsRoot()), 0);
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(JpegRegionWriterTest, WritesIntoAChosenFolder)
{
    const QString folder = cacheHome() + QStringLiteral("/out");
    QDir().mkpath(folder);
    const std::optional<QList<QUrl>> files =
        writeJPEGRegions(writeJpeg(gradientImage(320, 240)), {QRect(0, 0, 160, 240), QRect(160, 0, 160, 240)},
                         QStringLiteral("panorama"), folder);
    ASSERT_TRUE(files);
    // The files go straight into the given folder, with no subfolder. For the tool name panorama
    // they are called slide and numbered from 1 in the order of the regions.
    EXPECT_EQ(*files, (QList<QUrl>{QUrl::fromLocalFile(folder + QStringLiteral("/slide-1.jpg")),
                                   QUrl::fromLocalFile(folder + QStringLiteral("/slide-2.jpg"))}));
}

} // namespace
} // namespace vistrel
