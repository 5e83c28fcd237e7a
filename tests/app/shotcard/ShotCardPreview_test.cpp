// The preview card is the export scaled down: the same rectangles at the card's width, from the
// same layout rules and text measurements.
#include "app/tools/shotcard/ShotCardPreview.h"
#include "app/tools/shotcard/ShotCardPreviewLayout.h"
#include "media/shotcard/ShotCardRenderer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Grey value about 101, far below the 245 limit in inkIn, so a photo pixel inside a searched area
// would count as ink. Areas passed to inkIn therefore have to keep clear of the photo.
const QColor photoColour(40, 120, 180);

// One colour throughout, so scaling leaves it unchanged and the corner pixels of a rendered card
// can be compared exactly.
QImage flatPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(photoColour);
    return image;
}

// Fills what the logo, the camera name and the settings line are built from. The export comparison
// needs all of these rectangles to be non-empty; the handle comes from the configuration instead.
ShotCardMetadata canon()
{
    ShotCardMetadata metadata;
    metadata.camera = "Canon";
    metadata.model = "Canon EOS R5";
    metadata.iso = "100";
    metadata.shutterSpeed = "1/250s";
    metadata.aperture = "f/2.8";
    return metadata;
}

// The pixels of `area` that are not the strip's white: text, logo and divider (18 % ink).
QRect inkIn(const QImage &image, const QRect &area)
{
    // Starts as a null rectangle, which a union ignores, so the result stays empty when no pixel
    // is dark enough. The loops include bottom() and right() because QRect counts those as the
    // last row and column inside.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 245)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Every layout in these tests is measured at this one resolution, the one the preview's text
// measuring names itself.
double dpi() { return ShotCardPreviewLayout::textDpi(); }

TEST(ShotCardPreview, AtTheExportsWidthItIsTheExportsLayout)
{
    const struct {
        const char *name;
        ShotCardPadding padding;
        ShotCardEdge edge;
    } cases[] = {
        {"none, trailing", ShotCardPadding::none, ShotCardEdge::trailing},
        {"medium, leading", ShotCardPadding::medium, ShotCardEdge::leading},
        {"large, trailing", ShotCardPadding::large, ShotCardEdge::trailing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShotCardConfiguration configuration;
        configuration.padding = c.padding;
        configuration.cameraInfoAlignment = c.edge;
        configuration.userHandle = "@lena.shoots";
        // The renderer gets 1200 x 900 pixels and the preview is told 4000 x 3000. Both are 4:3
        // and both cards are 1200 wide, so the rectangles should agree although the photo sizes
        // differ.
        const auto card = ShotCardRenderer::renderShotCardImage(flatPhoto(1200, 900), canon(), configuration);
        ASSERT_TRUE(card);
        const ShotCardPreview preview = layoutShotCardPreview(1200, QSizeF(4000, 3000), canon(), configuration, dpi());

        EXPECT_EQ(card->height(), preview.height);
        const QRect photo = preview.photoRect.toRect();
        EXPECT_EQ(card->pixelColor(photo.topLeft()), photoColour);
        EXPECT_EQ(card->pixelColor(photo.bottomRight()), photoColour);
        // Two pixels below the corner rather than one, so that rounding the photo's edge to whole
        // pixels cannot put the probe back on the photo.
        EXPECT_NE(card->pixelColor(photo.bottomRight() + QPoint(0, 2)), photoColour);
        // Without padding the photo starts at 0 and the probe at (-2, -2) would lie outside the
        // image, so only framed cards are checked for a white border.
        if (photo.left() > 1)
            EXPECT_EQ(card->pixelColor(photo.topLeft() - QPoint(2, 2)), QColor(Qt::white));

        // What the file shows in each of the preview's places, and nothing outside them.
        const QRect strip = preview.stripRect.toAlignedRect();
        // Grows into the union of all the clipped rectangles, to be compared below with everything
        // dark found in the strip.
        QRect placed;
        for (const QRectF &rect : {preview.logoRect, preview.dividerRect, preview.cameraName.rect,
                                   preview.settingsLine.rect, preview.handle.rect}) {
            ASSERT_FALSE(rect.isEmpty());
            // toAlignedRect rounds outwards and could reach a row of the photo, which would pass
            // for ink. Clipping to the strip prevents that.
            const QRect inside = rect.toAlignedRect().intersected(strip);
            EXPECT_FALSE(inkIn(*card, inside).isEmpty()) << rect.x() << "," << rect.y();
            placed |= inside;
        }
        const QRect ink = inkIn(*card, strip);
        // Both sides are bounding rectangles, so this compares their outer edges, with one pixel
        // of slack on each side.
        EXPECT_TRUE(placed.adjusted(-1, -1, 1, 1).contains(ink));
        // The blocks reach the strip's insets, on the sides the alignment gives them.
        const bool cameraLeft = c.edge == ShotCardEdge::leading;
        // (A text's ink starts after its first glyph's side bearing.)
        EXPECT_NEAR(cameraLeft ? preview.logoRect.left() : preview.settingsLine.rect.left(), ink.left(), 3);
        // QRect::right() is the last column inside while QRectF::right() is the edge after it,
        // hence the + 1: ink in columns 10 to 19 has right() 19 and ends at 20.
        EXPECT_LT(
            std::abs((cameraLeft ? preview.settingsLine.rect.right() : preview.logoRect.right()) - (ink.right() + 1)),
            1.5);
    }
}

TEST(ShotCardPreview, AtAnyWidthItIsTheExportScaledDown)
{
    ShotCardConfiguration configuration;
    configuration.padding = ShotCardPadding::medium;
    configuration.userHandle = "@lena.shoots";
    const ShotCardPreview full = layoutShotCardPreview(2400, QSizeF(4000, 3000), canon(), configuration, dpi());
    const ShotCardPreview small = layoutShotCardPreview(600, QSizeF(4000, 3000), canon(), configuration, dpi());
    const double k = 600.0 / 2400.0;
    // Heights are whole pixels at both widths, so a quarter of the full height need not be a whole
    // number itself.
    EXPECT_NEAR(small.height, full.height * k, 1);
    for (const auto &[a, b] :
         {std::pair{small.photoRect, full.photoRect}, std::pair{small.stripRect, full.stripRect},
          std::pair{small.logoRect, full.logoRect}, std::pair{small.cameraName.rect, full.cameraName.rect},
          std::pair{small.settingsLine.rect, full.settingsLine.rect}, std::pair{small.handle.rect, full.handle.rect}}) {
        // Whole-pixel rounding at each scale, and text measured at half points: within three pixels.
        EXPECT_NEAR(a.left(), b.left() * k, 3);
        EXPECT_NEAR(a.top(), b.top() * k, 3);
        EXPECT_NEAR(a.right(), b.right() * k, 3);
        EXPECT_NEAR(a.bottom(), b.bottom() * k, 3);
    }
}

TEST(ShotCardPreview, CardSizesOfTheScreen)
{
    ShotCardConfiguration none;
    // Width 375 at 4:3 gives a photo height of 375 x 3000 / 4000 = 281.25. The strip adds 45,
    // which makes 326.25 before rounding.
    const ShotCardPreview plain = layoutShotCardPreview(375, QSizeF(4000, 3000), {}, none, dpi());
    EXPECT_EQ(plain.photoRect, QRectF(0, 0, 375, 281.25));
    EXPECT_NEAR(plain.stripRect.height(), 45, 0.5);
    EXPECT_EQ(plain.height, 326); // 326.25 in whole pixels

    ShotCardConfiguration large;
    large.padding = ShotCardPadding::large;
    // The frame takes 22.5 from each side: 375 - 45 = 330 wide, and 330 x 3 / 4 = 247.5 high.
    // Below the photo, at 22.5 + 247.5 = 270, another 45 remain to reach 315.
    const ShotCardPreview framed = layoutShotCardPreview(375, QSizeF(4000, 3000), {}, large, dpi());
    EXPECT_EQ(framed.photoRect, QRectF(22.5, 22.5, 330, 247.5));
    EXPECT_EQ(framed.height, 315);

    // A photo flatter than 10:1 is shown 10:1; before there is a photo or a width the card is 260.
    EXPECT_EQ(layoutShotCardPreview(1000, QSizeF(1000, 50), {}, none, dpi()).photoRect.height(), 100);
    // A default QSizeF is invalid, -1 by -1, so it has no aspect ratio to lay out.
    EXPECT_EQ(layoutShotCardPreview(375, QSizeF(), {}, none, dpi()).height, 260);
    EXPECT_EQ(layoutShotCardPreview(0, QSizeF(4000, 3000), {}, none, dpi()).height, 260);
}

TEST(ShotCardPreview, InkAndLogoFollowTheBackground)
{
    ShotCardConfiguration configuration;
    // The third case shows that a grey of 0.6, although lighter than the middle, still takes white
    // ink and the dark variant of the logo.
    for (const auto &[background, ink, logo] :
         {std::tuple{ShotCardColor::white(), QColor(Qt::black), "qrc:/Brands/canon.svg"},
          std::tuple{ShotCardColor::black(), QColor(Qt::white), "qrc:/Brands/canon-dark.svg"},
          std::tuple{ShotCardColor{0.6, 0.6, 0.6, 1}, QColor(Qt::white), "qrc:/Brands/canon-dark.svg"}}) {
        configuration.background = background;
        const ShotCardPreview preview = layoutShotCardPreview(400, QSizeF(400, 300), canon(), configuration, dpi());
        EXPECT_EQ(preview.ink, ink);
        EXPECT_EQ(preview.logoSource, QString::fromLatin1(logo));
    }
}

// Long texts stay inside the strip: each line shrinks to 60 % at most and keeps to its rectangle
// (the screen elides the rest), and the two blocks no longer run into each other.
TEST(ShotCardPreview, LongTextsKeepInsideTheStrip)
{
    // These scripts bring wide glyphs, right-to-left text and characters outside the basic plane
    // into the measuring, besides sheer length.
    const QString japanese = QString::fromUtf8("写真家の名前はとても長いです");
    const QString arabic = QString::fromUtf8("اسم المصور طويل جدا");
    const QString emoji = QString::fromUtf8("📷✨🌅");
    const struct {
        const char *name;
        QString handle;
        std::string model;
    } cases[] = {
        {"3000 characters", QString(3000, QLatin1Char('m')), "Canon EOS R5"},
        {"japanese", japanese.repeated(20), "Canon EOS R5"},
        {"arabic", arabic.repeated(20), "Canon EOS R5"},
        {"emoji", emoji.repeated(100), "Canon EOS R5"},
        {"long camera name", "@lena", std::string(400, 'W')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShotCardConfiguration configuration;
        configuration.userHandle = c.handle.toStdString();
        ShotCardMetadata metadata = canon();
        metadata.model = c.model;
        const ShotCardPreview preview = layoutShotCardPreview(400, QSizeF(400, 300), metadata, configuration, dpi());
        const QRectF strip = preview.stripRect;
        for (const ShotCardPreviewLine *line : {&preview.cameraName, &preview.settingsLine, &preview.handle}) {
            EXPECT_TRUE(strip.contains(line->rect)) << line->text.left(20).toStdString();
            // The floor is 60 % of 0.95 times the text size, less the half-point step. With a text
            // size of 10 that is 9.5 x 0.6 - 0.5 = 5.2.
            EXPECT_GE(line->pointSize, preview.textPointSize * 0.95 * 0.6 - 0.5); // in half points
        }
        // Leaves out "@lena", which is short enough to keep its full size; in that case the camera
        // name is the long text.
        if (c.handle.size() > 10)
            EXPECT_LT(preview.handle.pointSize, preview.handlePointSize) << "it had to shrink";
        EXPECT_FALSE(preview.cameraName.rect.intersects(preview.settingsLine.rect));
    }
}

} // namespace
} // namespace vistrel
