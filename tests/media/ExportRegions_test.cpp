// Tiles and slides: regions alone, from a JPEG's bytes and from the photo in memory.
#include "media/export/ExportPipeline.h"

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
    // The block is sized from the height alone, in whole pixels, so the photo must be at least
    // three quarters as wide as it is tall or x0 turns negative. For 960 x 720 the tiles are 180 x
    // 240, x0 is 210 and y0 is 0.
    const int tileWidth = photo.height() * 3 / 4 / 3, tileHeight = tileWidth * 4 / 3;
    const int x0 = (photo.width() - 3 * tileWidth) / 2, y0 = (photo.height() - 3 * tileHeight) / 2;
    QList<QRect> regions;
    // i % 3 is the column and i / 3 the row. At 960 x 720 the first region, i = 8, starts at (570,
    // 480) and the last, i = 0, at (210, 0).
    for (int i = 8; i >= 0; --i)
        regions << QRect(x0 + i % 3 * tileWidth, y0 + i / 3 * tileHeight, tileWidth, tileHeight);
    return regions;
}

// One encode of a tile, whole.
std::optional<QByteArray> encodeForComparison(const QImage &tile) { return encodeJpeg(tile); }

using ExportRegionsTest = ExportFolderTest;

// Ten slices over the photo's whole height, left to right, as the panorama tool saves them.
QList<QRect> sliceRegions(QSize photo)
{
    QList<QRect> regions;
    // Multiplying by the width before dividing by ten keeps the start of each slice within a pixel
    // of its exact tenth. At a width of 1000 the slices are 100 wide and start at 0, 100, up to
    // 900.
    for (int i = 0; i < 10; ++i)
        regions << QRect(i * photo.width() / 10, 0, photo.width() / 10, photo.height());
    return regions;
}

// More regions than are streamed through the ring: the band is held whole.
QList<QRect> twentyRegions(QSize photo)
{
    QList<QRect> regions;
    // Five columns by four rows, row by row from the top left. At 1000 x 1100 a region is 200 x
    // 275, and i = 7 falls in column 2, row 1, at (400, 275).
    for (int i = 0; i < 20; ++i)
        regions << QRect(i % 5 * photo.width() / 5, i / 5 * photo.height() / 4, photo.width() / 5, photo.height() / 4);
    return regions;
}

