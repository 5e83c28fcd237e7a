#include "media/JpegEncoder.h"

#include "media/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vistrel {
namespace {

QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(state >> 24), (x * 3 + y) & 255, int(state >> 8) & 255));
        }
    }
    return image;
}

JpegRowSource rowsOf(const QImage &image, bool viaScratch)
{
    return [&image, viaScratch](int y, int count, const uchar **rows, uchar *scratch) {
        for (int i = 0; i < count; ++i) {
            if (viaScratch) {
                uchar *row = scratch + qsizetype(i) * image.width() * 4;
                std::memcpy(row, image.constScanLine(y + i), size_t(image.width()) * 4);
                rows[i] = row;
            } else {
                rows[i] = image.constScanLine(y + i);
            }
        }
        return true;
    };
}

// Strips joined with restart markers must decode to what one encode of the whole image gives;
// sizes that are no multiple of the block size leave a partial last strip and padded blocks.
TEST(JpegEncoderRows, StripsDecodeLikeOneEncode)
{
    const struct {
        QSize size;
        int threads;
        bool viaScratch;
    } cases[] = {
        {{1285, 1100}, 2, false},
        {{1285, 1100}, 3, true},
        {{64, 5000}, 2, true},
        {{300, 200}, 2, false},
    };
    const QColorSpace p3(QColorSpace::DisplayP3);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " on " << c.threads);
        QImage image = noise(c.size.width(), c.size.height());
        image.setColorSpace(p3);
        const std::optional<QByteArray> whole = encodeJpeg(image);
        const std::optional<QByteArray> strips = encodeJpegRows(c.size, p3, rowsOf(image, c.viaScratch), c.threads);
        ASSERT_TRUE(whole && strips);
        const DecodeResult a = decodePhoto(*whole), b = decodePhoto(*strips);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b.photo->iccProfile, a.photo->iccProfile);
        EXPECT_EQ(b.photo->image, a.photo->image);
    }
}

TEST(JpegEncoderRows, GivingUpGivesNothing)
{
    const QImage image = noise(640, 1600);
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        const auto source = [&](int y, int count, const uchar **rows, uchar *) {
            for (int i = 0; i < count; ++i)
                rows[i] = image.constScanLine(y + i);
            return y < 900;
        };
        EXPECT_FALSE(encodeJpegRows(image.size(), {}, source, threads).has_value());
    }
}

} // namespace
} // namespace vistrel
