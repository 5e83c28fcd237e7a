// Pictures on a canvas (the square's bands, the ShotCard's strip), from a JPEG's bytes and from the
// photo in memory.
#include "media/export/ExportPipeline.h"

#include "ExportFolderFixture.h"
#include "MediaFixtures.h"
#include "media/codecs/ImageDecoder.h"
#include "media/export/PictureRows.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QFile>

#include <cstring>

namespace vistrel {
namespace {

using namespace vistrel::test;

QPoint wholeOrigin(const SquareCompositionPlan &plan) { return {int(plan.drawOrigin.x), int(plan.drawOrigin.y)}; }

using ExportCanvasTest = ExportFolderTest;

// The square's canvas: the region at `origin` on a canvas of the `fill` colour.
ExportPicture squarePictureOf(const QRect &region, QSize size, QPoint origin,
                              std::function<QColor(const QByteArray &)> fill)
{
    ExportPicture picture;
    picture.region = region;
    picture.size = size;
    picture.origin = origin;
    picture.fill = std::move(fill);
    return picture;
}

// The bytes of an export's one file.
QByteArray fileBytes(const ExportResult &result)
{
    if (result.files.size() != 1)
        return {};
    QFile file(result.files.first().toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ExportCanvasTest, SquaresEqualTheGeneralPath)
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
        // Odd sizes, the photo's rows going through the decoder's ring several times over, and
        // a band edge inside a block row of the 4:2:0 chroma.
        {"odd photo taller than the ring",
         {1301, 1712},
         {3, 4},
         SquareBorderDirection::vertical,
         SquareBorderColor::white(),
         {}},
        {"photo of odd height, bands above and below",
         {1216, 1601},
         {160, 90},
         SquareBorderDirection::horizontal,
         {0.1, 0.1, 0.1, 1},
         {}},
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
        const QByteArray jpeg = writeJpeg(gradientImage(c.photo.width(), c.photo.height()), fixture);
        const DecodeResult photo = decodePhoto(jpeg);
        ASSERT_TRUE(photo);
        const SquareImage square = generateSquareImage(photo.photo->image, {c.viewport, 1, {}}, c.direction, c.color);
        ASSERT_TRUE(square.image);
        const QPoint origin = wholeOrigin(square.plan);
        ASSERT_EQ((Point{double(origin.x()), double(origin.y())}), square.plan.drawOrigin);
        ASSERT_TRUE(origin.x() > 0 || origin.y() > 0); // the case has a band

        const ExportPicture canvas =
            squarePictureOf(toQRect(square.plan.crop), square.image->size(), origin,
                            [&](const QByteArray &icc) { return borderColorIn(icc, c.color); });
        const ExportResult fast = exportFrom(JpegFileSource{jpeg}, {{canvas}}, QStringLiteral("square"));
        ASSERT_TRUE(fast.written());
        ASSERT_EQ(fast.files.size(), 1);
        EXPECT_TRUE(fast.files.first().toLocalFile().endsWith(QStringLiteral("/square-1.jpg")));
        const QList<QUrl> general = exportFrom(ImageSource{*square.image, {}}, ExportPlan::whole(square.image->size()),
                                               QStringLiteral("square"))
                                        .files;
        ASSERT_EQ(general.size(), 1);
        // The app's way: the same canvas from the photo in memory.
        const QByteArray inMemory = fileBytes(
            exportFrom(ImageSource{photo.photo->image, photo.photo->iccProfile}, {{canvas}}, QStringLiteral("square")));
        ASSERT_FALSE(inMemory.isEmpty());

        const DecodeResult a = loadPhotoFile(fast.files.first().toLocalFile()),
                           b = loadPhotoFile(general.first().toLocalFile()), app = decodePhoto(inMemory);
        ASSERT_TRUE(a && b && app);
        EXPECT_EQ(a.photo->iccProfile, b.photo->iccProfile);
        EXPECT_EQ(a.photo->image, b.photo->image); // the same pixels, encoded the same way
        EXPECT_EQ(app.photo->iccProfile, b.photo->iccProfile);
        EXPECT_EQ(app.photo->image, b.photo->image);
    }
    EXPECT_TRUE(m_analytics->errors().empty());
}

// A canvas with rows drawn on their own at its bottom (some of one colour, some not) and a photo
// taller than the decoder's ring of rows, odd-sized and with 4:2:0 chroma: from the file's bytes
// and from the photo in memory it decodes to the pixels of the whole canvas encoded at once.
TEST_F(ExportCanvasTest, FooterAndPhotoInMemoryEqualTheWholeCanvas)
{
    const QColorSpace p3(QColorSpace::DisplayP3);
    JpegFixture fixture;
    fixture.icc = p3.iccProfile();
    const QByteArray jpeg = writeJpeg(gradientImage(1001, 1203), fixture);
    const DecodeResult photo = decodePhoto(jpeg);
    ASSERT_TRUE(photo);
    const QImage &pixels = photo.photo->image;
    ASSERT_EQ(pixels.format(), QImage::Format_RGB32);

    const QSize size(1001, 1503);
    QImage footer(1001, 300, QImage::Format_RGB32);
    footer.fill(qRgb(250, 250, 250));
    for (int y = 140; y < 170; ++y) {
        for (int x = 100 + y; x < 700; x += 3)
            footer.setPixel(x, y, qRgb(20, y, 40));
    }
    ExportPicture canvas;
    canvas.region = pixels.rect();
    canvas.size = size;
    canvas.fill = [](const QByteArray &) { return QColor(Qt::white); };
    canvas.footer = [&](const QByteArray &icc) {
        EXPECT_EQ(icc, p3.iccProfile());
        return footer;
    };
    // The card carries a photo's tags, as the sink makes them for the picture's size.
    JpegFixture camera;
    camera.exif = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Model"] = "Card Camera"; });
    JpegSinkOptions tagged;
    tagged.tags = JpegSinkOptions::Tags{writeJpeg(quadrantImage(8, 8), camera), QStringLiteral("Vistrel 1.0")};

    QImage whole(size, QImage::Format_RGB32);
    whole.setColorSpace(p3);
    for (int y = 0; y < size.height(); ++y) {
        const QImage &from = y < pixels.height() ? pixels : footer;
        std::memcpy(whole.scanLine(y), from.constScanLine(y < pixels.height() ? y : y - pixels.height()),
                    size_t(whole.bytesPerLine()));
    }
    const std::optional<QByteArray> expected = encodeJpeg(whole);
    ASSERT_TRUE(expected);
    const DecodeResult reference = decodePhoto(*expected);
    ASSERT_TRUE(reference);
    // What the encoders read, as one image.
    EXPECT_EQ(renderPicture(pixels, canvas, {}), whole);

    const QByteArray written =
        fileBytes(exportFrom(JpegFileSource{jpeg}, {{canvas}}, QStringLiteral("shotcard"), {}, tagged));
    const QByteArray inMemory =
        fileBytes(exportFrom(ImageSource{pixels, {}}, {{canvas}}, QStringLiteral("shotcard"), {}, tagged));
    ASSERT_FALSE(written.isEmpty());
    ASSERT_FALSE(inMemory.isEmpty());
    for (const QByteArray &bytes : {written, inMemory}) {
        const DecodeResult made = decodePhoto(bytes);
        ASSERT_TRUE(made);
        EXPECT_EQ(made.photo->iccProfile, reference.photo->iccProfile);
        EXPECT_EQ(made.photo->image, reference.photo->image);
        const ReadBack tags = readMetadata(bytes);
        EXPECT_EQ(tags.text("Exif.Image.Model"), "Card Camera");
        EXPECT_EQ(tags.text("Exif.Image.Software"), "Vistrel 1.0");
    }

    canvas.size = QSize(1001, 1400); // the footer would cover the photo's last rows
    const ExportResult fromFile = exportFrom(JpegFileSource{jpeg}, {{canvas}}, QStringLiteral("shotcard"));
    const ExportResult fromMemory = exportFrom(ImageSource{pixels, {}}, {{canvas}}, QStringLiteral("shotcard"));
    EXPECT_EQ(fromFile.status, ExportResult::Status::needsOtherSource);
    EXPECT_EQ(fromMemory.status, ExportResult::Status::needsOtherSource);
    EXPECT_TRUE(renderPicture(pixels, canvas, {}).isNull());
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(ExportCanvasTest, PhotosForTheGeneralPathAreLeftToIt)
{
    const QImage picture = gradientImage(320, 240);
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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ExportResult result =
            exportFrom(JpegFileSource{c.bytes},
                       {{squarePictureOf(c.region, QSize(320, 320), c.origin,
                                         [](const QByteArray &) { return QColor(Qt::white); })}},
                       QStringLiteral("square"));
        EXPECT_EQ(result.status, ExportResult::Status::needsOtherSource);
        EXPECT_TRUE(result.unreadableReason.isEmpty())
            << qPrintable(result.unreadableReason); // another source may read it
    }
    EXPECT_EQ(filesIn(exportsRoot()), 0);
    EXPECT_TRUE(m_analytics->errors().empty());
}

} // namespace
} // namespace vistrel
