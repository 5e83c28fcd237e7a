#pragma once

#include <QByteArray>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace vistrel::test {

// What libjpeg reads from a JPEG's header, for checking written files with a real reader.
struct JpegHeader {
    bool readable = false;
    int width = 0;
    int height = 0;
    int components = 0;
    J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
    bool fullChroma = false; // every component sampled 1x1
    int lumaSampling = 0;    // the first component's horizontal sampling factor (2 at 4:2:0)
    int lumaDcQuantizer = 0; // the first entry of the first component's table: the quality shows there
    QByteArray icc;          // the ICC profile as stored, empty when none
};

// libjpeg's error handling for a test's reader: an error jumps back to `jump` (set it with setjmp
// before reading); when strict, so does a warning (data cut short, a corrupt marker).
struct JpegReadErrors {
    jpeg_error_mgr base; // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;

    void attach(jpeg_decompress_struct &info, bool strict = false)
    {
        info.err = jpeg_std_error(&base);
        base.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegReadErrors *>(c->err)->jump, 1); };
        if (strict) {
            base.emit_message = [](j_common_ptr c, int level) {
                if (level < 0)
                    std::longjmp(reinterpret_cast<JpegReadErrors *>(c->err)->jump, 1);
            };
        }
    }
};

inline JpegHeader readJpegHeader(const QByteArray &jpeg)
{
    JpegReadErrors errors;
    jpeg_decompress_struct info{};
    errors.attach(info);
    JpegHeader header;
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xffff);
        jpeg_read_header(&info, TRUE);
        JOCTET *data = nullptr;
        unsigned int length = 0;
        if (jpeg_read_icc_profile(&info, &data, &length) && data) {
            header.icc = QByteArray(reinterpret_cast<const char *>(data), int(length));
            free(data);
        }
        header.width = int(info.image_width);
        header.height = int(info.image_height);
        header.components = info.num_components;
        header.colorSpace = info.jpeg_color_space;
        header.fullChroma = true;
        for (int c = 0; c < info.num_components; ++c)
            header.fullChroma =
                header.fullChroma && info.comp_info[c].h_samp_factor == 1 && info.comp_info[c].v_samp_factor == 1;
        if (info.num_components > 0) {
            header.lumaSampling = info.comp_info[0].h_samp_factor;
            if (const JQUANT_TBL *table = info.quant_tbl_ptrs[info.comp_info[0].quant_tbl_no])
                header.lumaDcQuantizer = table->quantval[0];
        }
        header.readable = true;
    }
    jpeg_destroy_decompress(&info);
    return header;
}

} // namespace vistrel::test
