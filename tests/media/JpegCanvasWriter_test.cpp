/*
 * Checks that a JPEG photo placed on a larger canvas decodes to the same pixels and colour profile
 * whichever way the canvas is made. writeJPEGOnCanvas starts from the photo's file bytes,
 * encodeCanvas from the decoded photo, and both are measured against a canvas composed in full and
 * then encoded. The later tests cover refusals: an empty result without a reason leaves the photo
 * to the general path, while a reason means that the photo cannot be read. Every test ends by
 * checking that the fixture's analytics hold no errors.
 */
#include "media/export/JpegCanvasWriter.h"

#include "ExportFolderFixture.h"
#include "MediaFixtures.h"
#include "media/codecs/ImageDecoder.h"
#include "media/export/ExportWriter.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QFile>

#include <cstring>

namespace vistrel {
namespace {

using namespace vistrel::test;

// The casts drop any fraction, so a caller has to compare the result with the plan's own origin
// before relying on it.
QPoint wholeOrigin(const SquareCompositionPlan &plan) { return {int(plan.drawOrigin.x), int(plan.drawOrigin.y)}; }

using JpegCanvasWriterTest = ExportFolderTest;

// Each case makes one square three ways: a file from the JPEG's bytes, a file from the finished
// square image, and bytes in memory from the decoded photo. The square image comes first because
// its plan and size supply the crop, origin and canvas size for the other two.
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

        // The fill is a callback because the border colour depends on the photo's profile: the
        // writer hands over the ICC bytes and borderColorIn answers with the colour for them.
        const std::optional<QList<QUrl>> fast = writeJPEGOnCanvas(
            jpeg, toQRect(square.plan.crop), square.image->size(), origin,
            [&](const QByteArray &icc) { return borderColorIn(icc, c.color); }, QStringLiteral("square"));
        ASSERT_TRUE(fast);
        ASSERT_EQ(fast->size(), 1);
        EXPECT_TRUE(fast->first().toLocalFile().endsWith(QStringLiteral("/square-1.jpg")));
        const QList<QUrl> general = writeJPEGFiles({*square.image}, QStringLiteral("square"));
        ASSERT_EQ(general.size(), 1);
        // The app's way: the same canvas from the photo in memory.
        JpegCanvas canvas;
        canvas.region = toQRect(square.plan.crop);
        canvas.size = square.image->size();
        canvas.origin = origin;
        canvas.fill = [&](const QByteArray &icc) { return borderColorIn(icc, c.color); };
        const std::optional<QByteArray> inMemory = encodeCanvas(photo.photo->image, canvas);
        ASSERT_TRUE(inMemory);

