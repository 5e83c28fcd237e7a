#include "media/codecs/jpeg/JpegRowRanges.h"

#include "media/codecs/jpeg/RowBoard.h"

#include <cmath>
#include <memory>
#include <system_error>
#include <thread>

namespace vistrel {
namespace {

// What reading through a row's data without producing it costs, against decoding it (the fresh
// pages a decoded row fills included).
constexpr double skipCost = 0.6;
// Below this many rows a range gains less than a thread costs to start.
constexpr int minimumRangeRows = 256;

// Reads rows [top, bottom) with `decompressor`, started on row 0 or on `top`; at the photo's last
// row it reads the end of the file too, as a decode from the top would. The reason it failed, or
// empty.
QString readRange(JpegDecompressor &decompressor, int top, int bottom, uchar *base, qsizetype bytesPerLine)
{
    jpeg_decompress_struct &info = decompressor.info;
    RowBoard board; // nobody waits on it: readRows publishes its progress there
    const int skip = top - int(info.output_scanline);
    if (!decompressor.readRows(skip, bottom - top, board, base + qsizetype(top) * bytesPerLine, bytesPerLine))
        return decompressor.failure.isEmpty() ? QStringLiteral("truncated") : decompressor.failure;
    if (bottom < int(info.output_height)) {
        jpeg_abort_decompress(&info);
        return {};
    }
    // readRows left its own jump behind; the end of the file is read under this one.
    if (setjmp(decompressor.jump))
        return decompressor.failure;
    jpeg_finish_decompress(&info);
    return {};
}

// A range below the first, with a decompressor of its own, made as the first one was.
QString decodeRange(const QByteArray &bytes, int top, int bottom, uchar *base, qsizetype bytesPerLine)
{
    auto decompressor = std::make_unique<JpegDecompressor>();
    jpeg_decompress_struct &info = decompressor->info;
    if (setjmp(decompressor->jump))
        return decompressor->failure;
    decompressor->start(reinterpret_cast<const unsigned char *>(bytes.constData()),
                        static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return QStringLiteral("not a readable JPEG");
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    return readRange(*decompressor, top, bottom, base, bytesPerLine);
}

} // namespace

std::vector<int> jpegRowRangeStarts(int height, int blockRows, int threads)
{
    std::vector<int> starts{0};
    if (threads < 2 || blockRows <= 0 || height < 2 * minimumRangeRows)
        return starts;
    // Range k starts where the rows above cost, skipped, what the range before spends: with the
    // first range `tallest` rows, start(k) = start(k - 1) * (1 - skipCost) + tallest.
    const double tallest = height * skipCost / (1 - std::pow(1 - skipCost, threads));
    double start = 0;
    for (int k = 1; k < threads; ++k) {
        start = start * (1 - skipCost) + tallest;
        const int row = int(std::lround(start / blockRows)) * blockRows;
        if (row - starts.back() < minimumRangeRows || height - row < minimumRangeRows)
            break;
        starts.push_back(row);
    }
    return starts;
}

QString decodeJpegRowRanges(const QByteArray &bytes, JpegDecompressor &first, const std::vector<int> &starts,
                            uchar *base, qsizetype bytesPerLine)
{
    const int height = int(first.info.output_height);
    const auto bottomOf = [&](size_t range) { return range + 1 < starts.size() ? starts[range + 1] : height; };
    std::vector<QString> failures(starts.size());
    const auto decodeBelow = [&](size_t range) {
        failures[range] = decodeRange(bytes, starts[range], bottomOf(range), base, bytesPerLine);
    };
    std::vector<std::thread> threads;
    std::vector<size_t> unstarted;
    for (size_t range = 1; range < starts.size(); ++range) {
        try {
            threads.emplace_back(decodeBelow, range);
        } catch (const std::system_error &) {
            unstarted.push_back(range); // no thread to be had: decoded here after the first
        }
    }
    failures[0] = readRange(first, 0, bottomOf(0), base, bytesPerLine);
    for (const size_t range : unstarted)
        decodeBelow(range);
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &failure : failures) {
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace vistrel
