#include "media/codecs/jpeg/JpegEncoder.h"

#include "MediaFixtures.h"
#include "media/codecs/ImageDecoder.h"
#include "support/JpegHeaderReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace vistrel {
namespace {

// The start value is fixed, so every run encodes the same pixels. The generator relies on unsigned
// arithmetic wrapping at 32 bits; red and blue come from its state, green from the position.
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

// The returned source keeps a reference to the image, which therefore has to outlive every encode
// that uses it. The flag picks between the two ways in which a source may deliver rows.
JpegRowSource rowsOf(const QImage &image, bool viaScratch)
{
    return [&image, viaScratch](int y, int count, const uchar **rows, uchar *scratch) {
        for (int i = 0; i < count; ++i) {
            if (viaScratch) {
                // Row i starts i * width * 4 bytes in, as RGB32 takes 4 bytes a pixel: at width
                // 1285, row 2 starts at 10280. The scratch memory has to hold count such rows.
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
    // JPEG blocks are 8 pixels wide and high: 1285 = 160 * 8 + 5 and 1100 = 137 * 8 + 4, so the
    // first two cases need padding at the right and at the bottom.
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

// Bands of one colour above and below a picture, their edges on no strip or block boundary: the
// file decodes like one encode of the whole image with its metadata, rows of strips of one
// colour are never asked for, and every row is reported done exactly once.
TEST(JpegEncoderRows, StripsOfOneColourDecodeLikeOneEncode)
{
    const struct {
        QSize size;
        int pictureTop, pictureBottom;
        int threads;
    } cases[] = {
        {{1285, 1900}, 301, 1500, 2},
        {{640, 3000}, 1003, 2990, 1},
        {{97, 2000}, 0, 1, 3},
    };
    const QRgb band = qRgb(200, 30, 90);
    const QColorSpace p3(QColorSpace::DisplayP3);
    JpegMetadataSegments metadata;
    metadata.exif = test::exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Model"] = "Strip Camera"; });
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " on " << c.threads);
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(band);
        const QImage picture = noise(c.size.width(), c.pictureBottom - c.pictureTop);
        for (int y = c.pictureTop; y < c.pictureBottom; ++y)
            std::memcpy(image.scanLine(y), picture.constScanLine(y - c.pictureTop), size_t(image.bytesPerLine()));
        image.setColorSpace(p3);

        std::mutex mutex;
        std::vector<int> asked(size_t(c.size.height())), done(size_t(c.size.height()));
        JpegRowsOptions options;
        options.threads = c.threads;
        options.metadata = metadata;
        // Both ranges leave out their end. With a picture from row 301, 13 rows from 288 are still
        // all band, while 14 take in row 301 and have no single colour.
        options.uniformColor = [&](int top, int count) -> std::optional<QRgb> {
            if (top < c.pictureBottom && top + count > c.pictureTop)
                return std::nullopt;
            return band;
        };
        options.rowsDone = [&](int top, int count) {
            std::lock_guard lock(mutex);
            for (int y = top; y < top + count; ++y)
                ++done[size_t(y)];
        };
        const JpegRowSource plain = rowsOf(image, false);
        const auto source = [&](int y, int count, const uchar **rows, uchar *scratch) {
            {
                // Encoder threads may call this at the same time, so the counts are locked. The
                // lock is released before the rows are fetched.
                std::lock_guard lock(mutex);
                for (int i = 0; i < count; ++i)
                    ++asked[size_t(y + i)];
            }
            return plain(y, count, rows, scratch);
        };
        const std::optional<QByteArray> whole = encodeJpeg(image, metadata);
        const std::optional<QByteArray> strips = encodeJpegRows(c.size, p3, source, options);
        ASSERT_TRUE(whole && strips);
        const DecodeResult a = decodePhoto(*whole), b = decodePhoto(*strips);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b.photo->iccProfile, a.photo->iccProfile);
        EXPECT_EQ(b.photo->image, a.photo->image);
        EXPECT_EQ(test::readMetadata(*strips).text("Exif.Image.Model"), "Strip Camera");

        // Counting the ones catches both failures: a row left out stays at 0 and a row reported
        // twice reaches 2.
        EXPECT_EQ(std::count(done.begin(), done.end(), 1), c.size.height());
        for (int y = c.pictureTop; y < c.pictureBottom; ++y)
            ASSERT_EQ(asked[size_t(y)], 1) << "picture row " << y;
        const auto pictureRows = c.pictureBottom - c.pictureTop;
        // The loop above has shown that each picture row counts once, so the difference is the
        // band rows read. In the first case it has to stay below 350, half of 701; a strip that
        // crosses a band edge still needs its band rows.
        EXPECT_LT(std::count(asked.begin(), asked.end(), 1) - pictureRows, (c.size.height() - pictureRows) / 2)
            << "most rows of the bands were never read";
    }
}

// The luma DC quantizer libjpeg's standard table gives at a quality (the table's 16, scaled).
int standardLumaDc(int quality)
{
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    return std::clamp((16 * scale + 50) / 100, 1, 255);
}

// The quality and the chroma asked for reach the file, also in strips on several threads with
// strips of one colour among them, and the file decodes to the pixels of one encode with the same
// options. A 4:2:0 strip is a whole number of its 16-row blocks, also in a picture so wide that a
// strip has fewer than 128 rows within the largest restart interval.
TEST(JpegEncoderRows, QualityAndChromaAsAskedInStripsToo)
{
    const struct {
        int quality;
        JpegChroma chroma;
        int threads;
        QSize size;
        int pictureTop, pictureBottom; // the rest is a band of one colour; no multiple of 8 or 16
    } cases[] = {
        {80, JpegChroma::full, 3, {1285, 1900}, 301, 1509},
        {60, JpegChroma::half, 3, {1285, 1900}, 301, 1509},
        {100, JpegChroma::half, 1, {1285, 1900}, 301, 1509},
        {20, JpegChroma::half, 2, {33001, 300}, 0, 300},
    };
    const QRgb band = qRgb(200, 30, 90);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality
                                        << (c.chroma == JpegChroma::half ? " 4:2:0" : " 4:4:4") << " on " << c.threads
                                        << ", " << c.size.width() << " wide");
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(band);
        const QImage picture = test::gradientImage(c.size.width(), c.pictureBottom - c.pictureTop);
        for (int y = c.pictureTop; y < c.pictureBottom; ++y)
            std::memcpy(image.scanLine(y), picture.constScanLine(y - c.pictureTop), size_t(image.bytesPerLine()));
        JpegRowsOptions once;
        once.quality = c.quality;
        once.chroma = c.chroma;
        JpegRowsOptions strips = once;
        strips.threads = c.threads;
        strips.uniformColor = [&](int top, int count) -> std::optional<QRgb> {
            if (top < c.pictureBottom && top + count > c.pictureTop)
                return std::nullopt;
            return band;
        };
        const std::optional<QByteArray> whole = encodeJpegRows(c.size, {}, rowsOf(image, false), once);
        const std::optional<QByteArray> joined = encodeJpegRows(c.size, {}, rowsOf(image, true), strips);
        ASSERT_TRUE(whole && joined);
        for (const QByteArray &bytes : {*whole, *joined}) {
            const test::JpegHeader header = test::readJpegHeader(bytes);
            ASSERT_TRUE(header.readable);
            EXPECT_EQ(header.fullChroma, c.chroma == JpegChroma::full);
            EXPECT_EQ(header.lumaSampling, c.chroma == JpegChroma::full ? 1 : 2);
            EXPECT_EQ(header.lumaDcQuantizer, standardLumaDc(c.quality));
        }
        const DecodeResult a = decodePhoto(*whole), b = decodePhoto(*joined);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b.photo->image, a.photo->image);
    }
}

TEST(JpegEncoderRows, GivingUpGivesNothing)
{
    const QImage image = noise(640, 1600);
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        // y is the first row of a request, so one that starts before 900 is served even if it
        // reaches further, and one that starts at 900 or later gives up.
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
