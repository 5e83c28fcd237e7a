/*
 * Builds photos in memory, hands their bytes to readPhotoSignature and compares the container and
 * claimed size it reports with what went in. A table of containers comes first, including bytes
 * that name a container but give no size; then a JPEG with too many segments, which decodePhoto
 * must refuse too; then a lossless webp.
 */
#include "media/codecs/PhotoSignature.h"

#include "media/codecs/ImageDecoder.h"
#include "media/codecs/jpeg/JpegSegments.h"

#include "HostileFixtures.h"
#include "media/ByteView.h"
#include "support/PixelSizePrinting.h"
#include "support/TiffFixture.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// The size read from the first bytes must be the picture's own: a wrong one would refuse a good
// photo as over the pixel limit, or let a huge one through to the decoder.
TEST(PhotoSignature, TellsTheKindAndTheStoredSizeFromTheFirstBytes)
{
    // The sides differ, so a reader that swaps width and height fails.
    const QImage picture = quadrantImage(37, 23);
    JpegFixture tagged;
    // Orientation 6 asks for a quarter turn, which would show the picture as 23 x 37; expecting 37
    // x 23 pins down the stored size.
    tagged.exif = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(6); });
    tagged.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    QImage translucent = picture.convertToFormat(QImage::Format_ARGB32);
    // One pixel of alpha 4 makes sure there is transparency to store; an encoder may drop an alpha
    // channel that is opaque throughout.
    translucent.setPixel(0, 0, qRgba(1, 2, 3, 4));
    const struct {
        const char *name;
        QByteArray bytes;
        PhotoContainer container;
        std::optional<PixelSize> size;
    } cases[] = {
        {"jpeg", writeJpeg(picture), PhotoContainer::jpeg, PixelSize(37, 23)},
        {"jpeg behind EXIF and ICC segments (stored size, not turned)", writeJpeg(picture, tagged),
         PhotoContainer::jpeg, PixelSize(37, 23)},
        {"progressive jpeg", writeJpeg(picture, {JpegKind::progressive}), PhotoContainer::jpeg, PixelSize(37, 23)},
        {"png", writeWithQt(picture, "png"), PhotoContainer::png, PixelSize(37, 23)},
        {"gif", writeGif(picture), PhotoContainer::gif, PixelSize(37, 23)},
        {"lossy webp", writeWithQt(picture, "webp"), PhotoContainer::webp, PixelSize(37, 23)},
        {"webp with alpha (extended)", writeWithQt(translucent, "webp"), PhotoContainer::webp, PixelSize(37, 23)},
        {"webp with EXIF", withWebpExif(writeWithQt(picture, "webp"), tagged.exif, picture.size()),
         PhotoContainer::webp, PixelSize(37, 23)},
        {"bmp", writeWithQt(picture, "bmp"), PhotoContainer::bmp, PixelSize(37, 23)},
        {"jpeg behind 250,000 empty comments (a megabyte)", jpegBehindEmptySegments(writeJpeg(picture), 0xFE, 250000),
         PhotoContainer::jpeg, PixelSize(37, 23)},
        {"tiff", writeTiff({{picture, {}}}), PhotoContainer::tiffLike, PixelSize(37, 23)},
        {"tiff whose first page is a reduced picture (a raw file's preview)",
         writeTiff({{picture, {TiffEntry::longs(254, {1})}}}), PhotoContainer::tiffLike, std::nullopt},
        {"heif brand",
         QByteArray("\0\0\0\x18"
                    "ftypheic\0\0\0\0mif1heic",
                    24),
         PhotoContainer::isoMedia, std::nullopt},
        {"video",
         QByteArray("\0\0\0\x18"
                    "ftypisom\0\0\0\0isomavc1",
                    24),
         PhotoContainer::unknown, std::nullopt},
        {"text", "Dear diary", PhotoContainer::unknown, std::nullopt},
        {"jpeg signature alone", QByteArray("\xFF\xD8\xFF", 3), PhotoContainer::jpeg, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoSignature signature = readPhotoSignature(byteView(c.bytes));
        EXPECT_EQ(signature.container, c.container);
        EXPECT_EQ(signature.claimedSize, c.size);
    }
}

TEST(PhotoSignature, MoreSegmentsBeforeTheFrameThanAnyPhotoHasAreRefused)
{
    // The comments alone use up the limit, so the segments that the JPEG itself has before its
    // frame take the count past it.
    const QByteArray bytes = jpegBehindEmptySegments(writeJpeg(quadrantImage(16, 16)), 0xFE, jpegMaxSegments);
    const PhotoSignature signature = readPhotoSignature(byteView(bytes));
    // A refused photo still keeps its kind; only the size is withheld.
    EXPECT_EQ(signature.container, PhotoContainer::jpeg);
    EXPECT_EQ(signature.claimedSize, std::nullopt);
    // The limit is spelled out here, so changing jpegMaxSegments means changing this text.
    EXPECT_EQ(signature.refusal, "more than 1048576 segments before the picture");
    EXPECT_EQ(decodePhoto(bytes).error.toStdString(), signature.refusal);
}

TEST(PhotoSignature, AWebpLosslessHeaderGivesItsSize)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100); // lossless
    ASSERT_TRUE(writer.write(quadrantImage(301, 7)));
    // The first chunk's type follows "RIFF", a four-byte length and "WEBP", hence offset 12.
    // Without this check a lossy file could pass and leave the lossless header untested.
    ASSERT_EQ(bytes.mid(12, 4), "VP8L");
    // The header packs width - 1 and height - 1 in 14 bits each: 300 spills into a second byte,
    // and 6 starts inside that same byte.
    EXPECT_EQ(readPhotoSignature(byteView(bytes)).claimedSize, PixelSize(301, 7));
}

} // namespace
} // namespace vistrel
