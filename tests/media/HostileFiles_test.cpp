// Small files that claim big pictures, and big files that are not what their names say: each is
// refused with its reason, before a pixel buffer is allocated or the rest of the file is read.
// The memory and time each refusal takes are measured by bench/hostile-files.sh, not here.
#include "media/ByteView.h"
#include "media/FileNameBytes.h"
#include "media/codecs/ImageDecoder.h"
#include "media/shotcard/ShotCardMetadataReader.h"
#include "media/tools/JpegPhotoSize.h"

#include "HostileFixtures.h"
#include "support/PixelSizePrinting.h"

#include <QColorSpace>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

constexpr qint64 gigabyte = qint64(1) << 30;

struct HostileCase {
    const char *name;
    std::function<QByteArray()> bytes;
    const char *error;
};

TEST(HostileFiles, HeadersClaimingMorePixelsThanTheLimitAreRefusedBeforeDecoding)
{
    const HostileCase cases[] = {
        {"jpeg 60000 x 60000", [] { return jpegClaiming(60000, 60000); }, "over the pixel limit"},
        {"png 100000 x 100000", [] { return pngClaiming(100000, 100000); }, "over the pixel limit"},
        {"png 2^31-1 x 2^31-1", [] { return pngClaiming(INT_MAX, INT_MAX); }, ""},
        {"gif 65535 x 65535", [] { return gifClaiming(65535, 65535); }, "over the pixel limit"},
        {"bmp 60000 x 60000", [] { return bmpClaiming(60000, 60000); }, "over the pixel limit"},
        {"tiff 60000 x 60000", [] { return tiffClaiming(60000, 60000); }, "over the pixel limit"},
        {"webp canvas 16384 x 16384",
         [] {
             const QImage picture = quadrantImage(16, 16);
             return withWebpExif(writeWithQt(picture, "webp"),
                                 exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Make"] = "Camera"; }),
                                 QSize(16384, 16384));
         },
         "over the pixel limit"},
        {"heif 20000 x 20000", [] { return heifClaiming(20000, 20000); }, "over the pixel limit"},
        // Within the pixel limit, but Qt's reader paints the whole screen for a 16 x 16 frame.
        {"gif screen 15000 x 15000", [] { return gifClaiming(15000, 15000); },
         "the GIF's screen is 15000 x 15000 pixels, over the 134 megapixels a GIF may have"},
    };
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.bytes();
        ASSERT_FALSE(bytes.isEmpty());
        const DecodeResult result = decodePhoto(bytes);
        EXPECT_FALSE(result);
        if (*c.error)
            EXPECT_EQ(result.error.toStdString(), c.error);
        else
            EXPECT_FALSE(result.error.isEmpty());
    }
}

TEST(HostileFiles, AGifScreenLargerThanItsFrameIsThePicture)
{
    // What lies outside the frame is the screen's background: the picture has the screen's size.
    const DecodeResult result = decodePhoto(gifClaiming(300, 200));
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(result.photo->image.size(), QSize(300, 200));
    EXPECT_EQ(result.photo->image.pixel(0, 0), quadrantColors[0]);
}

TEST(HostileFiles, AHugeColourProfileIsNotCarriedIntoThePhoto)
{
    // 64 MB of profile in a file of a few kilobytes: the picture is read, the profile dropped.
    const QByteArray bytes = pngWithProfileOf(64 << 20);
    ASSERT_LT(bytes.size(), 1 << 20);
    const DecodeResult result = decodePhoto(bytes);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(result.photo->image.size(), QSize(16, 16));
    EXPECT_LT(result.photo->iccProfile.size(), 1 << 20);
}

// A file of `size` bytes that starts with `head` and is a hole after it: it takes no disk.
QString sparseFile(const QTemporaryDir &folder, const char *name, const QByteArray &head, qint64 size)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(head), head.size());
    EXPECT_EQ(::ftruncate(file.handle(), off_t(size)), 0);
    return path;
}

