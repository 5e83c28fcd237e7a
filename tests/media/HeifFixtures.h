#pragma once
// HEIF files encoded in the tests with libheif's HEVC encoder.

#include <QByteArray>
#include <QImage>

#include <cstring>

#include <libheif/heif.h>

namespace vistrel::test {

struct HeifFixture {
    heif_orientation orientation = heif_orientation_normal; // written as rotation and mirror boxes
    QByteArray exif;                                        // an EXIF block stored beside the picture
    QByteArray xmp;                                         // an XMP packet stored beside the picture
    QByteArray icc;
    bool codedDisplayP3 = false; // colour given as nclx parameters instead of a profile
};

inline heif_error appendTo(heif_context *, const void *data, size_t size, void *bytes)
{
    static_cast<QByteArray *>(bytes)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// HEVC-coded HEIF of a picture, or empty when this libheif has no HEVC encoder.
inline QByteArray writeHeif(const QImage &picture, const HeifFixture &fixture)
{
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    if (!fixture.icc.isEmpty())
        heif_image_set_raw_color_profile(image, "prof", fixture.icc.constData(), size_t(fixture.icc.size()));
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    heif_nclx_color_profile_set_color_primaries(nclx, heif_color_primaries_SMPTE_EG_432_1);
    heif_nclx_color_profile_set_transfer_characteristics(nclx, heif_transfer_characteristic_IEC_61966_2_1);

    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = fixture.orientation;
    if (fixture.codedDisplayP3) {
        heif_image_set_nclx_color_profile(image, nclx);
        options->macOS_compatibility_workaround_no_nclx_profile = 0;
        options->output_nclx_profile = nclx;
    }
    heif_image_handle *handle = nullptr;
    heif_context_encode_image(context, image, encoder, options, &handle);
    if (!fixture.exif.isEmpty()) {
        const QByteArray block = QByteArray(4, '\0') + fixture.exif; // offset to the TIFF header: 0
        heif_context_add_exif_metadata(context, handle, block.constData(), int(block.size()));
    }
    if (!fixture.xmp.isEmpty())
        heif_context_add_XMP_metadata(context, handle, fixture.xmp.constData(), int(fixture.xmp.size()));
    QByteArray bytes;
    heif_writer writer{1, appendTo};
    heif_context_write(context, &writer, &bytes);
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_nclx_color_profile_free(nclx);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    return bytes;
}

} // namespace vistrel::test
