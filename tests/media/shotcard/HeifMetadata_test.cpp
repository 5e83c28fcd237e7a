#include "ExifFixtures.h"

#include "media/ByteView.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/shotcard/ShotCardMetadataReader.h"
#include "support/PixelSizePrinting.h"

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <cstring>

namespace vistrel {
namespace {

heif_error appendTo(heif_context *, const void *data, size_t size, void *bytes)
{
    static_cast<QByteArray *>(bytes)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// An HEVC-coded HEIF of a stored width x height picture, turned by a rotation box, with an EXIF
// block beside it unless TIFF is empty; empty when this libheif has no HEVC encoder.
QByteArray heifWithExif(int width, int height, heif_orientation orientation, const QByteArray &tiff)
{
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return {};
    heif_image *image = nullptr;
    heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y)
        std::memset(plane + y * stride, 0x80, size_t(width) * 3);

    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = orientation;
    heif_image_handle *handle = nullptr;
    heif_context_encode_image(context, image, encoder, options, &handle);
    const QByteArray block = QByteArray(4, '\0') + tiff; // offset to the TIFF header: 0
    if (!tiff.isEmpty())
        heif_context_add_exif_metadata(context, handle, block.constData(), int(block.size()));
    QByteArray bytes;
    heif_writer writer{1, appendTo};
    heif_context_write(context, &writer, &bytes);
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    return bytes;
}

QByteArray tiffOf(const std::function<void(Exiv2::ExifData &)> &fill)
{
    Exiv2::ExifData exif;
    fill(exif);
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return QByteArray(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
}

TEST(HeifMetadata, ReadsTheExifBlockAndTheRotatedSize)
{
    const QByteArray tiff = tiffOf([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Apple";
        exif["Exif.Image.Model"] = "iPhone 15 Pro";
        exif["Exif.Image.Orientation"] = uint16_t(6); // already applied by the rotation box
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 120);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(178, 100);
    });
    const QByteArray bytes = heifWithExif(64, 48, heif_orientation_rotate_90_cw, tiff);
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    const PhotoHeaderInfo info = readPhotoHeader(byteView(bytes));
    EXPECT_EQ(info.metadata.camera, "Apple");
    EXPECT_EQ(info.metadata.model, "iPhone 15 Pro");
    EXPECT_EQ(info.metadata.shutterSpeed, "1/120s");
    EXPECT_EQ(info.metadata.aperture, "f/1.8");
    EXPECT_EQ(info.uprightSize, PixelSize(48, 64));
}

ReadAt readFrom(const QByteArray &bytes) { return readAtMemory(byteView(bytes)); }

// What libheif says of the same file: the primary image's size and its EXIF item's bytes.
struct LibheifAnswer {
    PixelSize size;
    std::string exifItem;
};

LibheifAnswer libheifAnswer(const QByteArray &bytes)
{
    LibheifAnswer answer;
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    if (heif_context_read_from_memory_without_copy(context, bytes.constData(), size_t(bytes.size()), nullptr).code ==
            heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
        answer.size = PixelSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
        heif_item_id id = 0;
        if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) == 1) {
            answer.exifItem.resize(heif_image_handle_get_metadata_size(handle, id));
            heif_image_handle_get_metadata(handle, id, answer.exifItem.data());
        }
        heif_image_handle_release(handle);
    }
    heif_context_free(context);
    return answer;
}

const QByteArray &someTiff()
{
    static const QByteArray tiff = tiffOf([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Canon";
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
    });
    return tiff;
}

// The boxes read alone tell what libheif tells after reading the whole file, for every turn and
// mirror the rotation boxes can hold, with and without an EXIF item.
TEST(HeifBoxes, AgreeWithLibheifOnEveryOrientation)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (const QByteArray &tiff : {someTiff(), QByteArray()}) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << (tiff.isEmpty() ? ", no EXIF" : ""));
            const QByteArray bytes = heifWithExif(64, 48, heif_orientation(orientation), tiff);
            if (bytes.isEmpty())
                GTEST_SKIP() << "libheif has no HEVC encoder here";
            const LibheifAnswer expected = libheifAnswer(bytes);
            const auto boxes = readHeifBoxes(readFrom(bytes), quint64(bytes.size()));
            ASSERT_TRUE(boxes);
            EXPECT_EQ(boxes->uprightSize, expected.size);
            EXPECT_EQ(boxes->exifItem, expected.exifItem);
            EXPECT_EQ(boxes->uprightSize, orientation >= 5 ? PixelSize(48, 64) : PixelSize(64, 48));
        }
    }
}

// A file cut anywhere, or with any byte of its boxes changed, gives either nothing (libheif then
// reads it) or what the whole file says; never a read outside the bytes.
TEST(HeifBoxes, CutOrDamagedFilesGiveNothingOrTheSameAnswer)
{
    const QByteArray bytes = heifWithExif(64, 48, heif_orientation_rotate_90_cw, someTiff());
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    const auto whole = readHeifBoxes(readFrom(bytes), quint64(bytes.size()));
    ASSERT_TRUE(whole);
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const QByteArray cut = bytes.left(length);
        const auto boxes = readHeifBoxes(readFrom(cut), quint64(cut.size()));
        if (boxes) {
            EXPECT_EQ(boxes->uprightSize, whole->uprightSize) << "cut at " << length;
            EXPECT_EQ(boxes->exifItem, whole->exifItem) << "cut at " << length;
        }
    }
    const qsizetype mdat = bytes.indexOf("mdat");
    ASSERT_GT(mdat, 0);
    for (qsizetype at = 0; at < mdat; ++at) {
        for (const char value : {'\x00', '\x01', '\xff'}) {
            QByteArray damaged = bytes;
            damaged[at] = value;
            readHeifBoxes(readFrom(damaged), quint64(damaged.size())); // AddressSanitizer watches the reads
        }
    }
}

// A clean aperture crops the image: its size is left to libheif, which applies it.
TEST(HeifBoxes, ACropIsLeftToLibheif)
{
    QByteArray bytes = heifWithExif(64, 48, heif_orientation_rotate_90_cw, someTiff());
    if (bytes.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    const qsizetype irot = bytes.indexOf("irot");
    ASSERT_GT(irot, 0);
    bytes.replace(irot, 4, "clap");
    EXPECT_FALSE(readHeifBoxes(readFrom(bytes), quint64(bytes.size())));
}

} // namespace
} // namespace vistrel
