/*
 * Checks rendered shot cards by reading their pixels. The tests render a photo of one solid
 * colour, often with the metadata fixture, and then measure the result in two ways: inkBounds
 * finds where text and logo landed in the strip below the photo, and photoAreaIntact confirms that
 * the photo kept its colour. Expected positions are plain numbers proportional to the photo's
 * width: the strip is 12 % of it high, and the large padding is 6 %. A last test checks the brand
 * wordmarks that the strip can show.
 */
#include "ShotCardFixtures.h"

#include "media/shotcard/BrandLogoImage.h"
#include "media/shotcard/ShotCardRenderer.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using ShotCardRenderer::renderShotCardImage;
using test::canonMetadata;

// Must be the colour that solidPhoto paints, since photoAreaIntact and the corner probes compare
// for exact equality.
const QColor &photoColor = test::shotCardPhotoColor;

QImage photo(int width, int height) { return test::solidPhoto(width, height); }

// Bounding box of the pixels in `area` that differ clearly from `background`.
QRect inkBounds(const QImage &image, const QRect &area, QColor background)
{
    // Starts as a null rectangle, which takes on the first pixel united with it. With no ink it
    // stays empty, and callers test for that with isEmpty().
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Reads each pixel as one 32-bit value, so the image must have a 32-bit format and `area`
        // must lie inside it.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = line[x];
            const int difference = std::abs(qRed(p) - background.red()) + std::abs(qGreen(p) - background.green()) +
                                   std::abs(qBlue(p) - background.blue());
            // The three channel differences are summed, so faint antialiasing does not count as
            // ink: on white, (235, 235, 235) gives 60 and is ignored, while (234, 235, 235) gives
            // 61 and counts.
            if (difference > 60)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool photoAreaIntact(const QImage &image, const QRect &area)
{
    // Samples every seventh pixel in both directions, about 61,000 points for a 2000 x 1500 photo
    // instead of three million. The match is exact, so the area must leave out edges blended by
    // scaling.
    for (int y = area.top(); y <= area.bottom(); y += 7) {
        for (int x = area.left(); x <= area.right(); x += 7) {
            if (QColor(image.pixel(x, y)) != photoColor)
                return false;
        }
    }
    return true;
}

// Writes the picture for a person to look at when VISTREL_SHOTCARD_PREVIEW_DIR names a folder.
void keepForViewing(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("VISTREL_SHOTCARD_PREVIEW_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(folder + '/' + name + ".png");
}

TEST(ShotCardRenderer, CanvasSizesOf4000x3000)
{
    ShotCardConfiguration none;
    const auto plain = renderShotCardImage(photo(4000, 3000), {}, none);
    ASSERT_TRUE(plain);
    // The strip adds 12 % of the width below the photo: 3000 + 480 = 3480.
    EXPECT_EQ(plain->size(), QSize(4000, 3480));
    EXPECT_EQ(QColor(plain->pixel(10, 2990)), photoColor);
    EXPECT_EQ(QColor(plain->pixel(10, 3010)), QColor(Qt::white));

    ShotCardConfiguration large;
    large.padding = ShotCardPadding::large;
    const auto framed = renderShotCardImage(photo(4000, 3000), {}, large);
    ASSERT_TRUE(framed);
    // The width stays 4000 and the photo shrinks inside it. A pad of 240 on each side leaves 3520,
    // so the photo is 2640 high, and 240 + 2640 + 480 = 3360. The strip follows the photo
    // directly, with no pad between them.
    EXPECT_EQ(framed->size(), QSize(4000, 3360));
    // The photo covers x 240 to 3759 and y 240 to 2879. The probes sit a pixel or two either side
    // of those borders, which leaves out the border pixels themselves.
    EXPECT_EQ(QColor(framed->pixel(239, 239)), QColor(Qt::white));
    EXPECT_EQ(QColor(framed->pixel(241, 241)), photoColor);
    EXPECT_EQ(QColor(framed->pixel(3758, 2878)), photoColor);
    EXPECT_EQ(QColor(framed->pixel(3761, 2878)), QColor(Qt::white));
    EXPECT_EQ(QColor(framed->pixel(2000, 2881)), QColor(Qt::white));
}

TEST(ShotCardRenderer, TransparentPhotoAreasShowTheBackground)
{
    QImage clear(400, 300, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // The probe at (200, 150) is on the photo even with large padding: a pad of 24 leaves the
    // photo x 24 to 375 and y 24 to 287.
    for (const ShotCardPadding padding : allCases<ShotCardPadding>()) {
        ShotCardConfiguration configuration;
        configuration.background = ShotCardColor::black();
        configuration.padding = padding;
        const auto image = renderShotCardImage(clear, {}, configuration);
        ASSERT_TRUE(image);
        EXPECT_EQ(QColor(image->pixel(200, 150)), QColor(Qt::black));
    }
}

TEST(ShotCardRenderer, PhotosOfOnePixelGiveNothing)
{
    // A single side of one pixel is enough to get no card, as is a null image. Two by two is the
    // smallest photo here that gives one.
    EXPECT_FALSE(renderShotCardImage(photo(1, 1), canonMetadata(), {}));
    EXPECT_FALSE(renderShotCardImage(photo(1, 500), canonMetadata(), {}));
    EXPECT_FALSE(renderShotCardImage(photo(500, 1), canonMetadata(), {}));
    EXPECT_FALSE(renderShotCardImage(QImage(), canonMetadata(), {}));
    EXPECT_TRUE(renderShotCardImage(photo(2, 2), canonMetadata(), {}));
}

// The strip of a photo 16 pixels wide would hold text a third of a pixel high, which shows nothing
// (Qt took seconds to match a font of no pixel size for it): the strip is its background.
TEST(ShotCardRenderer, TextUnderAPixelIsNotDrawn)
{
    // 44 is just under the limit of 46, and 16 far below it. Both are even, so the height of width
    // * 3 / 2 is exact: 24 and 66.
    for (const int width : {16, 44}) {
        SCOPED_TRACE(width);
        const auto card = renderShotCardImage(photo(width, width * 3 / 2), canonMetadata(), {});
        ASSERT_TRUE(card);
        // Takes the strip's height from the card itself, so the check holds however the fraction
        // is rounded (12 % of 44 is 5.28).
        const QRect strip(0, width * 3 / 2, card->width(), card->height() - width * 3 / 2);
        EXPECT_TRUE(inkBounds(*card, strip, Qt::white).isEmpty());
    }
    // From 46 pixels on, the text is a pixel high and drawn.
    const auto drawn = renderShotCardImage(photo(100, 150), canonMetadata(), {});
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(inkBounds(*drawn, QRect(0, 150, drawn->width(), drawn->height() - 150), Qt::white).isEmpty());
}

TEST(ShotCardRenderer, InkFollowsTheBackgroundAndBlocksTheAlignment)
{
    const struct {
        ShotCardColor background;
        ShotCardEdge edge;
        const char *name;
    } cases[] = {
        {ShotCardColor::white(), ShotCardEdge::trailing, "white-trailing"},
        {ShotCardColor::white(), ShotCardEdge::leading, "white-leading"},
        {ShotCardColor::black(), ShotCardEdge::trailing, "black-trailing"},
        {ShotCardColor::black(), ShotCardEdge::leading, "black-leading"},
    };
    for (const auto &c : cases) {
        ShotCardConfiguration configuration;
        configuration.background = c.background;
        configuration.cameraInfoAlignment = c.edge;
        configuration.userHandle = "@lena.shoots";
        const auto image = renderShotCardImage(photo(2000, 1500), canonMetadata(), configuration);
        ASSERT_TRUE(image) << c.name;
        // Saved before the checks, so the picture is there to look at even when one of them fails.
        keepForViewing(*image, QString::fromUtf8(c.name));
        const QColor background = QColor::fromRgbF(c.background.red, c.background.green, c.background.blue);
        const QRect strip(0, 1500, 2000, 240);
        EXPECT_TRUE(photoAreaIntact(*image, QRect(0, 0, 2000, 1500))) << c.name;

        const QRect ink = inkBounds(*image, strip, background);
        // An empty QRect reports left 0 and right -1, which would make the edge checks below
        // meaningless.
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        // The inset is 3.5 % of the width: 70 of 2000, so ink runs from about 70 to 1930.
        EXPECT_NEAR(ink.left(), 70, 4) << c.name; // both blocks reach their edges
        EXPECT_NEAR(ink.right(), 1930, 4) << c.name;

        // Camera block (logo + name) on its side only: the exposure line hidden, no handle.
        ShotCardConfiguration cameraOnly = configuration;
        // With the other texts hidden, all remaining ink belongs to the camera block, and
        // comparing it with the middle, x 1000, tells which side it is on.
        cameraOnly.showExif = false;
        cameraOnly.showCreator = false;
        const auto cameraImage = renderShotCardImage(photo(2000, 1500), canonMetadata(), cameraOnly);
        const QRect camera = inkBounds(*cameraImage, strip, background);
        ASSERT_FALSE(camera.isEmpty()) << c.name;
        if (c.edge == ShotCardEdge::trailing) {
            EXPECT_GT(camera.left(), 1000) << c.name;
            EXPECT_NEAR(camera.right(), 2000 - 70, 4) << c.name; // flush with the inset
        } else {
            EXPECT_LT(camera.right(), 1000) << c.name;
            EXPECT_NEAR(camera.left(), 70, 4) << c.name;
        }
    }
}

TEST(ShotCardRenderer, InkColourRule)
{
    ShotCardMetadata metadata;
    // One exposure value is enough to put text in the strip.
    metadata.iso = "100";
    for (const auto &[background, expectDark] :
         {std::pair{ShotCardColor::white(), true}, std::pair{ShotCardColor::black(), false},
          std::pair{ShotCardColor{0.6, 0.6, 0.6, 1}, false}, std::pair{ShotCardColor{0.9, 0.9, 0.2, 1}, true}}) {
        ShotCardConfiguration configuration;
        configuration.background = background;
        const auto image = renderShotCardImage(photo(1000, 800), metadata, configuration);
        int darkest = 255;
        int lightest = 0;
        // The strip starts at y 800 and is 120 high. Photo rows must stay out of the scan, because
        // their colour would count towards the darkest and lightest values.
        for (int y = 820; y < 900; ++y) {
            for (int x = 0; x < 1000; ++x) {
                darkest = std::min(darkest, qGray(image->pixel(x, y)));
                lightest = std::max(lightest, qGray(image->pixel(x, y)));
            }
        }
        // The limits lie beyond the backgrounds' own greys, so only ink can meet them: the yellow
        // is about 202 and must show something under 40, the mid grey is 153 and must show
        // something over 215.
        if (expectDark)
            EXPECT_LT(darkest, 40);
        else
            EXPECT_GT(lightest, 215);
    }
}

TEST(ShotCardRenderer, HandleOnlyIsCentredAndEverythingHiddenIsPlain)
{
    ShotCardConfiguration handleOnly;
    // The surrounding spaces and line break must take no room, or the name would sit off centre.
    handleOnly.userHandle = "  lena.shoots\n";
    const auto image = renderShotCardImage(photo(2000, 1500), {}, handleOnly);
    const QRect strip(0, 1500, 2000, 240);
    const QRect ink = inkBounds(*image, strip, Qt::white);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 1000, 6);
    EXPECT_GT(ink.top(), 1500 + 120);   // in the lower half of the strip
    EXPECT_LE(ink.bottom(), 1740 - 40); // above the bottom inset

    ShotCardConfiguration hidden = handleOnly;
    hidden.showCameraInfo = hidden.showExif = hidden.showCreator = false;
    // The metadata and the handle would both give text here, so an empty strip is down to the
    // three switches.
    const auto plain = renderShotCardImage(photo(2000, 1500), canonMetadata(), hidden);
    EXPECT_TRUE(inkBounds(*plain, strip, Qt::white).isEmpty());
}

TEST(ShotCardRenderer, AnyHandleStaysInsideTheStrip)
{
    // Covers one unbroken run of letters, a script without spaces, right-to-left text, and a
    // direction override with emoji outside the basic plane.
    const QString handles[] = {QString(3000, QChar('W')),
                               QStringLiteral("写真家の名前はとても長いです写真家の名前はとても長いです"),
                               QStringLiteral("مصور فوتوغرافي محترف جدا جدا جدا جدا جدا جدا جدا جدا جدا جدا جدا"),
                               QStringLiteral("\u202Eevil\u202C 🙂🙂🙂")};
    for (const QString &handle : handles) {
        ShotCardConfiguration configuration;
        configuration.userHandle = handle.toStdString();
        configuration.padding = ShotCardPadding::medium;
        ShotCardMetadata metadata = canonMetadata();
        // A very long model name makes the camera block compete with the handle for the same
        // strip.
        metadata.model = std::string(500, 'M');
        const auto image = renderShotCardImage(photo(1200, 900), metadata, configuration);
        ASSERT_TRUE(image);
        const double pad = 36;
        // The photo scales to the width between the pads: 900 * 1128 / 1200 = 846. The card is
        // then 36 + 846 + 144 = 1026 high.
        const double inner = 900 * (1200 - 2 * pad) / 1200;
        EXPECT_EQ(image->size(), QSize(1200, int(std::round(pad + inner + 144))));
        EXPECT_TRUE(
            photoAreaIntact(*image, QRect(int(pad) + 1, int(pad) + 1, 1200 - 2 * int(pad) - 2, int(inner) - 2)));
        const QRect ink = inkBounds(*image, QRect(0, int(pad + inner), 1200, 144), Qt::white);
        EXPECT_GE(ink.left(), 36 - 1);
        EXPECT_LE(ink.right(), 1200 - 36 + 1);
    }
}

TEST(BrandLogoImage, EveryWordmarkHasBothVariants)
{
    for (const CameraBrand brand : allCases<CameraBrand>()) {
        for (const LogoAppearance appearance : {LogoAppearance::light, LogoAppearance::dark}) {
            // Both directions must be above zero; a default QSizeF is -1 by -1 and fails just as a
            // zero size does.
            const QSizeF size = brandLogoNaturalSize(brand, appearance);
            EXPECT_GT(size.width(), 0) << brandLogoResourcePath(brand, appearance).toStdString();
            EXPECT_GT(size.height(), 0);
        }
    }
    // Pins the naming scheme: the two-word brand is written with a hyphen and the appearance comes
    // last.
    EXPECT_EQ(brandLogoResourcePath(CameraBrand::omSystem, LogoAppearance::dark), ":/Brands/om-system-dark.svg");
}

} // namespace
} // namespace vistrel
