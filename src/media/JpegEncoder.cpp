#include "media/JpegEncoder.h"

#include <QColorSpace>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <jpeglib.h>

namespace vistrel {
namespace {

constexpr qsizetype maxSegmentPayload = 65533;
const QByteArray exifHeader("Exif\0\0", 6);
const QByteArray xmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray photoshopHeader("Photoshop 3.0\0", 14);

struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
};

[[noreturn]] void onError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1); }
void onMessage(j_common_ptr, int) {}

// The encoded bytes, in a QByteArray. libjpeg's memory destination hands its buffer over only when
// the encode finishes: an encode given up after the buffer grew left a pointer to a freed block.
struct ByteArrayDestination {
    jpeg_destination_mgr manager{};
    QByteArray bytes;

    static ByteArrayDestination &of(j_compress_ptr info)
    {
        return *reinterpret_cast<ByteArrayDestination *>(info->dest);
    }
    static void start(j_compress_ptr info)
    {
        ByteArrayDestination &d = of(info);
        d.bytes.resize(1 << 16);
        d.manager.next_output_byte = reinterpret_cast<JOCTET *>(d.bytes.data());
        d.manager.free_in_buffer = size_t(d.bytes.size());
    }
    // Called when the buffer is full.
    static boolean grow(j_compress_ptr info)
    {
        ByteArrayDestination &d = of(info);
        const qsizetype used = d.bytes.size();
        d.bytes.resize(used * 2);
        d.manager.next_output_byte = reinterpret_cast<JOCTET *>(d.bytes.data()) + used;
        d.manager.free_in_buffer = size_t(used);
        return TRUE;
    }
    static void finish(j_compress_ptr info)
    {
        ByteArrayDestination &d = of(info);
        d.bytes.truncate(d.bytes.size() - qsizetype(d.manager.free_in_buffer));
    }
};

struct Compressor {
    jpeg_compress_struct info{};
    ErrorManager errors;
    ByteArrayDestination destination;
    std::vector<uchar> row;
    Compressor()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = onError;
        errors.base.emit_message = onMessage;
        destination.manager.init_destination = ByteArrayDestination::start;
        destination.manager.empty_output_buffer = ByteArrayDestination::grow;
        destination.manager.term_destination = ByteArrayDestination::finish;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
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

// Sets up the encoder (quality 100, 4:4:4, standard tables) and writes the metadata blocks. Call
// after setjmp on the compressor's jump: libjpeg errors jump out of here.
void startCompress(Compressor &compressor, int width, int height, const JpegMetadataSegments &metadata,
                   const QByteArray &icc)
{
    jpeg_compress_struct &info = compressor.info;
    jpeg_create_compress(&info);
    info.dest = &compressor.destination.manager;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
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
}

} // namespace

std::optional<QByteArray> encodeJpeg(const QImage &source, const JpegMetadataSegments &metadata)
{
    return encodeJpeg(source, metadata, {});
}

