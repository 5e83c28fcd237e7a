#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace vistrel {

class RowBoard;

// A libjpeg-turbo decompressor whose errors jump back to the caller's setjmp(jump) with a reason
// in `failure`: a damaged file, a truncated one (the library would fill the rest with grey), one
// whose height is left to a DNL marker, or one with more progressive scans than jpegScanLimit.
// A file that only lacks its end marker is read: every row of it comes from real data. Create it
// on the heap, before setjmp, and keep everything the jump can cross in it or in another heap
// object.
struct JpegDecompressor {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    QString failure;
    // Set once the wanted rows are read: a missing end marker after them is harmless.
    bool rowsDone = false;
    // Set when the data ran out before an end marker; from then on, any sign that the decoder
    // made up data means rows are missing.
    bool endReached = false;
    // readToEnd's room for the last row.
    std::vector<JSAMPLE> lastRow;

    JpegDecompressor();
    ~JpegDecompressor();
    JpegDecompressor(const JpegDecompressor &) = delete;
    JpegDecompressor &operator=(const JpegDecompressor &) = delete;

    // Call after setjmp: creates the libjpeg object over the bytes (which must outlive it).
    void start(const unsigned char *data, unsigned long size);

    // Call after start: reads the header, and refuses a picture of more than `pixelLimit` pixels
    // before anything is allocated for it. False with the reason in `failure`, as every reader of
    // a JPEG photo words it ("not a readable JPEG", "over the pixel limit").
    bool readHeader(qint64 pixelLimit);

    // After jpeg_start_decompress: skips `skip` rows, then reads `count` rows, row i to
    // base + i * bytesPerLine, publishing them on the board in batches as they come. With a ring
    // (ringRows > 0) row i goes to place i % ringRows, and each waits on the board until its
    // readers have released the row that was there. False when the file turns out damaged (the
    // reason in `failure`) or the readers gave up. This sets its own error jump: afterwards only
    // jpeg_abort_decompress and the destructor may touch `info`.
    bool readRows(int skip, int count, RowBoard &board, uchar *base, qsizetype bytesPerLine, int ringRows = 0);

    // After readRows, when rows are left below those read: whether they are all in the file, as a
    // decode of every row would find (the rest is skipped through, which still decodes its data).
    // Only a file that does not run to its end marker (jpegReachesEndMarker) needs it: a path that
    // reads some rows must refuse a cut file as the paths that read all of them do. False with
    // the reason in `failure`; afterwards only jpeg_abort_decompress and the destructor may touch
    // `info`.
    bool readToEnd();
};

// At most this many progressive scans: a small file with thousands of scans decodes for minutes.
inline constexpr int jpegMaxScans = 500;

// Each scan goes over the whole picture, so a large one allows fewer: as many as 250 scans of a
// 12-megapixel picture take (a second or two), and never fewer than 24 (encoders write about 10).
constexpr int jpegScanLimit(qint64 width, qint64 height)
{
    const qint64 pixels = width * height;
    constexpr qint64 scanPixels = 250 * qint64(12'000'000);
    return pixels <= 0 ? jpegMaxScans : int(std::clamp<qint64>(scanPixels / pixels, 24, jpegMaxScans));
}

} // namespace vistrel
