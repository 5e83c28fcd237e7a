/*
 * Wires libjpeg's callbacks to a JpegDecompressor so that fatal errors, truncated data and excess
 * scans end in a longjmp to its jump buffer, with the reason left in failure. The caller must call
 * setjmp on jump before start(), and again in any function that goes on decoding after the first
 * one returns.
 */
#include "media/JpegDecompressor.h"

#include <jerror.h>

namespace vistrel {
namespace {

JpegDecompressor &owner(j_common_ptr cinfo) { return *static_cast<JpegDecompressor *>(cinfo->client_data); }

[[noreturn]] void onError(j_common_ptr cinfo)
{
    JpegDecompressor &decompressor = owner(cinfo);
    // A reason that is already set is kept.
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
    // Negative levels are warnings about corrupt data; the rest is trace output. Once rowsDone is
    // set, a missing end no longer matters.
    if (level >= 0 || decompressor.rowsDone)
        return;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
        decompressor.failure = QStringLiteral("truncated");
        std::longjmp(decompressor.jump, 1);
    }
}

void onProgress(j_common_ptr cinfo)
{
    // Scan 500 still passes; scan 501 stops the decode.
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > jpegMaxScans) {
        JpegDecompressor &decompressor = owner(cinfo);
        decompressor.failure = QStringLiteral("too many progressive scans");
        std::longjmp(decompressor.jump, 1);
    }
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
    // Set after the create call, which clears the struct except for err and client_data. The
    // source reads data in place, so the bytes must outlive the decode.
    info.progress = &progress;
    jpeg_mem_src(&info, data, size);
}

} // namespace vistrel