std::optional<QByteArray> encodeJpeg(const QImage &source, const JpegMetadataSegments &metadata,
                                     const std::function<bool(int lastRow)> &rowsReady)
{
    if (source.isNull())
        return std::nullopt;
    if (metadata.exif.size() + exifHeader.size() > maxSegmentPayload ||
        metadata.xmp.size() + xmpHeader.size() > maxSegmentPayload ||
        metadata.photoshopIrb.size() + photoshopHeader.size() > maxSegmentPayload)
        return std::nullopt;

    QImage image = source;
    const bool alpha = image.hasAlphaChannel();
    if (alpha && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else if (!alpha && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    // A profile QColorSpace cannot read never reaches the image: the photo's bytes come in the
    // metadata instead and are embedded as they are.
    const QByteArray icc = source.colorSpace().isValid() ? source.colorSpace().iccProfile() : metadata.icc;

    auto compressor = std::make_unique<Compressor>();
    jpeg_compress_struct &info = compressor->info;
    if (setjmp(compressor->errors.jump))
        return std::nullopt;

    startCompress(*compressor, image.width(), image.height(), metadata, icc);
    if (alpha)
        compressor->row.resize(size_t(image.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        if (rowsReady && !rowsReady(std::min(y + 127, image.height() - 1)))
            return std::nullopt;
        if (alpha) {
            compositeOverWhite(reinterpret_cast<const QRgb *>(image.constScanLine(y)), compressor->row.data(),
                               image.width());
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
    return std::move(compressor->destination.bytes);
}

namespace {

// One horizontal strip of a segmented encode: a JPEG of its own, rows [top, top + height).
std::optional<QByteArray> encodeStrip(QSize size, int top, int height, const QByteArray &icc, const JpegRowSource &rows,
                                      uchar *scratch)
{
    auto compressor = std::make_unique<Compressor>();
    jpeg_compress_struct &info = compressor->info;
    if (setjmp(compressor->errors.jump))
        return std::nullopt;
    startCompress(*compressor, size.width(), height, {}, icc);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        const int count = std::min<int>(16, height - y);
        const uchar *batch[16];
        if (!rows(top + y, count, batch, scratch))
            return std::nullopt;
        jpeg_write_scanlines(&info, const_cast<JSAMPARRAY>(batch), JDIMENSION(count));
    }
    jpeg_finish_compress(&info);
    return std::move(compressor->destination.bytes);
}

// Where the entropy-coded data of a JPEG from encodeStrip starts (after its SOS segment), and
// where its SOF0 and SOS markers are; -1 when missing.
struct StripLayout {
    qsizetype frame = -1, scan = -1, data = -1;
};

StripLayout layoutOf(const QByteArray &jpeg)
{
    StripLayout layout;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xFF) {
        const int marker = quint8(jpeg[at + 1]);
        const qsizetype length = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        if (marker == 0xC0)
            layout.frame = at;
        if (marker == 0xDA) {
            layout.scan = at;
            layout.data = at + 2 + length;
            break;
        }
        at += 2 + length;
    }
    return layout;
}

// Joins strips into one baseline JPEG: the first strip's header with the full height and a
// restart interval of one strip, then each strip's data behind a restart marker. A restart
// resets the DC prediction and starts on a byte, as a strip encoded on its own does, so the
// coefficients, and the decoded pixels, are those of one encode.
std::optional<QByteArray> joinStrips(const std::vector<QByteArray> &strips, int height, int restartInterval)
{
    QByteArray joined;
    qsizetype total = 16;
    for (const QByteArray &strip : strips)
        total += strip.size() + 2;
    joined.reserve(total);
    for (size_t k = 0; k < strips.size(); ++k) {
        const QByteArray &strip = strips[k];
        const StripLayout layout = layoutOf(strip);
        if (layout.frame < 0 || layout.data < 0 || layout.data + 2 > strip.size())
            return std::nullopt;
        if (k == 0) {
            joined.append(strip.left(layout.scan));
            joined[layout.frame + 5] = char(height >> 8);
            joined[layout.frame + 6] = char(height & 0xFF);
            const char restart[] = {
                char(0xFF), char(0xDD), 0, 4, char(restartInterval >> 8), char(restartInterval & 0xFF)};
            joined.append(restart, sizeof restart);
            joined.append(strip.mid(layout.scan, layout.data - layout.scan));
        } else {
            joined.append(char(0xFF)).append(char(0xD0 + (k - 1) % 8));
        }
        joined.append(strip.mid(layout.data, strip.size() - 2 - layout.data)); // without the end marker
    }
    joined.append(char(0xFF)).append(char(0xD9));
    return joined;
}

} // namespace

std::optional<QByteArray> encodeJpegRows(QSize size, const QColorSpace &colorSpace, const JpegRowSource &rows,
                                         int threads)
{
    if (size.isEmpty())
        return std::nullopt;
    const QByteArray icc = colorSpace.isValid() ? colorSpace.iccProfile() : QByteArray();
    const int mcusPerRow = (size.width() + 7) / 8;
    // Strips of 64 block rows at most, within the largest restart interval (65535 blocks).
    const int stripRows = 8 * std::min(64, 65535 / mcusPerRow);
    const int stripCount = stripRows > 0 ? (size.height() + stripRows - 1) / stripRows : 0;
    const auto scratchFor = [&] { return std::vector<uchar>(size_t(size.width()) * 4 * 16); };
    if (threads < 2 || stripCount < 3) {
        std::vector<uchar> scratch = scratchFor();
        return encodeStrip(size, 0, size.height(), icc, rows, scratch.data());
    }

    std::vector<std::optional<QByteArray>> strips(static_cast<size_t>(stripCount));
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    const auto work = [&] {
        std::vector<uchar> scratch = scratchFor();
        for (int k; !failed && (k = next++) < stripCount;) {
            const int top = k * stripRows;
            strips[size_t(k)] = encodeStrip(size, top, std::min(stripRows, size.height() - top),
                                            k == 0 ? icc : QByteArray(), rows, scratch.data());
            if (!strips[size_t(k)])
                failed = true;
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(threads, stripCount); ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
    if (failed)
        return std::nullopt;
    std::vector<QByteArray> parts;
    for (auto &strip : strips)
        parts.push_back(std::move(*strip));
    return joinStrips(parts, size.height(), (stripRows / 8) * mcusPerRow);
}

} // namespace vistrel
