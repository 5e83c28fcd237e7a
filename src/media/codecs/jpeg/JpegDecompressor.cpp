#include "media/codecs/jpeg/JpegDecompressor.h"

#include "media/codecs/jpeg/RowBoard.h"

#include <algorithm>

#include <jerror.h>

namespace vistrel {
namespace {

JpegDecompressor &owner(j_common_ptr cinfo) { return *static_cast<JpegDecompressor *>(cinfo->client_data); }

[[noreturn]] void fail(JpegDecompressor &decompressor, const QString &reason)
{
    decompressor.failure = reason;
    std::longjmp(decompressor.jump, 1);
}

// Whether every coefficient of every component has had all its bits by the scans read so far:
// the end of a progressive file, rather than a cut between two of its scans.
bool progressionComplete(const jpeg_decompress_struct &info)
{
    if (!info.coef_bits)
        return false;
    for (int component = 0; component < info.num_components; ++component) {
        for (int k = 0; k < DCTSIZE2; ++k) {
            if (info.coef_bits[component][k] != 0)
                return false;
        }
    }
    return true;
}

// The data ended without an end marker, and the library goes on as if one were there. In a file
// of one Huffman-coded scan, missing rows show later: the library warns when it has to pad the
// scan's data. A file of several scans is judged now, by the scans it had.
void onEndOfData(JpegDecompressor &decompressor, const jpeg_decompress_struct &info)
{
    decompressor.endReached = true;
    if (info.arith_code) // the arithmetic decoder pads without a warning
        fail(decompressor, QStringLiteral("truncated"));
    // A sequential file of several scans (or one cut before its first) has scans of some components.
    if (info.progressive_mode ? !progressionComplete(info) : info.comps_in_scan < info.num_components)
        fail(decompressor, QStringLiteral("truncated"));
}

[[noreturn]] void onError(j_common_ptr cinfo)
{
    JpegDecompressor &decompressor = owner(cinfo);
    const auto *info = reinterpret_cast<const jpeg_decompress_struct *>(cinfo);
    if (decompressor.failure.isEmpty() && cinfo->err->msg_code == JERR_EMPTY_IMAGE && info->image_height == 0 &&
        info->image_width > 0)
        decompressor.failure = QStringLiteral("the JPEG gives its height in a DNL marker, which is not supported");
    if (decompressor.failure.isEmpty() && decompressor.endReached)
        decompressor.failure = QStringLiteral("truncated");
    if (decompressor.failure.isEmpty()) {
        char text[JMSG_LENGTH_MAX] = {};
        (*cinfo->err->format_message)(cinfo, text);
        decompressor.failure = QStringLiteral("not a readable JPEG (%1)").arg(QString::fromLatin1(text));
    }
    std::longjmp(decompressor.jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    JpegDecompressor &decompressor = owner(cinfo);
    if (level >= 0 || decompressor.rowsDone)
        return;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF && !decompressor.endReached)
        onEndOfData(decompressor, *reinterpret_cast<const jpeg_decompress_struct *>(cinfo));
    else if (code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF || decompressor.endReached)
        fail(decompressor, QStringLiteral("truncated"));
}

void onProgress(j_common_ptr cinfo)
{
    const auto *info = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (info->input_scan_number > jpegScanLimit(info->image_width, info->image_height))
        fail(owner(cinfo), QStringLiteral("too many progressive scans"));
}

} // namespace

JpegDecompressor::JpegDecompressor()
{
    info.err = jpeg_std_error(&errors);
    info.client_data = this; // kept by jpeg_create_decompress
    errors.error_exit = onError;
    errors.emit_message = onMessage;
    progress.progress_monitor = onProgress;
}

JpegDecompressor::~JpegDecompressor() { jpeg_destroy_decompress(&info); }

void JpegDecompressor::start(const unsigned char *data, unsigned long size)
{
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, data, size);
}

bool JpegDecompressor::readHeader(qint64 pixelLimit)
{
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        failure = QStringLiteral("not a readable JPEG");
        return false;
    }
    if (qint64(info.image_width) * qint64(info.image_height) > pixelLimit) {
        failure = QStringLiteral("over the pixel limit");
        return false;
    }
    return true;
}

bool JpegDecompressor::readRows(int skip, int count, RowBoard &board, uchar *base, qsizetype bytesPerLine, int ringRows)
{
    // Nothing here has a destructor: a libjpeg error jumps back to this frame.
    if (setjmp(jump))
        return false;
    if (skip > 0)
        jpeg_skip_scanlines(&info, JDIMENSION(skip));
    int decoded = 0;
    while (decoded < count) {
        const int batchSize = std::min(16, count - decoded);
        if (ringRows > 0 && !board.waitForRoom(decoded + batchSize - 1, ringRows, decoded))
            return false;
        JSAMPROW batch[16];
        for (int i = 0; i < batchSize; ++i) {
            const int row = ringRows > 0 ? (decoded + i) % ringRows : decoded + i;
            batch[i] = base + qsizetype(row) * bytesPerLine;
        }
        const int read = int(jpeg_read_scanlines(&info, batch, JDIMENSION(batchSize)));
        if (read <= 0)
            return false;
        decoded += read;
        if (decoded % publishEvery < read || decoded == count)
            board.publish(decoded);
    }
    rowsDone = true;
    return true;
}

bool JpegDecompressor::readToEnd()
{
    // The last row is read, not skipped: a skip to the bottom ends the decode without its data.
    lastRow.resize(std::size_t(info.output_width) * std::size_t(std::max(info.output_components, 1)));
    if (setjmp(jump))
        return false;
    rowsDone = false; // what the data lacks below the rows read counts again
    if (info.output_height - info.output_scanline > 1)
        jpeg_skip_scanlines(&info, info.output_height - info.output_scanline - 1);
    if (info.output_scanline < info.output_height) {
        JSAMPROW row = lastRow.data();
        jpeg_read_scanlines(&info, &row, 1);
    }
    rowsDone = true;
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace vistrel
