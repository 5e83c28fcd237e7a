#include "media/JpegCanvasWriter.h"

#include "media/AtomicFile.h"
#include "media/ExifOrientation.h"
#include "media/ExportFileOutcome.h"
#include "media/ExportWriter.h"
#include "media/ImageDecoder.h"
#include "media/JpegDecompressor.h"
#include "media/JpegEncoder.h"
#include "media/PixelBuffer.h"
#include "media/RowBoard.h"

#include <QImage>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace vistrel {
namespace {

// Everything the decoder's error jump can cross, and everything the encoder thread reads, lives
// here, on the heap.
struct CanvasJob {
    JpegDecompressor decompressor;
    QImage rows; // the region's rows: columns [left, left + width) of the photo
    RowBoard board;
    std::thread encoder;
    std::optional<QByteArray> bytes;
    std::vector<QRgb> fillRow; // one canvas row of the canvas colour

    void finishEncoder()
    {
        if (encoder.joinable())
            encoder.join();
    }
    ~CanvasJob()
    {
        board.fail(); // lets the waiting encoder give up if the decode stopped early
        finishEncoder();
    }
};

// Skips to the region's first row and reads its rows into place, publishing them as they come;
// false when the file turns out damaged. Nothing here has a destructor, since a libjpeg error
// jumps back into this function.
bool decodeRegionRows(CanvasJob &job, int top, uchar *base, qsizetype bytesPerLine, int height)
{
    if (setjmp(job.decompressor.jump))
        return false;
    if (top > 0)
        jpeg_skip_scanlines(&job.decompressor.info, JDIMENSION(top));
    int decoded = 0;
    while (decoded < height) {
        JSAMPROW batch[16];
        const int count = std::min(16, height - decoded);
        for (int i = 0; i < count; ++i)
            batch[i] = base + qsizetype(decoded + i) * bytesPerLine;
        const int read = int(jpeg_read_scanlines(&job.decompressor.info, batch, JDIMENSION(count)));
        if (read <= 0)
            return false;
        decoded += read;
        if (decoded % publishEvery < read || decoded == height)
            job.board.publish(decoded);
    }
    job.decompressor.rowsDone = true;
    return true;
}

// The pixel QImage::fill gives a Format_RGB32 canvas for the colour, as the general path fills it.
QRgb canvasPixel(const QColor &color)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(color);
    return pixel.pixel(0, 0);
}

} // namespace

std::optional<QList<QUrl>> writeJPEGOnCanvas(const QByteArray &jpeg, const QRect &region, QSize canvas, QPoint origin,
                                             const std::function<QColor(const QColorSpace &)> &fill,
                                             const QString &featureName, const QString &chosenFolder)
{
    if (jpeg.size() < 3 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8 || region.isEmpty() ||
        !QRect(QPoint(), canvas).contains(QRect(origin, region.size())))
        return std::nullopt;
    // A turned photo's upright rows are columns of the stored ones: the general path handles it.
    if (jpegExifOrientation(jpeg) != 1)
        return std::nullopt;

    auto job = std::make_unique<CanvasJob>();
    jpeg_decompress_struct &info = job->decompressor.info;
    if (setjmp(job->decompressor.jump))
        return std::nullopt;
    job->decompressor.start(reinterpret_cast<const unsigned char *>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return std::nullopt;
    const QRect photo(0, 0, int(info.image_width), int(info.image_height));
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK ||
        qint64(info.image_width) * qint64(info.image_height) > DecodeOptions().pixelLimit || !photo.contains(region))
        return std::nullopt;
    QColorSpace colorSpace;
    JOCTET *iccData = nullptr;
    unsigned int iccLength = 0;
    if (jpeg_read_icc_profile(&info, &iccData, &iccLength) && iccData) {
        colorSpace = QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char *>(iccData), int(iccLength)));
        free(iccData);
    }

    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // The region's columns plus a margin: chroma upsampling at the edge of a cropped decode sees
    // no neighbours and would make the edge columns differ from a full decode's.
    const QRect columns = QRect(region.left() - 16, 0, region.width() + 32, 1).intersected(photo);
    JDIMENSION left = JDIMENSION(columns.left()), width = JDIMENSION(columns.width());
    jpeg_crop_scanline(&info, &left, &width);
    job->rows = allocatePixelBuffer(int(width), region.height(), QImage::Format_RGB32);
    if (job->rows.isNull())
        return std::nullopt;

    const std::optional<QString> folder =
        chosenFolder.isEmpty() ? makeExportDirectory(featureName) : std::optional(chosenFolder);
    if (!folder) {
        jpeg_abort_decompress(&info);
        return QList<QUrl>();
    }

    // The encoder starts on the top band while the decoder skips to the region's first row.
    job->fillRow.assign(size_t(canvas.width()), canvasPixel(fill(colorSpace)));
    const bool fullWidth = region.width() == canvas.width();
    // Raw rows: a QImage shared between threads would copy itself on the decoder's first write.
    uchar *const decoded = job->rows.bits();
    const uchar *const base = decoded + qsizetype(region.x() - int(left)) * 4;
    const qsizetype bytesPerLine = job->rows.bytesPerLine();
    CanvasJob *shared = job.get();
    job->encoder = std::thread([=] {
        const auto rowsOf = [&](int y, int count, const uchar **rows, uchar *scratch) {
            const int lastInRegion = std::min(y + count, origin.y() + region.height()) - 1 - origin.y();
            if (lastInRegion >= 0 && !shared->board.waitFor(lastInRegion))
                return false;
            for (int i = 0; i < count; ++i) {
                const int r = y + i - origin.y();
                if (r < 0 || r >= region.height()) {
                    rows[i] = reinterpret_cast<const uchar *>(shared->fillRow.data());
                } else if (fullWidth) {
                    rows[i] = base + qsizetype(r) * bytesPerLine;
                } else {
                    // The canvas colour with the region's pixels in it.
                    QRgb *row = reinterpret_cast<QRgb *>(scratch) + qsizetype(i) * canvas.width();
                    std::copy(shared->fillRow.begin(), shared->fillRow.end(), row);
                    std::memcpy(row + origin.x(), base + qsizetype(r) * bytesPerLine, size_t(region.width()) * 4);
                    rows[i] = reinterpret_cast<const uchar *>(row);
                }
            }
            return true;
        };
        shared->bytes = encodeJpegRows(canvas, colorSpace, rowsOf, QThread::idealThreadCount());
    });

    if (!decodeRegionRows(*job, region.top(), decoded, bytesPerLine, region.height()))
        return std::nullopt;      // the job's end stops the encoder; nothing was written
    jpeg_abort_decompress(&info); // the rows below the region are not needed
    job->finishEncoder();

    QList<ExportFileOutcome> outcomes(1);
    if (job->bytes) {
        outcomes[0].encoded = true;
        outcomes[0].write =
            writeFileAtomically(*folder + QLatin1Char('/') + exportFileName(featureName, 1), *job->bytes);
    }
    return collectWrittenFiles(*folder, featureName, outcomes);
}

} // namespace vistrel
