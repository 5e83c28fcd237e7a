// A picture's part of a photo's gain map: resampled over its region at the photo's scale, and no
// boost where the picture shows no photo.
#include "media/export/ExportGainMap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vistrel {
namespace {

// A grey map whose value rises by 2 a pixel to the right and 1 a pixel down: bilinear sampling of
// it is the same plane, so every expected value is known exactly.
QImage rampMap(int width, int height)
{
    QImage map(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map.scanLine(y)[x] = uchar(2 * x + y);
    return map;
}

// The ramp's value at (u, v) in map coordinates (pixel centres at .5), its edges held.
double rampAt(const QImage &map, double u, double v)
{
    const double x = std::clamp(u - 0.5, 0.0, double(map.width() - 1));
    const double y = std::clamp(v - 0.5, 0.0, double(map.height() - 1));
    return 2 * x + y;
}

int grey(const QImage &map, int x, int y) { return map.constScanLine(y)[x]; }

GainMapMetadata values(double min, double max, double gamma = 1)
{
    GainMapMetadata metadata;
    metadata.channel.fill({min, max, gamma, 1.0 / 64, 1.0 / 64});
    metadata.alternateHeadroom = max;
    return metadata;
}

TEST(ExportGainMap, ATilesMapIsTheSourceMapResampledOverItsRegion)
{
    // A photo of 300 x 200 with a map of 100 x 50: a third and a quarter of it.
    const ExportGainMap source{rampMap(100, 50), values(-1, 3), QRectF(0, 0, 300, 200)};
    const struct {
        const char *name;
        QRect region;
        QSize map; // the photo's scale kept, each side rounded
    } cases[] = {
        {"a tile whose edges fall inside map pixels", {50, 22, 100, 80}, {33, 20}},
        {"the photo's corner", {200, 120, 100, 80}, {33, 20}},
        {"the whole photo", {0, 0, 300, 200}, {100, 50}},
        {"a sliver smaller than a map pixel", {7, 5, 1, 2}, {1, 1}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const PictureGainMap map = gainMapForPicture(source, ExportPicture::of(entry.region));
        ASSERT_EQ(map.pixels.size(), entry.map);
        EXPECT_EQ(map.pixels.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(map.metadata, source.metadata);
        double largest = 0;
        for (int j = 0; j < entry.map.height(); ++j) {
            for (int i = 0; i < entry.map.width(); ++i) {
                // The centre of the photo's area under map pixel (i, j), in the source map's pixels.
                const double x = entry.region.x() + (i + 0.5) * entry.region.width() / entry.map.width();
                const double y = entry.region.y() + (j + 0.5) * entry.region.height() / entry.map.height();
                largest = std::max(largest, std::abs(grey(map.pixels, i, j) - rampAt(source.pixels, x / 3, y / 4)));
            }
        }
        EXPECT_LE(largest, 0.5); // the rounding to 8 bits
    }
}

TEST(ExportGainMap, BandsAndStripsHaveTheValueOfNoBoost)
{
    // A 300 x 200 photo centred on a 300 x 300 square: bands of 50 above and below.
    ExportPicture square;
    square.region = QRect(0, 0, 300, 200);
    square.size = QSize(300, 300);
    square.origin = QPoint(0, 50);
    square.fill = [](const QByteArray &) { return QColor(Qt::white); };
    // The card's strip: the photo at its own size over a strip of 100 rows.
    ExportPicture card = ExportPicture::of(QRect(0, 0, 300, 200));
    card.size = QSize(300, 300);
    card.footer = [](const QByteArray &) { return QImage(300, 100, QImage::Format_RGB32); };
    for (const ExportPicture &picture : {square, card}) {
        const struct {
            double min, max, gamma;
            int neutral; // round(255 ((0 - min) / (max - min))^gamma)
        } ranges[] = {{-1, 3, 1, 64}, {0, 2.5, 1, 0}, {-2, 2, 2.2, 55}};
        for (const auto &range : ranges) {
            SCOPED_TRACE(range.min);
            const ExportGainMap source{rampMap(100, 50), values(range.min, range.max, range.gamma),
                                       QRectF(0, 0, 300, 200)};
            const PictureGainMap map = gainMapForPicture(source, picture);
            ASSERT_EQ(map.pixels.size(), QSize(100, 75));
            EXPECT_EQ(map.metadata, source.metadata);
            EXPECT_EQ(neutralGainMapValue(map.metadata, 0), range.neutral);
            for (int j = 0; j < 75; ++j) {
                // The centre of the map pixel's rows, in the photo's rows.
                const double y = (j + 0.5) * 4 - picture.origin.y();
                for (int i = 0; i < 100; i += 9) {
                    if (y < 0 || y >= 200)
                        ASSERT_EQ(grey(map.pixels, i, j), range.neutral) << i << "," << j;
                    else
                        ASSERT_NEAR(grey(map.pixels, i, j), rampAt(source.pixels, i + 0.5, y / 4), 0.5)
                            << i << "," << j;
                }
            }
        }
    }
}

TEST(ExportGainMap, AMapWhoseRangeLacksNoBoostIsRequantisedOnlyWhereABandNeedsIt)
{
    // Every pixel boosts at least 2^0.5: no value means no boost until the range reaches 0.
    const ExportGainMap source{rampMap(100, 50), values(0.5, 2.5, 2), QRectF(0, 0, 300, 200)};
    ExportPicture square;
    square.region = QRect(0, 0, 300, 200);
    square.size = QSize(300, 300);
    square.origin = QPoint(0, 50);
    square.fill = [](const QByteArray &) { return QColor(Qt::white); };
    const PictureGainMap banded = gainMapForPicture(source, square);
    EXPECT_EQ(banded.metadata.channel[0].min, 0);
    EXPECT_EQ(banded.metadata.channel[0].max, 2.5);
    EXPECT_EQ(banded.metadata.channel[0].gamma, 2);
    EXPECT_EQ(banded.metadata.alternateHeadroom, source.metadata.alternateHeadroom);
    EXPECT_EQ(grey(banded.pixels, 10, 0), 0);
    // Each photo pixel keeps its boost, to within half a step of the new range (0.06 where it is steepest).
    const auto boost = [](const GainMapChannel &c, double v) {
        return c.min + (c.max - c.min) * std::pow(v / 255.0, 1 / c.gamma);
    };
    for (int j = 13; j < 62; j += 7) {
        for (int i = 0; i < 100; i += 11) {
            const double before = boost(source.metadata.channel[0], rampAt(source.pixels, i + 0.5, j + 0.5 - 12.5));
            const double after = boost(banded.metadata.channel[0], grey(banded.pixels, i, j));
            EXPECT_NEAR(after, before, 0.03) << i << "," << j;
        }
    }
    // A tile shows only photo: its values and pixels stay the source's.
    const PictureGainMap tile = gainMapForPicture(source, ExportPicture::of(QRect(0, 0, 150, 100)));
    EXPECT_EQ(tile.metadata, source.metadata);
    EXPECT_EQ(grey(tile.pixels, 10, 5), 25);
}

TEST(ExportGainMap, ASquareDrawnWholeHasNoBoostBesideThePhoto)
{
    // The photo drawn at a fractional origin on a canvas of 320 x 200: 10.5 columns of band on the left.
    const ExportGainMap source{rampMap(100, 50), values(-1, 3), QRectF(10.5, 0, 300, 200)};
    const PictureGainMap map = gainMapForPicture(source, ExportPicture::of(QRect(0, 0, 320, 200)));
    ASSERT_EQ(map.pixels.size(), QSize(107, 50));
    for (int j = 0; j < 50; j += 7) {
        EXPECT_EQ(grey(map.pixels, 0, j), 64);
        EXPECT_EQ(grey(map.pixels, 1, j), 64);          // centre at 4.5: band
        EXPECT_NEAR(grey(map.pixels, 4, j), j, 1) << j; // centre at 13.5: the photo's first map column
        EXPECT_EQ(grey(map.pixels, 106, j), 64);        // centre at 319.5: past the photo's 310.5
    }
    // Drawn from a crop of the photo's rows 40 to 140 only, at row 60 of the canvas: the rest is band.
    const ExportGainMap cropped{rampMap(100, 50), values(-1, 3), QRectF(0, 20, 300, 200), QRectF(0, 60, 300, 100)};
    const PictureGainMap square = gainMapForPicture(cropped, ExportPicture::of(QRect(0, 0, 300, 220)));
    ASSERT_EQ(square.pixels.size(), QSize(100, 55));
    EXPECT_EQ(grey(square.pixels, 50, 14), 64);  // centre at 58: above the crop
    EXPECT_EQ(grey(square.pixels, 50, 15), 110); // centre at 62, photo row 42: map row 10.5
    EXPECT_EQ(grey(square.pixels, 50, 39), 134); // centre at 158, photo row 138: map row 34.5
    EXPECT_EQ(grey(square.pixels, 50, 40), 64);  // centre at 162: below it
    EXPECT_TRUE(gainMapForPicture({}, ExportPicture::of(QRect(0, 0, 4, 4))).pixels.isNull());
}

} // namespace
} // namespace vistrel
