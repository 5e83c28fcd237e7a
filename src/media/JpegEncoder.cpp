#include "media/JpegEncoder.h"

#include <QColorSpace>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace vistrel {
namespace {

constexpr qsizetype maxSegmentPayload = 65533;
const QByteArray exifHeader("Exif\0\0", 6);
const QByteArray xmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray photoshopHeader("Photoshop 3.0\0", 14);

struct ErrorManager {
    jpeg_error_mgr base {};
    std::jmp_buf jump {};
};

[[noreturn]] void onError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1); }
void onMessage(j_common_ptr, int) {}

struct Compressor {
    jpeg_compress_struct info {};
    ErrorManager errors;
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    std::vector<uchar> row;
    Compressor()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = onError;
        errors.base.emit_message = onMessage;
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(output);
    }
};

// Premultiplied colour over white: c + (255 - alpha).
void compositeOverWhite(const QRgb *in, uchar *out, int width)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const QRgb pixel = in[x];
        const int white = 255 - qAlpha(pixel);
        out[0] = uchar(std::min(255, qBlue(pixel) + white));
        out[1] = uchar(std::min(255, qGreen(pixel) + white));
        out[2] = uchar(std::min(255, qRed(pixel) + white));
        out[3] = 255;
    }
}

} // namespace

std::optional<QByteArray> encodeJpeg(const QImage &source, const JpegMetadataSegments &metadata)
{
    return encodeJpeg(source, metadata, {});
}

std::optional<QByteArray> encodeJpeg(const QImage &source, const JpegMetadataSegments &metadata, const std::function<bool(int lastRow)> &rowsReady)
{
    if (source.isNull())
        return std::nullopt;
    if (metadata.exif.size() + exifHeader.size() > maxSegmentPayload || metadata.xmp.size() + xmpHeader.size() > maxSegmentPayload
        || metadata.photoshopIrb.size() + photoshopHeader.size() > maxSegmentPayload)
        return std::nullopt;

    QImage image = source;
    const bool alpha = image.hasAlphaChannel();
    if (alpha && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else if (!alpha && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    const QByteArray icc = source.colorSpace().isValid() ? source.colorSpace().iccProfile() : QByteArray();

    auto compressor = std::make_unique<Compressor>();
    jpeg_compress_struct &info = compressor->info;
    if (setjmp(compressor->errors.jump))
        return std::nullopt;

    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &compressor->output, &compressor->outputSize);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX; // QImage's 32-bit formats are B, G, R, X in memory on little-endian machines
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.optimize_coding = FALSE;
    info.dct_method = JDCT_ISLOW;
    // EXIF must be the first segment after the start of the image.
    info.write_JFIF_header = metadata.exif.isEmpty() ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);

    auto writeSegment = [&info](int marker, const QByteArray &header, const QByteArray &payload) {
        if (payload.isEmpty())
            return;
        const QByteArray data = header + payload;
        jpeg_write_marker(&info, marker, reinterpret_cast<const JOCTET *>(data.constData()), unsigned(data.size()));
    };
    writeSegment(JPEG_APP0 + 1, exifHeader, metadata.exif);
    writeSegment(JPEG_APP0 + 1, xmpHeader, metadata.xmp);
    if (!icc.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(icc.constData()), unsigned(icc.size()));
    writeSegment(JPEG_APP0 + 13, photoshopHeader, metadata.photoshopIrb);

    if (alpha)
        compressor->row.resize(size_t(image.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        if (rowsReady && !rowsReady(std::min(y + 127, image.height() - 1)))
            return std::nullopt;
        if (alpha) {
            compositeOverWhite(reinterpret_cast<const QRgb *>(image.constScanLine(y)), compressor->row.data(), image.width());
            JSAMPROW row = compressor->row.data();
            jpeg_write_scanlines(&info, &row, 1);
        } else {
            JSAMPROW rows[16];
            const int count = std::min<int>(16, image.height() - y);
            for (int i = 0; i < count; ++i)
                rows[i] = const_cast<JSAMPROW>(image.constScanLine(y + i));
            jpeg_write_scanlines(&info, rows, JDIMENSION(count));
        }
    }
    jpeg_finish_compress(&info);
    return QByteArray(reinterpret_cast<const char *>(compressor->output), qsizetype(compressor->outputSize));
}

} // namespace vistrel
