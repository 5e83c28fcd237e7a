#include "ExifFixtures.h"

#include "media/shotcard/ShotCardMetadataReader.h"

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
// block beside it; empty when this libheif has no HEVC encoder.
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
    const PhotoHeaderInfo info = readPhotoHeader(bytes);
    EXPECT_EQ(info.metadata.camera, "Apple");
    EXPECT_EQ(info.metadata.model, "iPhone 15 Pro");
    EXPECT_EQ(info.metadata.shutterSpeed, "1/120s");
    EXPECT_EQ(info.metadata.aperture, "f/1.8");
    EXPECT_EQ(info.uprightSize, QSize(48, 64));
}

} // namespace
} // namespace vistrel
