// The strip's texts in the file: each keeps to its own room, shrinks to 60 % before it is cut
// with "…", and draws the characters the bundled face lacks from the system's fallbacks, colour
// emoji included.
#include "ShotCardFixtures.h"

#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/BundledFonts.h"
#include "media/shotcard/ShotCardRenderer.h"
#include "media/shotcard/ShotCardStripLayout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using ShotCardRenderer::renderShotCardImage;
using test::canonMetadata;
using test::solidPhoto;

// The pixels of `area` that are not the strip's white.
QRect darkPixelsIn(const QImage &image, const QRect &area)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 235)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A handle `times` as wide as the strip's inset width at the handle's size, for a photo `width` wide.
QString handleOfWidth(double times, int width)
{
    const auto geometry = makeShotCardGeometry({double(width), width * 0.75}, ShotCardPadding::none);
    const QImage canvas(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(shotCardStripFont(geometry->handleTextSize, QFont::Normal, canvas), &canvas);
    QString handle = QStringLiteral("@lena");
    while (metrics.horizontalAdvance(handle) < geometry->insetRect().width * times)
        handle += QStringLiteral(".shoots");
    return handle;
}

TEST(ShotCardStripFitting, ALongHandleShrinksToSixtyPercentThenEndsInAnEllipsisInsideTheInsets)
{
    ShotCardConfiguration configuration;
    configuration.showCameraInfo = configuration.showExif = false;
    configuration.userHandle = "@lena";
    const auto shortOne = renderShotCardImage(solidPhoto(4000, 3000), {}, configuration);
    const QString longHandle = handleOfWidth(2, 4000);
    configuration.userHandle = longHandle.toStdString();
    const auto longOne = renderShotCardImage(solidPhoto(4000, 3000), {}, configuration);
    ASSERT_TRUE(shortOne && longOne);
    const QRect strip(0, 3000, 4000, 480);
    const QRect shortInk = darkPixelsIn(*shortOne, strip);
    const QRect longInk = darkPixelsIn(*longOne, strip);
    ASSERT_FALSE(longInk.isEmpty());
    // Within the strip's insets (140 at each side), not cut at the picture's edge.
    EXPECT_GE(longInk.left(), 140 - 2);
    EXPECT_LE(longInk.right(), 4000 - 140 + 2);
    // Drawn at 60 % of the handle's size: its capitals and ascenders are 60 % as tall.
    EXPECT_NEAR(double(longInk.height()) / shortInk.height(), 0.6, 0.08);

    const auto geometry = makeShotCardGeometry({4000, 3000}, ShotCardPadding::none);
    const ShotCardStripContent content =
        layoutShotCardStrip(*geometry, makeShotCardLayout({}, configuration), configuration, *longOne);
    EXPECT_TRUE(content.handle.text.endsWith(QChar(0x2026)));
    EXPECT_TRUE(longHandle.startsWith(content.handle.text.chopped(1)));
    EXPECT_NEAR(content.handle.pixelSize, geometry->handleTextSize * shotCardMinimumTextScale, 1e-9);
}

TEST(ShotCardStripFitting, AHandleThatFitsAtASmallerSizeShrinksOnlyThatFar)
{
    ShotCardConfiguration configuration;
    configuration.userHandle = handleOfWidth(1.3, 2000).toStdString();
    const auto geometry = makeShotCardGeometry({2000, 1500}, ShotCardPadding::none);
    const QImage canvas(1, 1, QImage::Format_RGB32);
    const ShotCardStripContent content =
        layoutShotCardStrip(*geometry, makeShotCardLayout({}, configuration), configuration, canvas);
    EXPECT_EQ(content.handle.text.toStdString(), configuration.userHandle) << "nothing cut";
    EXPECT_LT(content.handle.pixelSize, geometry->handleTextSize);
    EXPECT_GT(content.handle.pixelSize, geometry->handleTextSize * shotCardMinimumTextScale);
    // As wide as the room, short of the two pixels whole-pixel rounding may take.
    EXPECT_LE(content.handle.rect.width, geometry->insetRect().width + 2);
    EXPECT_GE(content.handle.rect.width, geometry->insetRect().width * 0.97);
}

TEST(ShotCardStripFitting, TwoLongBlocksKeepApartAndTheLogoStaysBesideTheName)
{
    for (const ShotCardEdge edge : {ShotCardEdge::trailing, ShotCardEdge::leading}) {
        SCOPED_TRACE(edge == ShotCardEdge::trailing ? "trailing" : "leading");
        ShotCardConfiguration configuration;
        configuration.cameraInfoAlignment = edge;
        ShotCardMetadata metadata = canonMetadata(std::string(200, 'M'));
        metadata.iso = std::string(150, '8');
        const auto geometry = makeShotCardGeometry({2000, 1500}, ShotCardPadding::none);
        const QImage canvas(1, 1, QImage::Format_RGB32);
        const ShotCardLayout layout = makeShotCardLayout(metadata, configuration);
        ASSERT_FALSE(layout.settingsLine.empty());
        const ShotCardStripContent content = layoutShotCardStrip(*geometry, layout, configuration, canvas);
        const Rect room = geometry->contentRect(false);
        const Rect &camera = content.cameraName.rect;
        const Rect &settings = content.settingsLine.rect;
        EXPECT_TRUE(content.cameraName.text.endsWith(QChar(0x2026)));
        EXPECT_TRUE(content.settingsLine.text.endsWith(QChar(0x2026)));
        // The blocks share the strip, a row's spacing (2 % of the width each side) apart.
        const Rect &left = edge == ShotCardEdge::leading ? camera : settings;
        const Rect &right = edge == ShotCardEdge::leading ? settings : camera;
        EXPECT_LE(left.maxX(), right.minX() - 2000 * 0.04 + 2);
        // The wordmark stays on the strip, outermost, and the name keeps beside it.
        ASSERT_TRUE(content.logoRect);
        EXPECT_GE(content.logoRect->minX(), room.minX() - 1);
        EXPECT_LE(content.logoRect->maxX(), room.maxX() + 1);
        if (edge == ShotCardEdge::trailing)
            EXPECT_LT(camera.maxX(), content.logoRect->minX());
        else
            EXPECT_GT(camera.minX(), content.logoRect->maxX());
    }
}

TEST(ShotCardStripFitting, EmojiDrawInColourFromTheSystemsEmojiFace)
{
    registerBundledFonts();
    ASSERT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(emojiFallbackFamily)))
        << emojiFallbackFamily << " is missing: install fonts-noto-color-emoji (scripts/packages.txt)";
    ShotCardConfiguration configuration;
    // Red squares, which fontconfig alone would draw from a monochrome symbol face.
    configuration.userHandle = "@lena 🟥🟥";
    const auto image = renderShotCardImage(solidPhoto(2000, 1500), {}, configuration);
    ASSERT_TRUE(image);
    int coloured = 0;
    for (int y = 1500; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const QColor pixel = image->pixelColor(x, y);
            if (pixel.hsvSaturation() > 120 && pixel.value() > 60)
                ++coloured;
        }
    }
    // Grey ink alone has none; two red squares have hundreds.
    EXPECT_GT(coloured, 200);
}

} // namespace
} // namespace vistrel
