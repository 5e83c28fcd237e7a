#include "media/MediaFixtures.h"

#include "media/codecs/ImageDecoder.h"
#include "media/shotcard/ShotCardExport.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The strip's colour as a colour-managed viewer shows it: the written file read back with its
// profile and converted to sRGB.
QColor stripColourOnScreen(const QString &file, QPoint inStrip)
{
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.colorSpace().isValid())
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return image.pixelColor(inStrip);
}

TEST(ShotCardStripColour, ChosenColoursLookTheSameOnPhotosOfEveryProfile)
{
    // #3366CC in sRGB, and the sRGB white: on an Adobe RGB photo the numbers written as they are
    // read back as about (0, 102, 208).
    const struct {
        const char *name;
        QByteArray icc;
        ShotCardColor background;
    } cases[] = {
        {"adobe rgb", QColorSpace(QColorSpace::AdobeRgb).iccProfile(), {0.2, 0.4, 0.8, 1}},
        {"display p3", QColorSpace(QColorSpace::DisplayP3).iccProfile(), {0.2, 0.4, 0.8, 1}},
        {"srgb profile", QColorSpace(QColorSpace::SRgb).iccProfile(), {0.2, 0.4, 0.8, 1}},
        {"no profile", {}, {0.2, 0.4, 0.8, 1}},
        {"adobe rgb, white", QColorSpace(QColorSpace::AdobeRgb).iccProfile(), ShotCardColor::white()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::JpegFixture fixture;
        fixture.icc = c.icc;
        fixture.quality = 100;
        const QByteArray jpeg = test::writeJpeg(test::quadrantImage(400, 300), fixture);
        const DecodeResult decoded = decodePhoto(jpeg);
        ASSERT_TRUE(decoded);
        ShotCardConfiguration configuration;
        configuration.background = c.background;
        configuration.padding = ShotCardPadding::medium;
        const QList<QUrl> files = exportShotCard(decoded.photo->image, {}, configuration, jpeg).files;
        ASSERT_EQ(files.size(), 1);
        const QString path = files.first().toLocalFile();

        const QColor expected =
            QColor::fromRgbF(float(c.background.red), float(c.background.green), float(c.background.blue));
        // Pad 12 round the photo (its left margin), then the strip 48 high from y 294.
        for (const QPoint at : {QPoint(5, 150), QPoint(200, 330)}) {
            const QColor seen = stripColourOnScreen(path, at);
            ASSERT_TRUE(seen.isValid());
            EXPECT_NEAR(seen.red(), expected.red(), 3) << at.x() << "," << at.y();
            EXPECT_NEAR(seen.green(), expected.green(), 3) << at.x() << "," << at.y();
            EXPECT_NEAR(seen.blue(), expected.blue(), 3) << at.x() << "," << at.y();
        }
        // The file keeps the photo's profile, so that the photo itself is unchanged.
        QImageReader reader(path);
        EXPECT_EQ(reader.read().colorSpace().iccProfile().isEmpty(), c.icc.isEmpty());
        QFile::remove(path);
    }
}

} // namespace
} // namespace vistrel
