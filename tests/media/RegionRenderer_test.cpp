/*
 * Checks how renderImageRegion cuts a rectangle out of a photo: which pixels it holds, when it
 * shares the photo's memory and what it gives beyond the edges. The photos carry each pixel's
 * position in its colour, so an expected value follows from the coordinates alone.
 */
#include "media/export/RegionRenderer.h"

#include "MediaFixtures.h"

#include <QColorSpace>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Red holds x and green holds y, so pixel (13, 27) is qRgb(13, 27, 7). A channel keeps eight bits:
// sides over 256 would make positions repeat.
QImage numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 7));
    }
    return image;
}

TEST(RegionRenderer, TileHoldsExactlyTheRegionAtOnePixelPerUnit)
{
    QImage photo = numbered(200, 150);
    photo.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    // The whole photo, an inner part, the last pixel alone and a strip that ends at the right edge
    // (150 + 50 = 200).
    const QRect rects[] = {{0, 0, 200, 150}, {13, 27, 61, 44}, {199, 149, 1, 1}, {150, 0, 50, 150}};
    for (const QRect &rect : rects) {
        SCOPED_TRACE(rect.x());
        const QImage tile = renderImageRegion(photo, rect);
        ASSERT_EQ(tile.size(), rect.size());
        EXPECT_EQ(tile.devicePixelRatio(), 1.0);
        EXPECT_EQ(tile.colorSpace(), photo.colorSpace());
        // About seven samples a side: a height of 44 steps by 6. The lower bound of 1 matters for
        // the one-pixel region, where 1 / 7 is 0 and the loop would not advance.
        for (int y = 0; y < rect.height(); y += std::max(1, rect.height() / 7)) {
            for (int x = 0; x < rect.width(); x += std::max(1, rect.width() / 7))
                ASSERT_EQ(tile.pixel(x, y), photo.pixel(rect.x() + x, rect.y() + y));
        }
    }
}

TEST(RegionRenderer, TileSharesThePhotosRowsAndNeitherSideSeesTheOthersChanges)
{
    QImage photo = numbered(100, 80);
    photo.setColorSpace(QColorSpace(QColorSpace::DisplayP3)); // setting it on a shared image would copy
    const QRect rect(10, 20, 30, 40);
    QImage tile = renderImageRegion(photo, rect);
    // constBits() does not detach; bits() on the shared photo would copy its rows and spoil the
    // comparison. At 400 bytes a row the tile should start 20 * 400 + 10 * 4 = 8040 bytes in.
    const uchar *rows = photo.constBits();
    // No copy: the tile's first pixel is the photo's pixel at the region's corner.
    EXPECT_EQ(tile.constBits(), rows + rect.y() * photo.bytesPerLine() + rect.x() * 4);

    photo.fill(Qt::black); // detaches the photo; the tile keeps the old rows
    EXPECT_EQ(tile.pixel(0, 0), qRgb(10, 20, 7));
    tile.setPixel(0, 0, qRgb(1, 2, 3)); // detaches the tile
    EXPECT_EQ(photo.pixel(10, 20), qRgb(0, 0, 0));
    EXPECT_EQ(tile.pixel(0, 0), qRgb(1, 2, 3));

    // The temporary photo dies at the end of this statement, so the tile must keep the rows alive
    // itself. Its pixel (2, 3) was the photo's (7, 8).
    const QImage alive = renderImageRegion(numbered(50, 50), QRect(5, 5, 10, 10)); // the photo is gone now
    EXPECT_EQ(alive.pixel(2, 3), qRgb(7, 8, 7));
}

TEST(RegionRenderer, PartsOutsideThePhotoAreTransparentAndOtherFormatsAreCopied)
{
    const QImage photo = numbered(40, 30);
    // The photo ends at 40 x 30, so only the tile's top left 10 x 10 pixels are covered. Tile
    // pixel (15, 15) would be the photo's (45, 35), which does not exist.
    const QImage overhanging = renderImageRegion(photo, QRect(30, 20, 20, 20));
    ASSERT_EQ(overhanging.size(), QSize(20, 20));
    EXPECT_EQ(overhanging.pixel(0, 0), qRgb(30, 20, 7));
    EXPECT_EQ(qAlpha(overhanging.pixel(15, 15)), 0);

    const QImage rgb888 = photo.convertToFormat(QImage::Format_RGB888);
    const QImage tile = renderImageRegion(rgb888, QRect(5, 6, 7, 8));
    ASSERT_EQ(tile.size(), QSize(7, 8));
    EXPECT_EQ(tile.pixel(1, 1), qRgb(6, 7, 7));
    // A region without width gives a null image.
    EXPECT_TRUE(renderImageRegion(photo, QRect(0, 0, 0, 5)).isNull());
}

} // namespace
} // namespace vistrel