// Photos taller than the rows the writer holds at once: the rows pass through it more than once.
TEST_F(ExportRegionsTest, TilesEqualTheGeneralPaths)
{
    // Each case pairs a photo size with the function that cuts it, so the regions are worked out
    // from the size actually encoded. The name is also passed to the export as its feature.
    const struct {
        const char *name;
        QSize photo;
        QList<QRect> (*regions)(QSize);
    } cases[] = {{"grid", QSize(960, 720), gridRegions},
                 {"panorama", QSize(1000, 1100), sliceRegions},
                 {"grid", QSize(1000, 1100), twentyRegions}};
    for (const auto &tool : cases) {
        SCOPED_TRACE(tool.name);
        JpegFixture fixture;
        // A profile other than plain sRGB is embedded so that the check on each written file can
        // tell a profile carried over from one dropped or replaced.
        fixture.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
        const QByteArray jpeg = writeJpeg(gradientImage(tool.photo.width(), tool.photo.height()), fixture);
        const QList<QRect> regions = tool.regions(tool.photo);

        // The same plan is exported twice: here from the JPEG's bytes, and below from the picture
        // that decodePhoto makes of those bytes. The second export serves as the reference for the
        // first.
        const ExportResult result =
            exportFrom(JpegFileSource{jpeg}, ExportPlan::regions(regions), QLatin1String(tool.name));
        ASSERT_TRUE(result.written());
        const QList<QUrl> *fast = &result.files;
        ASSERT_EQ(fast->size(), regions.size());

        const DecodeResult photo = decodePhoto(jpeg);
        ASSERT_TRUE(photo);
        const QList<QUrl> general = exportFrom(ImageSource{photo.photo->image, photo.photo->iccProfile},
                                               ExportPlan::regions(regions), QLatin1String(tool.name))
                                        .files;
        ASSERT_EQ(general.size(), regions.size());

        for (int i = 0; i < regions.size(); ++i) {
            SCOPED_TRACE(i);
            // Only the last part of each path is compared, so the two exports may sit in different
            // folders but must name their files alike, region by region.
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

// For each turned orientation, the tiles cut from the JPEG's bytes must match tiles rendered from
// the decoded photo with the same regions.
TEST_F(ExportRegionsTest, TurnedPhotosGiveTheSameTilesAsTheGeneralPath)
{
    const QImage upright = gradientImage(480, 360);
    // The first region starts at the top left corner, the second ends exactly at the bottom right
    // one (370 + 110 = 480, 250 + 110 = 360), and the third has odd offsets and an odd size. They
    // are given in the upright picture's coordinates: orientations 5 to 8 are stored 360 wide,
    // where x = 480 does not exist.
    const QList<QRect> regions{QRect(0, 0, 100, 80), QRect(370, 250, 110, 110), QRect(123, 45, 67, 89)};
    // Orientation 1 is the upright one, so the loop begins at 2, the first that needs a turn.
    for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        JpegFixture fixture;
        fixture.exif =
            exifBlock([&](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(orientation); });
        const QByteArray jpeg = writeJpeg(storedForOrientation(upright, orientation), fixture);
        const ExportResult result =
            exportFrom(JpegFileSource{jpeg}, ExportPlan::regions(regions), QStringLiteral("square"));
        ASSERT_TRUE(result.written());
        const QList<QUrl> *fast = &result.files;
        ASSERT_EQ(fast->size(), regions.size());
        const DecodeResult photo = decodePhoto(jpeg);
        ASSERT_TRUE(photo);
        for (int i = 0; i < regions.size(); ++i) {
            const DecodeResult written = loadPhotoFile(fast->at(i).toLocalFile());
            ASSERT_TRUE(written);
            // The written tile has been through a lossy encode, so the expected one is encoded and
            // decoded once as well; the bare crop would differ from it.
            const DecodeResult again =
                decodePhoto(*encodeForComparison(renderImageRegion(photo.photo->image, regions[i])));
            EXPECT_EQ(written.photo->image, again.photo->image) << "region " << i;
        }
    }
}

TEST_F(ExportRegionsTest, PhotosForTheGeneralPathAreLeftToIt)
{
    const QImage picture = gradientImage(320, 240);
    const QList<QRect> inside{QRect(10, 10, 50, 50)};
    // The last two cases are readable JPEGs whose regions rule them out: one reaches x = 350 and y
    // = 250 in a 320 x 240 photo, the other has no region at all.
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
        const ExportResult result =
            exportFrom(JpegFileSource{c.bytes}, ExportPlan::regions(c.regions), QStringLiteral("panorama"));
        // Being left to another source is an outcome of its own and not a failure: the reason
        // stays empty, nothing is reported, and the caller can try again with a decoded picture.
        EXPECT_EQ(result.status, ExportResult::Status::needsOtherSource);
        EXPECT_EQ(result.unreadableReason.toStdString(), "");
        EXPECT_TRUE(result.reports.isEmpty());
    }
    EXPECT_EQ(filesIn(exportsRoot()), 0);
    EXPECT_TRUE(m_analytics->errors().empty());
}

// Whatever the plan (tiles, or the square's canvas on a band of its rows), a JPEG cut short in or
// below the rows it needs is refused, with the reason decodePhoto gives, so that the caller need
// not decode it again to tell the user; nothing is left behind, not even the export folder.
TEST_F(ExportRegionsTest, APhotoThatCannotBeReadIsRefusedWithTheDecodersReason)
{
    const QImage picture = gradientImage(320, 240);
    // A canvas of 320 x 320 that takes rows 60 to 179 of the photo and places them at y = 100,
    // which leaves 100 rows of fill above and 100 below.
    ExportPicture square;
    square.region = QRect(0, 60, 320, 120);
    square.size = QSize(320, 320);
    square.origin = QPoint(0, 100);
    square.fill = [](const QByteArray &) { return QColor(Qt::white); };
    const struct {
        const char *name;
        ExportPlan plan;
        const char *feature;
    } plans[] = {
        {"tiles at the top and the bottom", ExportPlan::regions({QRect(0, 0, 320, 40), QRect(0, 200, 320, 40)}),
         "panorama"},
        {"a canvas", {{square}}, "square"},
    };
    // The pixel limit is one less than the 320 x 240 = 76800 pixels of the picture, so a valid
    // file is refused by its size alone.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *pixelLimit;
    } cases[] = {
        {"truncated inside the rows", writeJpeg(picture).left(3000), nullptr},
        {"truncated", writeJpeg(picture).left(4000), nullptr},
        {"thousands of scans", writeJpeg(picture, {JpegKind::thousandsOfScans}), nullptr},
        {"over the pixel limit", writeJpeg(picture), "76799"},
    };
    for (const auto &plan : plans) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(plan.name) + ", " + c.name);
            // The limit has to hold for both the export and decodePhoto, as their reasons are
            // compared. It is removed before the checks because a failing ASSERT leaves the test
            // at once, and the variable would then stay set for the tests that follow.
            if (c.pixelLimit)
                qputenv("VISTREL_PIXEL_LIMIT", c.pixelLimit);
            const ExportResult result =
                exportFrom(JpegFileSource{c.bytes}, plan.plan, QString::fromLatin1(plan.feature));
            const DecodeResult general = decodePhoto(c.bytes);
            qunsetenv("VISTREL_PIXEL_LIMIT");
            EXPECT_EQ(result.status, ExportResult::Status::unreadable);
            EXPECT_TRUE(result.files.isEmpty());
            ASSERT_FALSE(general);
            EXPECT_EQ(result.unreadableReason.toStdString(), general.error.toStdString());
        }
        EXPECT_EQ(filesIn(exportsRoot()), 0);
        // Counting files would miss an empty folder, so the feature's own folder is searched for
        // directories too. The list is also empty when that folder does not exist.
        EXPECT_TRUE(QDir(exportsRoot() + QLatin1Char('/') + QLatin1String(plan.feature))
                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                        .isEmpty());
    }
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(ExportRegionsTest, WritesIntoAChosenFolder)
{
    const QString folder = cacheHome() + QStringLiteral("/out");
    QDir().mkpath(folder);
    const ExportResult result = exportFrom(JpegFileSource{writeJpeg(gradientImage(320, 240))},
                                           ExportPlan::regions({QRect(0, 0, 160, 240), QRect(160, 0, 160, 240)}),
                                           QStringLiteral("panorama"), folder);
    ASSERT_TRUE(result.written());
    // Comparing whole lists fixes the folder, the count and the order: the left half comes first
    // as slide-1, and the numbers start at one.
    EXPECT_EQ(result.files, (QList<QUrl>{QUrl::fromLocalFile(folder + QStringLiteral("/slide-1.jpg")),
                                         QUrl::fromLocalFile(folder + QStringLiteral("/slide-2.jpg"))}));
}

} // namespace
} // namespace vistrel
