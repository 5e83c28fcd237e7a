#include "media/codecs/ImageDecoder.h"
#include "media/codecs/jpeg/JpegRowRanges.h"

#include "MediaFixtures.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Every row and column differs, with edges inside the chroma blocks: a row decoded from the wrong
// place, or upsampled without its true neighbours, changes pixels.
QImage texturedImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 7 + y * 13) % 256, (x * y / 5) % 251, ((x / 3) ^ (y / 5)) * 9 % 256);
    }
    return image;
}

DecodeResult decodeOn(const QByteArray &bytes, int threads)
{
    DecodeOptions options;
    options.threads = threads;
    return decodePhoto(bytes, options);
}

// 1111 rows: split in two ranges on every kind below (checked), neither ending on a block row.
constexpr int photoWidth = 203, photoHeight = 1111;

TEST(JpegRowRanges, RangesDecodeToTheRowsOfOneDecode)
{
    struct Case {
        const char *name;
        JpegFixture fixture;
        int blockRows;
    };
    JpegFixture fullChroma, gray, arithmetic, withProfile;
    fullChroma.fullChroma = true;
    gray.kind = JpegKind::gray;
    arithmetic.kind = JpegKind::arithmetic;
    withProfile.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const Case cases[] = {
        {"4:2:0", {}, 16},
        {"4:4:4", fullChroma, 8},
        {"grayscale", gray, 8},
        {"arithmetic coding", arithmetic, 16},
        {"Display P3", withProfile, 16},
    };
    const QImage picture = texturedImage(photoWidth, photoHeight);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(jpegRowRangeStarts(photoHeight, c.blockRows, 2).size(), 1u); // the ranges are really used
        const QByteArray bytes = writeJpeg(picture, c.fixture);
        const DecodeResult one = decodeOn(bytes, 1);
        ASSERT_TRUE(one) << qPrintable(one.error);
        for (const int threads : {2, 3, 8}) {
            SCOPED_TRACE(threads);
            const DecodeResult ranges = decodeOn(bytes, threads);
            ASSERT_TRUE(ranges) << qPrintable(ranges.error);
            EXPECT_EQ(ranges.photo->image, one.photo->image);
            EXPECT_EQ(ranges.photo->image.colorSpace(), one.photo->image.colorSpace());
            EXPECT_EQ(ranges.photo->iccProfile, one.photo->iccProfile);
        }
    }
}

TEST(JpegRowRanges, ADamagedFileEndsAsInOneDecode)
{
    const QByteArray bytes = writeJpeg(texturedImage(photoWidth, photoHeight));
    const qsizetype data = bytes.indexOf(QByteArray("\xFF\xDA", 2)) + 20;
    const auto cut = [&](double keep) { return bytes.left(data + qsizetype((bytes.size() - data) * keep)); };
    // Damage in the upper range's data, which the lower range's decoder reads through too, and in
    // the lower range's own.
    const auto marked = [&](double at, const char *marker) {
        QByteArray damaged = bytes;
        damaged.replace(data + qsizetype((bytes.size() - data) * at), 2, QByteArray(marker, 2));
        return damaged;
    };
    const auto garbled = [&](double at) {
        QByteArray damaged = bytes;
        for (qsizetype i = 0; i < 64; ++i)
            damaged[data + qsizetype((bytes.size() - data) * at) + i] = char(0x5A ^ (i * 37));
        return damaged;
    };
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"cut in the upper range", cut(0.3)},
        {"cut in the lower range", cut(0.9)},
        {"cut before the end marker", bytes.left(bytes.size() - 2)},
        {"end marker in the upper range", marked(0.3, "\xFF\xD9")},
        {"restart marker in the lower range", marked(0.9, "\xFF\xD3")},
        {"garbled upper range", garbled(0.3)},
        {"garbled lower range", garbled(0.9)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult one = decodeOn(c.bytes, 1);
        const DecodeResult ranges = decodeOn(c.bytes, 2);
        EXPECT_EQ(bool(ranges), bool(one));
        EXPECT_EQ(ranges.error, one.error);
        if (one && ranges) {
            EXPECT_EQ(ranges.photo->image, one.photo->image);
        }
    }
    EXPECT_FALSE(decodeOn(cut(0.9), 2));                    // rows lost are never made up
    EXPECT_TRUE(decodeOn(bytes.left(bytes.size() - 2), 2)); // every row there, only the end marker missing
}

TEST(JpegRowRanges, UpperRangesAreTallerAndStartOnBlockRows)
{
    // A 48-megapixel photo's 6048 rows of 16-row blocks. Eight threads get fewer ranges: the
    // lowest would be too short to gain.
    for (const auto &[threads, ranges] : {std::pair{2, 2}, {3, 3}, {8, 4}}) {
        SCOPED_TRACE(threads);
        const std::vector<int> starts = jpegRowRangeStarts(6048, 16, threads);
        ASSERT_EQ(starts.size(), size_t(ranges));
        EXPECT_EQ(starts[0], 0);
        for (size_t k = 1; k < starts.size(); ++k) {
            EXPECT_EQ(starts[k] % 16, 0);
            const int above = starts[k] - starts[k - 1];
            const int below = (k + 1 < starts.size() ? starts[k + 1] : 6048) - starts[k];
            EXPECT_GT(above, below); // the range below reads through more rows first
            EXPECT_GE(below, 256);
        }
    }
    EXPECT_EQ(jpegRowRangeStarts(6048, 16, 1), std::vector<int>{0});
    EXPECT_EQ(jpegRowRangeStarts(400, 16, 2), std::vector<int>{0}); // too short to gain
}

} // namespace
} // namespace vistrel