TEST(HostileFiles, AFileIsRefusedFromItsFirstBytesWhateverItsSize)
{
    QTemporaryDir folder;
    const struct {
        const char *name;
        QByteArray head;
        qint64 size;
        const char *error;
    } cases[] = {
        {"zeros.jpg", {}, 3 * gigabyte, "not an image"},
        {"text.png", "these are not the bytes of a photo\n", 3 * gigabyte, "not an image"},
        {"video.heic",
         QByteArray("\0\0\0\x18"
                    "ftypmp42\0\0\0\0mp42isom",
                    24),
         gigabyte, "not an image"},
        {"claims.png", pngClaiming(100000, 100000), gigabyte, "over the pixel limit"},
        {"claims.jpg", jpegClaiming(60000, 60000), gigabyte, "over the pixel limit"},
        {"huge.tiff", writeWithQt(quadrantImage(64, 48), "tiff"), 3 * gigabyte, "over the pixel limit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoFileBytes file = readPhotoFileBytes(sparseFile(folder, c.name, c.head, c.size));
        EXPECT_FALSE(file.bytes);
        EXPECT_EQ(file.error.toStdString(), c.error);
    }
}

TEST(HostileFiles, OfAJpegOnlyWhatItsPictureCanFillIsRead)
{
    // A small JPEG followed by 3 GB of something else (here a hole): the photo is read, and of
    // the file only the part a 64 x 48 picture and its metadata can need.
    QTemporaryDir folder;
    const QByteArray jpeg = writeJpeg(quadrantImage(64, 48));
    const DecodeResult result = loadPhotoFile(sparseFile(folder, "tail.jpg", jpeg, 3 * gigabyte));
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(result.photo->image.size(), QSize(64, 48));
    EXPECT_TRUE(result.photo->sourceBytes.startsWith(jpeg));
    EXPECT_LE(result.photo->sourceBytes.size(), 64 * 48 * 16 + (64 << 20));
}

// A real PNG or WebP start, camera tags and all, followed by gigabytes of zeros (a hole): the
// chunks end at the first run of zeros. Neither the metadata readers nor the file reader go on
// into them (exiv2 used to walk them twelve bytes at a time for minutes). The WebP's picture is
// whole, and opens as libwebp opens it (skipping the zeros, which it reads as empty chunks).
TEST(HostileFiles, AChunkedFileFollowedByGigabytesOfZerosIsReadToWhereItsChunksEnd)
{
    const QByteArray exif = exifBlock([](Exiv2::ExifData &tags) { tags["Exif.Image.Make"] = "Zeros Camera"; });
    const QByteArray png = withPngExif(writeWithQt(quadrantImage(64, 48), "png"), exif);
    QByteArray webp = withWebpExif(writeWithQt(quadrantImage(64, 48), "webp"), exif, QSize(64, 48));
    putLittleEndian(webp, 4, quint32(3 * gigabyte - 8), 4); // the RIFF claims the zeros
    const struct {
        const char *name;
        QByteArray head; // all of the file that is chunks
        bool decodes;
    } cases[] = {
        // The signature, the header chunk and the eXIf chunk, with no picture data.
        {"tail.png", png.left(8 + 25 + 12 + exif.size()), false},
        {"tail.webp", webp, true},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = sparseFile(folder, c.name, c.head, 3 * gigabyte);

        const std::optional<PhotoHeaderInfo> header = readPhotoHeaderFile(fileNameBytes(path).toStdString());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->metadata.camera, "Zeros Camera");
        EXPECT_EQ(header->uprightSize, PixelSize(64, 48));
        // From bytes, as the ShotCard reads them, with zeros after the chunks.
        const QByteArray inMemory = c.head + QByteArray(16 << 20, '\0');
        EXPECT_EQ(readPhotoHeader(byteView(inMemory)).metadata.camera, "Zeros Camera");
        EXPECT_EQ(readPhotoHeader(byteView(inMemory)).uprightSize, PixelSize(64, 48));

        const PhotoFileBytes file = readPhotoFileBytes(path);
        ASSERT_TRUE(file.bytes) << file.error.toStdString();
        EXPECT_EQ(*file.bytes, c.head);
        const DecodeResult decoded = decodePhoto(*file.bytes);
        EXPECT_EQ(bool(decoded), c.decodes) << decoded.error.toStdString();
        if (decoded) {
            EXPECT_EQ(decoded.photo->image.size(), QSize(64, 48));
        }
    }
}

