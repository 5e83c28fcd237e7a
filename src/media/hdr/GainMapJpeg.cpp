/*
 * Compresses a grey or RGB image into a JPEG in memory with libjpeg. The encoder writes into a
 * byte array that its callbacks enlarge and finally trim, and the two metadata segments go in
 * before the first row of pixels. A libjpeg error jumps back to the single setjmp, which returns
 * nothing.
 */
#include "media/hdr/GainMapJpeg.h"

#include "media/hdr/GainMapSegments.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace vistrel {
namespace {

// The explicit length keeps the closing NUL, which is part of the identifier.
const QByteArray xmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);

// Must stay at one address: libjpeg holds pointers to its members, and the callbacks find it
// through client_data.
struct Encoder {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    jpeg_destination_mgr destination{};
    QByteArray bytes;
    qsizetype used = 0;

    Encoder()
    {
        info.err = jpeg_std_error(&errors);
        // libjpeg requires that error_exit does not return.
        errors.error_exit = [](j_common_ptr cinfo) {
            std::longjmp(static_cast<Encoder *>(cinfo->client_data)->jump, 1);
        };
        errors.emit_message = [](j_common_ptr, int) {};
        info.client_data = this;
        destination.init_destination = [](j_compress_ptr cinfo) { static_cast<Encoder *>(cinfo->client_data)->grow(); };
        // libjpeg calls this when the buffer is completely full, so all of it counts as used.
        destination.empty_output_buffer = [](j_compress_ptr cinfo) -> boolean {
            Encoder &e = *static_cast<Encoder *>(cinfo->client_data);
            e.used = e.bytes.size();
            e.grow();
            return TRUE;
        };
        // Cuts the unwritten tail: 131072 bytes with 31072 free leave 100000.
        destination.term_destination = [](j_compress_ptr cinfo) {
            Encoder &e = *static_cast<Encoder *>(cinfo->client_data);
            e.bytes.truncate(e.bytes.size() - qsizetype(e.destination.free_in_buffer));
        };
    }
    ~Encoder() { jpeg_destroy_compress(&info); }

    // The room after the bytes used: doubled each time.
    void grow()
    {
        // Resizing can move the data, so both pointers are set again: 65536 bytes at first, then
        // 131072.
        bytes.resize(std::max<qsizetype>(1 << 16, used * 2));
        destination.next_output_byte = reinterpret_cast<JOCTET *>(bytes.data()) + used;
        destination.free_in_buffer = size_t(bytes.size() - used);
    }
};

} // namespace

std::optional<QByteArray> encodeGainMapJpeg(const QImage &map, const GainMapMetadata &metadata, int quality)
{
    const bool grey = map.format() == QImage::Format_Grayscale8;
    if (map.isNull() || (!grey && map.format() != QImage::Format_RGB888))
        return std::nullopt;
    const QByteArray xmp = xmpHeader + gainMapXmpPacket(metadata);
    const QByteArray iso = isoMetadataApp2(metadata);
    // On the heap and created before setjmp, so that after a jump the pointer is still valid and
    // the encoder is destroyed normally.
    auto encoder = std::make_unique<Encoder>();
    jpeg_compress_struct &info = encoder->info;
    if (setjmp(encoder->jump))
        return std::nullopt;
    jpeg_create_compress(&info);
    info.dest = &encoder->destination;
    info.image_width = JDIMENSION(map.width());
    info.image_height = JDIMENSION(map.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space set. It would halve the chroma of a colour map, which the loop below
    // prevents.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.dct_method = JDCT_ISLOW;
    info.write_JFIF_header = FALSE;
    jpeg_start_compress(&info, TRUE);
    // Markers are accepted only between jpeg_start_compress and the first scanline.
    jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(xmp.constData()), unsigned(xmp.size()));
    jpeg_write_marker(&info, JPEG_APP0 + 2, reinterpret_cast<const JOCTET *>(iso.constData()), unsigned(iso.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(map.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // jpeg_finish_compress has run term_destination by now, so the array has its exact length.
    return std::move(encoder->bytes);
}

} // namespace vistrel