        // JPEG is lossy, so the results are decoded again and compared with one another, not with
        // the square image they were made from.
        const DecodeResult a = loadPhotoFile(fast->first().toLocalFile()),
                           b = loadPhotoFile(general.first().toLocalFile()), app = decodePhoto(*inMemory);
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
TEST_F(JpegCanvasWriterTest, FooterAndPhotoInMemoryEqualTheWholeCanvas)
{
    const QColorSpace p3(QColorSpace::DisplayP3);
    JpegFixture fixture;
    fixture.icc = p3.iccProfile();
    const QByteArray jpeg = writeJpeg(gradientImage(1001, 1203), fixture);
    const DecodeResult photo = decodePhoto(jpeg);
    ASSERT_TRUE(photo);
    const QImage &pixels = photo.photo->image;
    ASSERT_EQ(pixels.format(), QImage::Format_RGB32);

    // The height is the photo's 1203 rows plus the footer's 300, so the two meet without a gap.
    // The canvas origin stays at its default, and the expected image puts the photo at row 0.
    const QSize size(1001, 1503);
    QImage footer(1001, 300, QImage::Format_RGB32);
    footer.fill(qRgb(250, 250, 250));
    // Only rows 140 to 169 carry marks, on every third pixel from x = 100 + y, so from 240 in row
    // 140. The 140 rows above and the 130 below stay one colour.
    for (int y = 140; y < 170; ++y) {
        for (int x = 100 + y; x < 700; x += 3)
            footer.setPixel(x, y, qRgb(20, y, 40));
    }
    JpegCanvas canvas;
    canvas.region = pixels.rect();
    canvas.size = size;
    canvas.fill = [](const QByteArray &) { return QColor(Qt::white); };
    canvas.footer = [&](const QByteArray &icc) {
        EXPECT_EQ(icc, p3.iccProfile());
        return footer;
    };
    canvas.metadata.exif = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Model"] = "Card Camera"; });

    QImage whole(size, QImage::Format_RGB32);
    whole.setColorSpace(p3);
    for (int y = 0; y < size.height(); ++y) {
        const QImage &from = y < pixels.height() ? pixels : footer;
        // One length serves both sources because all three images are 1001 pixels wide at 4 bytes
        // each, which the format check above ensures for the photo. Canvas row 1203 comes from
        // footer row 0.
        std::memcpy(whole.scanLine(y), from.constScanLine(y < pixels.height() ? y : y - pixels.height()),
                    size_t(whole.bytesPerLine()));
    }
    const std::optional<QByteArray> expected = encodeJpeg(whole, canvas.metadata);
    ASSERT_TRUE(expected);
    const DecodeResult reference = decodePhoto(*expected);
    ASSERT_TRUE(reference);

    const std::optional<QList<QUrl>> fast = writeJPEGOnCanvas(jpeg, canvas, QStringLiteral("shotcard"));
    ASSERT_TRUE(fast);
    ASSERT_EQ(fast->size(), 1);
    QFile file(fast->first().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const std::optional<QByteArray> inMemory = encodeCanvas(pixels, canvas);
    ASSERT_TRUE(inMemory);
    for (const QByteArray &bytes : {written, *inMemory}) {
        const DecodeResult made = decodePhoto(bytes);
        ASSERT_TRUE(made);
        EXPECT_EQ(made.photo->iccProfile, reference.photo->iccProfile);
        EXPECT_EQ(made.photo->image, reference.photo->image);
        EXPECT_EQ(readMetadata(bytes).text("Exif.Image.Model"), "Card Camera");
    }

    canvas.size = QSize(1001, 1400); // the footer would cover the photo's last rows
    // With 300 footer rows, only 1100 of the 1400 are left for a photo of 1203. Both routes have
    // to refuse, and neither refusal may reach the analytics as an error.
    EXPECT_FALSE(writeJPEGOnCanvas(jpeg, canvas, QStringLiteral("shotcard")).has_value());
    EXPECT_FALSE(encodeCanvas(pixels, canvas).has_value());
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(JpegCanvasWriterTest, PhotosForTheGeneralPathAreLeftToIt)
{
    const QImage picture = gradientImage(320, 240);
    JpegFixture turned;
    // Orientation 6 asks for a quarter turn on display. Exiv2 picks the value type from the C++
    // type, hence the cast to the unsigned short that Exif uses for this tag.
    turned.exif = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(6); });
    // Rows 60 to 179 of the photo. Placed at y = 100 they fill canvas rows 100 to 219 of 320, so
    // the first three cases are refused for the file alone.
    const QRect band(0, 60, 320, 120);
    // The last two cases break the bounds: 200 + 120 rows run past the photo's 240, and 201 + 120
    // end one row past the canvas's 320.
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
        QString unreadable;
        const auto files = writeJPEGOnCanvas(
            c.bytes, c.region, QSize(320, 320), c.origin, [](const QByteArray &) { return QColor(Qt::white); },
            QStringLiteral("square"), {}, &unreadable);
        EXPECT_FALSE(files.has_value());
        EXPECT_TRUE(unreadable.isEmpty()) << qPrintable(unreadable); // the general path may read it
    }
    EXPECT_EQ(filesIn(exportsRoot()), 0);
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(JpegCanvasWriterTest, APhotoThatCannotBeReadIsRefusedWithTheDecodersReason)
{
    // The reason is the one decodePhoto gives, so that the caller need not decode it again to tell
    // the user; nothing is left behind, not even the export folder made for the file.
    const QImage picture = gradientImage(320, 240);
    const QRect band(0, 60, 320, 120);
    const struct {
        const char *name;
        QByteArray bytes;
        // The photo has 320 x 240 = 76800 pixels, one more than the limit of 76799. A null pointer
        // leaves the variable untouched.
        const char *pixelLimit;
    } cases[] = {
        {"truncated inside the region", writeJpeg(picture).left(3000), nullptr},
        {"thousands of scans", writeJpeg(picture, {JpegKind::thousandsOfScans}), nullptr},
        {"over the pixel limit", writeJpeg(picture), "76799"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pixelLimit)
            qputenv("VISTREL_PIXEL_LIMIT", c.pixelLimit);
        QString unreadable;
        const auto files = writeJPEGOnCanvas(
            c.bytes, band, QSize(320, 320), {0, 100}, [](const QByteArray &) { return QColor(Qt::white); },
            QStringLiteral("square"), {}, &unreadable);
        // This has to run while the limit is still set, or the third case would decode and give no
        // reason to compare with.
        const DecodeResult general = decodePhoto(c.bytes);
        // The variable belongs to the whole process. It is cleared before the checks because a
        // failed ASSERT returns from the test and would leave the limit to later ones.
        qunsetenv("VISTREL_PIXEL_LIMIT");
        EXPECT_FALSE(files.has_value());
        ASSERT_FALSE(general);
        EXPECT_EQ(unreadable.toStdString(), general.error.toStdString());
    }
    EXPECT_EQ(filesIn(exportsRoot()), 0);
    // A folder that does not exist lists as empty too, so this holds whether the writer never made
    // one or removed it again.
    EXPECT_TRUE(QDir(exportsRoot() + QStringLiteral("/square")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(m_analytics->errors().empty());
}

} // namespace
} // namespace vistrel