// Headers that lie about their chunks or rows, and WebP chunks under names libwebp skips.
TEST(HostileFiles, CutChunksAndRowsPastAnyIntegerAreRefusedAndUnknownChunksSkipped)
{
    // A 253-byte PNG whose eXIf chunk claims 1.95 GB: libpng allocated the claim for Qt's size().
    QByteArray hugeExif = writeWithQt(quadrantImage(16, 16), "png").left(8 + 25) + QByteArray(4, '\0') + "eXIf";
    putBigEndian(hugeExif, 33, 0x74000000, 4);
    hugeExif += QByteArray(253 - hugeExif.size(), 'x');
    // A BMP whose negative width and rows make a product past any integer (UBSan's find).
    const QByteArray overflowingBmp = bmpClaiming(-(1 << 30), 0x7FFFFFFF);
    const QByteArray exif = exifBlock([](Exiv2::ExifData &tags) { tags["Exif.Image.Make"] = "IM6"; });
    const QByteArray webp = withWebpExif(writeWithQt(quadrantImage(64, 48), "webp"), exif, QSize(64, 48));
    const struct {
        const char *name;
        QByteArray bytes;
        const char *error; // none: the picture is read
        const char *camera;
    } cases[] = {
        {"png whose chunk claims 1.95 GB", hugeExif, "truncated", ""},
        {"bmp of rows past any integer", overflowingBmp, "not a readable BMP image (no size in its header)", ""},
        // As ImageMagick 6 writes a WebP: the XMP chunk named "XMP\0" and not announced by VP8X.
        {"webp with an XMP\\0 chunk", withTrailingWebpChunk(webp, QByteArray("XMP\0", 4), "<x:xmpmeta/>"), nullptr,
         "IM6"},
        {"webp with a chunk of no name at its end", withTrailingWebpChunk(webp, "\x01\x02\x03\x04", "junk"), nullptr,
         "IM6"},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QStringLiteral("photo"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        const DecodeResult decoded = loadPhotoFile(path);
        if (c.error) {
            EXPECT_EQ(decoded.error.toStdString(), c.error);
        } else {
            ASSERT_TRUE(decoded) << decoded.error.toStdString();
            EXPECT_EQ(decoded.photo->image.size(), QSize(64, 48));
            // The chunks before the unknown one, for the exports' metadata.
            EXPECT_EQ(readPhotoHeader(byteView(decoded.photo->sourceBytes)).metadata.camera, c.camera);
        }
        const std::optional<PhotoHeaderInfo> header = readPhotoHeaderFile(fileNameBytes(path).toStdString());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->metadata.camera, c.camera);
    }
}

// libheif allocates a grid's whole picture before it decodes a tile, and refuses more tiles than
// it decodes only then: 255 x 255 references to one small tile, a 130 KB file within the pixel
// limit, cost 1.5 GiB before "not a readable HEIF image". The grid is refused from the tiles it
// declares, with libheif's reason.
TEST(HostileFiles, AHeifGridOfMoreTilesThanLibheifDecodesIsRefusedBeforeDecoding)
{
    const QImage tile = quadrantImage(64, 64);
    const QByteArray small = writeHeifGrid(tile, 2, 3, 150, 100);
    ASSERT_FALSE(small.isEmpty()) << "libheif has no HEVC encoder (libheif1's x265 plugin)";
    const DecodeResult decoded = decodePhoto(small);
    ASSERT_TRUE(decoded) << decoded.error.toStdString();
    EXPECT_EQ(decoded.photo->image.size(), QSize(150, 100));

    const QByteArray large = writeHeifGrid(tile, 45, 45, 45 * 64, 45 * 64); // 2025 tiles
    // libheif itself refuses it, once it has allocated the picture.
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    heif_image *image = nullptr;
    ASSERT_EQ(
        heif_context_read_from_memory_without_copy(context, large.constData(), size_t(large.size()), nullptr).code,
        heif_error_Ok);
    ASSERT_EQ(heif_context_get_primary_image_handle(context, &handle).code, heif_error_Ok);
    const heif_error error =
        heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
    const std::string reason = error.message;
    heif_image_release(image);
    heif_image_handle_release(handle);
    heif_context_free(context);
    EXPECT_NE(reason.find("Too many derived-image decode operations"), std::string::npos) << reason;

    EXPECT_EQ(decodePhoto(large).error.toStdString(),
              "not a readable HEIF image (Security limit exceeded: Too many derived-image decode operations: a grid "
              "of 2025 tiles)");
}

// A megabyte of empty segments after a JPEG's start, of the kinds libjpeg-turbo's readers keep
// (comments and APP1 for Qt's, APP2 for the colour profile): each segment is looked at once. The
// photo is sized from its header, decoded with its profile and its header read from the file as
// `vistrel metadata` reads it (the frame header lies a megabyte in).
TEST(HostileFiles, ManySegmentsBeforeThePictureAreEachReadOnce)
{
    JpegFixture fixture;
    fixture.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QByteArray jpeg = writeJpeg(quadrantImage(64, 48), fixture);
    QTemporaryDir folder;
    for (const uchar marker : {uchar(0xFE), uchar(0xE1), uchar(0xE2)}) {
        SCOPED_TRACE(int(marker));
        const QByteArray bytes = jpegBehindEmptySegments(jpeg, marker, 250000);
        EXPECT_EQ(jpegUprightSize(bytes), (Size{64, 48}));
        const DecodeResult decoded = decodePhoto(bytes);
        ASSERT_TRUE(decoded) << decoded.error.toStdString();
        EXPECT_EQ(decoded.photo->image.size(), QSize(64, 48));
        EXPECT_EQ(decoded.photo->iccProfile, fixture.icc);

        const QString path = folder.filePath(QStringLiteral("segments-%1.jpg").arg(marker));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        const std::optional<PhotoHeaderInfo> header = readPhotoHeaderFile(fileNameBytes(path).toStdString());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->uprightSize, PixelSize(64, 48));
    }
}

} // namespace
} // namespace vistrel
