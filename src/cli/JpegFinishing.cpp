/*
 * Finishes an already encoded JPEG in memory with two independent steps. One decodes it and
 * encodes it again at another quality, row by row through libjpeg; the other leaves the compressed
 * data alone and splices metadata segments in after the start marker. Both return nothing on
 * failure. libjpeg reports fatal errors through a handler that must not return, so the first step
 * leaves it with a long jump back to its setjmp.
 */
#include "cli/JpegFinishing.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace vistrel::cli {

namespace {

// The two-byte length field counts itself, so 65535 leaves 65533 bytes for identifier and data
// together.
constexpr qsizetype maxSegmentPayload = 65533;

// base must stay the first member: onError casts libjpeg's jpeg_error_mgr pointer back to this
// type.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
};

[[noreturn]] void onError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1); }
void onMessage(j_common_ptr, int) {}

// Owns both libjpeg objects, so each return from withQuality, the one after a jump included,
// destroys them.
struct Codec {
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    ErrorManager errors;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    bool compressing = false;
    Codec()
    {
        in.err = jpeg_std_error(&errors.base);
        out.err = &errors.base;
        // Set after jpeg_std_error, which fills in default handlers; the default error_exit ends
        // the process.
        errors.base.error_exit = onError;
        errors.base.emit_message = onMessage;
    }
    ~Codec()
    {
        jpeg_destroy_decompress(&in);
        if (compressing)
            jpeg_destroy_compress(&out);
        std::free(buffer);
    }
};

QByteArray segment(int marker, const QByteArray &header, const QByteArray &payload)
{
    const QByteArray data = header + payload;
    // For 106 bytes of data the length is 108, written high byte first as 00 6C.
    const int length = int(data.size()) + 2;
    QByteArray bytes;
    bytes.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF));
    return bytes + data;
}

} // namespace

std::optional<QByteArray> withQuality(const QByteArray &jpeg, int quality)
{
    auto codec = std::make_unique<Codec>();
    if (setjmp(codec->errors.jump))
        return std::nullopt;
    jpeg_create_decompress(&codec->in);
    jpeg_mem_src(&codec->in, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
    // APP0 is left out: the encoder writes its own JFIF header where one is wanted.
    for (int marker = JPEG_APP0 + 1; marker <= JPEG_APP0 + 15; ++marker)
        jpeg_save_markers(&codec->in, marker, 0xFFFF);
    jpeg_read_header(&codec->in, TRUE);
    codec->in.out_color_space = JCS_RGB;
    jpeg_start_decompress(&codec->in);

    jpeg_create_compress(&codec->out);
    codec->compressing = true;
    jpeg_mem_dest(&codec->out, &codec->buffer, &codec->size);
    codec->out.image_width = codec->in.output_width;
    codec->out.image_height = codec->in.output_height;
    codec->out.input_components = 3;
    codec->out.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec->out);
    jpeg_set_quality(&codec->out, quality, TRUE);
    // jpeg_set_defaults halves the chroma resolution both ways; factors of 1 keep it at 4:4:4.
    for (int c = 0; c < codec->out.num_components; ++c) {
        codec->out.comp_info[c].h_samp_factor = 1;
        codec->out.comp_info[c].v_samp_factor = 1;
    }
    codec->out.dct_method = JDCT_ISLOW;
    bool hasExif = false;
    for (jpeg_saved_marker_ptr m = codec->in.marker_list; m; m = m->next)
        hasExif =
            hasExif || (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0);
    // An EXIF segment has to come first, so the JFIF header is written only without one.
    codec->out.write_JFIF_header = hasExif ? FALSE : TRUE;
    jpeg_start_compress(&codec->out, TRUE);
    for (jpeg_saved_marker_ptr m = codec->in.marker_list; m; m = m->next)
        jpeg_write_marker(&codec->out, m->marker, m->data, m->data_length);

    std::vector<JSAMPLE> row(std::size_t(codec->in.output_width) * 3);
    while (codec->in.output_scanline < codec->in.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&codec->in, rows, 1);
        jpeg_write_scanlines(&codec->out, rows, 1);
    }
    jpeg_finish_compress(&codec->out);
    jpeg_finish_decompress(&codec->in);
    return QByteArray(reinterpret_cast<const char *>(codec->buffer), qsizetype(codec->size));
}

std::optional<QByteArray> withMetadata(const QByteArray &jpeg, const JpegMetadataSegments &metadata)
{
    static const QByteArray exifHeader("Exif\0\0", 6);
    static const QByteArray xmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
    static const QByteArray photoshopHeader("Photoshop 3.0\0", 14);
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return std::nullopt;
    // The identifier counts too: EXIF data may be at most 65527 bytes.
    if (metadata.exif.size() + exifHeader.size() > maxSegmentPayload ||
        metadata.xmp.size() + xmpHeader.size() > maxSegmentPayload ||
        metadata.photoshopIrb.size() + photoshopHeader.size() > maxSegmentPayload)
        return std::nullopt;
    // The rest after the start marker, without the JFIF header when EXIF takes the first place.
    qsizetype rest = 2;
    // A JFIF length of 16 gives 4 + 16 = 20: the start marker and the APP0 marker take four bytes,
    // and the length includes its own two.
    if (!metadata.exif.isEmpty() && uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0 && jpeg.size() >= 6)
        rest = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    if (rest > jpeg.size())
        return std::nullopt;
    QByteArray result = jpeg.left(2);
    if (!metadata.exif.isEmpty())
        result += segment(0xE1, exifHeader, metadata.exif);
    if (!metadata.xmp.isEmpty())
        result += segment(0xE1, xmpHeader, metadata.xmp);
    if (!metadata.photoshopIrb.isEmpty())
        result += segment(0xED, photoshopHeader, metadata.photoshopIrb);
    return result + jpeg.mid(rest);
}

} // namespace vistrel::cli
