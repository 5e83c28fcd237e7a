#include "media/JpegCanvasWriter.h"

#include "ExportFolderFixture.h"
#include "MediaFixtures.h"
#include "media/ExportWriter.h"
#include "media/ImageDecoder.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QDirIterator>

namespace vistrel {
namespace {

using namespace vistrel::test;

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    }
    return image;
}

int filesIn(const QString &folder)
{
    int count = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++count;
    return count;
}

QPoint wholeOrigin(const SquareCompositionPlan &plan) { return {int(plan.drawOrigin.x), int(plan.drawOrigin.y)}; }

using JpegCanvasWriterTest = ExportFolderTest;

TEST_F(JpegCanvasWriterTest, SquaresEqualTheGeneralPath)
{
    const struct {
        const char *name;
        QSize photo;
        Size viewport;
        SquareBorderDirection direction;
        SquareBorderColor color;
        QByteArray icc;
    } cases[] = {
        {"full-width band", {960, 720}, {160, 90}, SquareBorderDirection::horizontal, SquareBorderColor::white(), {}},
        {"full-height band", {960, 720}, {3, 4}, SquareBorderDirection::vertical, {0.2, 0.4, 0.9, 1}, {}},
        {"wide-gamut photo",
         {960, 720},
         {160, 90},
         SquareBorderDirection::horizontal,
         {1, 0.5, 0, 1},
         QColorSpace(QColorSpace::DisplayP3).iccProfile()},
        // A canvas tall enough to be encoded in strips on several threads.
        {"canvas in strips",
         {1280, 960},
         {160, 90},
         SquareBorderDirection::horizontal,
         SquareBorderColor::white(),
         QColorSpace(QColorSpace::DisplayP3).iccProfile()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        JpegFixture fixture;
        fixture.icc = c.icc;
        const QByteArray jpeg = writeJpeg(gradient(c.photo.width(), c.photo.height()), fixture);
        const DecodeResult photo = decodePhoto(jpeg);
        ASSERT_TRUE(photo);
        const SquareImage square = generateSquareImage(photo.photo->image, {c.viewport, 1, {}}, c.direction, c.color);
        ASSERT_TRUE(square.image);
        const QPoint origin = wholeOrigin(square.plan);
        ASSERT_EQ((Point{double(origin.x()), double(origin.y())}), square.plan.drawOrigin);
        ASSERT_TRUE(origin.x() > 0 || origin.y() > 0); // the case has a band

        const std::optional<QList<QUrl>> fast = writeJPEGOnCanvas(
            jpeg, toQRect(square.plan.crop), square.image->size(), origin,
            [&](const QColorSpace &space) { return borderColorIn(space, c.color); }, QStringLiteral("square"));
        ASSERT_TRUE(fast);
        ASSERT_EQ(fast->size(), 1);
        EXPECT_TRUE(fast->first().toLocalFile().endsWith(QStringLiteral("/square-1.jpg")));
        const QList<QUrl> general = writeJPEGFiles({*square.image}, QStringLiteral("square"));
        ASSERT_EQ(general.size(), 1);

        const DecodeResult a = loadPhotoFile(fast->first().toLocalFile()),
                           b = loadPhotoFile(general.first().toLocalFile());
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a.photo->iccProfile, b.photo->iccProfile);
        EXPECT_EQ(a.photo->image, b.photo->image); // the same pixels, encoded the same way
    }
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(JpegCanvasWriterTest, PhotosForTheGeneralPathAreLeftToIt)
{
    const QImage picture = gradient(320, 240);
    JpegFixture turned;
    turned.exif = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(6); });
    const QRect band(0, 60, 320, 120);
    const struct {
        const char *name;
        QByteArray bytes;
        QRect region;
        QPoint origin;
    } cases[] = {
        {"turned by its orientation", writeJpeg(picture, turned), band, {0, 100}},
        {"cmyk", writeJpeg(picture, {JpegKind::cmyk}), band, {0, 100}},
        {"png", writeWithQt(picture, "png"), band, {0, 100}},
        {"region outside the photo", writeJpeg(picture), QRect(0, 200, 320, 120), {0, 100}},
        {"region outside the canvas", writeJpeg(picture), band, {0, 201}},
        {"truncated inside the region", writeJpeg(picture).left(3000), band, {0, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(writeJPEGOnCanvas(
                         c.bytes, c.region, QSize(320, 320), c.origin,
                         [](const QColorSpace &) { return QColor(Qt::white); }, QStringLiteral("square"))
                         .has_value());
    }
    EXPECT_EQ(filesIn(exportsRoot()), 0);
    EXPECT_TRUE(m_analytics->errors().empty());
}

} // namespace
} // namespace vistrel
