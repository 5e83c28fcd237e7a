/*
 * Cuts grids, panoramas and squares out of a synthetic photo and compares the pieces with the
 * source pixel by pixel. patternedPhoto makes shifts visible, and assemble lays the pieces out by
 * the rectangles of their own plan, so that images and plan are checked against each other. The
 * square tests also follow the border colour through a colour space conversion and the blending at
 * a half-pixel offset.
 */
#include "media/tools/GridTiles.h"
#include "media/tools/PanoramaSlices.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QColorSpace>
#include <QPainter>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Every pixel different from its neighbours, so that a tile one pixel off shows.
QImage patternedPhoto(int width, int height)
{
    // One step right changes the channels by 7, 13 and 1 modulo 256, one step down by 3, 0 and 11.
    // Green depends on the column alone, which the square test relies on.
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + y * 3) & 0xff, (x * 13) & 0xff, (y * 11 + x) & 0xff);
    }
    return photo;
}

// The pieces put back together where their rectangles say, for comparison with the source.
QImage assemble(const QList<QImage> &pieces, const std::vector<Rect> &rects, QRect &covered)
{
    covered = QRect();
    for (const Rect &rect : rects)
        covered |= toQRect(rect);
    // Starts black, so a gap between pieces shows up as a difference from the source.
    QImage result(covered.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter painter(&result);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].size(), toQRect(rects[std::size_t(i)]).size());
        painter.drawImage(toQRect(rects[std::size_t(i)]).topLeft() - covered.topLeft(), pieces[i]);
    }
    return result;
}

TEST(GridTiles, TilesSideBySideAreTheSourceRegion)
{
    const QImage photo = patternedPhoto(600, 400);
    const GridTiles tiles = generateGridTiles(photo, {{60, 80}, 1.3, {-5, 4}}, GridLayoutOption::r3x3);
    ASSERT_FALSE(tiles.plan.failure);
    // Must stop the test on failure, because the lines below index into the list.
    ASSERT_EQ(tiles.images.size(), 9);
    QRect covered;
    const QImage together = assemble(tiles.images, tiles.plan.tiles, covered);
    // The union is exactly three tiles wide only if the tiles in a row neither overlap nor leave
    // gaps.
    EXPECT_EQ(covered.width(), 3 * tiles.images[0].width());
    EXPECT_EQ(covered.height(), 3 * tiles.images[0].height());
    EXPECT_TRUE(together == photo.copy(covered).convertToFormat(QImage::Format_RGB32));
}

TEST(PanoramaSlices, SlidesSideBySideAreTheSourceStrip)
{
    const QImage photo = patternedPhoto(800, 300);
    const PanoramaSlices slices = generatePanoramaSlices(photo, {{400, 100}, 1, {}}, PanoramaPartCount::four);
    ASSERT_EQ(slices.images.size(), 4);
    QRect covered;
    const QImage together = assemble(slices.images, slices.plan.slides, covered);
    // The 400:100 window is 4:1, so the full width of 800 gives a height of 200, centred at (300 -
    // 200) / 2 = 50.
    EXPECT_EQ(covered, QRect(0, 50, 800, 200));
    EXPECT_TRUE(together == photo.copy(covered));
}

TEST(SquareImage, CropCentredBetweenBorderBands)
{
    QImage photo = patternedPhoto(800, 600);
    photo.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const SquareBorderColor border{0, 0, 1, 1};
    const SquareImage square = generateSquareImage(photo, {{225, 400}, 1, {}}, SquareBorderDirection::vertical, border);
    ASSERT_TRUE(square.image);
    // The window's height of 400 maps to 600 photo pixels, a factor of 1.5. Its width becomes
    // 337.5, cut to 337, and the left edge (800 - 337.5) / 2 = 231.25, cut to 231. Centring 337 in
    // 600 leaves 131.5 on each side.
    EXPECT_EQ(square.plan.crop, (Rect{231, 0, 337, 600}));
    EXPECT_EQ(square.plan.drawOrigin, (Point{131.5, 0}));
    const QImage &image = *square.image;
    EXPECT_EQ(image.size(), QSize(600, 600));
    EXPECT_EQ(image.colorSpace(), photo.colorSpace());

    // The bands hold the border colour, converted into the photo's colour space.
    const QColor expectedBand =
        QColorSpace(QColorSpace::SRgb).transformationToColorSpace(photo.colorSpace()).map(QColor::fromRgbF(0, 0, 1, 1));
    // The crop covers 131.5 to 468.5, so 130 and 469 are the innermost columns that are pure band.
    for (const int x : {0, 130, 469, 599})
        EXPECT_EQ(image.pixelColor(x, 300).rgb(), expectedBand.rgb()) << x;
    // The crop sits half a pixel off the grid: column 131 mixes the band with the crop's first
    // column, and inner columns mix two neighbouring photo columns.
    const QColor edge = image.pixelColor(131, 300);
    EXPECT_NE(edge.rgb(), expectedBand.rgb());
    EXPECT_NE(edge.rgb(), photo.pixelColor(231, 300).rgb());
    // The centre of output column 232 lies 101 pixels into the crop, on the border between crop
    // columns 100 and 101. Their greens are 207 and 220, so about 213.5 is expected.
    const QColor a = photo.pixelColor(231 + 100, 300), b = photo.pixelColor(231 + 101, 300);
    const QColor inner = image.pixelColor(131 + 101, 300);
    EXPECT_NEAR(inner.green(), (a.green() + b.green()) / 2.0, 1.0);
}

TEST(SquareImage, SquareWindowHasNoBand)
{
    const QImage photo = patternedPhoto(400, 300);
    const SquareImage square =
        generateSquareImage(photo, {{100, 100}, 1, {}}, SquareBorderDirection::horizontal, {1, 0, 0, 1});
    ASSERT_TRUE(square.image);
    // 49.99999999999998 floors to 49: the window's left edge in photo pixels.
    EXPECT_EQ(square.plan.crop, (Rect{49, 0, 300, 300}));
    // With no band the crop lands on whole pixels, so the copy must be exact, without blending.
    EXPECT_TRUE(*square.image == photo.copy(49, 0, 300, 300));
}

TEST(SquareImage, CropOfNothingIsNoImage)
{
    const QImage photo = patternedPhoto(10, 10);
    // A zero or negative side gives an empty result instead of an empty image.
    EXPECT_FALSE(cropImage(photo, {0, 0, 0, 5}));
    EXPECT_FALSE(cropImage(photo, {2, 2, 5, -1}));
    ASSERT_TRUE(cropImage(photo, {2, 3, 4, 5}));
    EXPECT_EQ(cropImage(photo, {2, 3, 4, 5})->size(), QSize(4, 5));
    const SquareImage tiny = generateSquareImage(QImage(patternedPhoto(1, 1)), {{100, 100}, 4, {}},
                                                 SquareBorderDirection::vertical, SquareBorderColor::white());
    EXPECT_FALSE(tiny.image);
    // The reason for the missing image travels in the plan, so a caller has to look there.
    EXPECT_EQ(tiny.plan.failure->code, 93003);
}

} // namespace
} // namespace vistrel
