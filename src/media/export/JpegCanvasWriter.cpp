#include "media/export/JpegCanvasWriter.h"

#include "media/AtomicFile.h"
#include "media/ByteView.h"
#include "media/PixelBuffer.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/jpeg/JpegDecompressor.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/codecs/jpeg/RowBoard.h"
#include "media/colour/ColorInSpace.h"
#include "media/colour/StoredIccProfile.h"
#include "media/export/ExportFileOutcome.h"
#include "media/export/ExportWriter.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace vistrel {
namespace {

// The pixel QImage::fill gives a Format_RGB32 canvas for the colour, as the general path fills it.
QRgb canvasPixel(const QColor &color)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(color);
    return pixel.pixel(0, 0);
}

// Where each canvas row comes from: the footer, the region's rows (wherever they are kept), or
// the canvas colour.
struct CanvasRows {
    QSize size;
    QSize region;
    QPoint origin;
    std::vector<QRgb> fillRow;
    bool hasFooter = false;
    QImage footer;
    int footerTop = 0;
    // The region's row r (from its first column), and a wait until rows up to r exist.
    std::function<const uchar *(int r)> regionRow;
    std::function<bool(int r)> regionReady;

    CanvasRows(const JpegCanvas &canvas, const QByteArray &iccProfile)
        : size(canvas.size)
        , region(canvas.region.size())
        , origin(canvas.origin)
        , fillRow(size_t(canvas.size.width()), canvasPixel(canvas.fill(iccProfile)))
        , hasFooter(bool(canvas.footer))
        , footer(canvas.footer ? canvas.footer(iccProfile) : QImage())
        , footerTop(canvas.size.height() - footer.height())
    {
    }

    // Whether the region lies inside the canvas, above a footer of the canvas's width.
    bool fits() const
    {
        if (!QRect(QPoint(), size).contains(QRect(origin, region)))
            return false;
        if (!hasFooter)
            return true;
        return !footer.isNull() && (footer.width() == size.width() && footer.format() == QImage::Format_RGB32 &&
                                    footerTop >= origin.y() + region.height());
    }

    const uchar *row(int y, uchar *scratch) const
    {
        if (!footer.isNull() && y >= footerTop)
            return footer.constScanLine(y - footerTop);
        const int r = y - origin.y();
        if (r < 0 || r >= region.height())
            return reinterpret_cast<const uchar *>(fillRow.data());
        if (region.width() == size.width())
            return regionRow(r);
        // The canvas colour with the region's pixels in it.
        QRgb *built = reinterpret_cast<QRgb *>(scratch);
        std::copy(fillRow.begin(), fillRow.end(), built);
        std::memcpy(built + origin.x(), regionRow(r), size_t(region.width()) * 4);
        return scratch;
    }

    bool rows(int y, int count, const uchar **rows, uchar *scratch) const
    {
        const int last = std::min(y + count, origin.y() + region.height()) - 1;
        if (last >= std::max(y, origin.y()) && !regionReady(last - origin.y()))
            return false;
        for (int i = 0; i < count; ++i)
            rows[i] = row(y + i, scratch + qsizetype(i) * size.width() * 4);
        return true;
    }

    // The one colour of rows [top, top + count), none when they show the region or more than one.
    std::optional<QRgb> uniformColor(int top, int count) const
    {
        if (top < origin.y() + region.height() && top + count > origin.y())
            return std::nullopt;
        const QRgb color = !footer.isNull() && top >= footerTop
                               ? reinterpret_cast<const QRgb *>(footer.constScanLine(top - footerTop))[0]
                               : fillRow.front();
        for (int y = top; y < top + count; ++y) {
            if (footer.isNull() || y < footerTop) {
                if (fillRow.front() != color)
                    return std::nullopt;
                continue;
            }
            const QRgb *pixels = reinterpret_cast<const QRgb *>(footer.constScanLine(y - footerTop));
            if (std::any_of(pixels, pixels + size.width(), [color](QRgb pixel) { return pixel != color; }))
                return std::nullopt;
        }
        return color;
    }
};

// The canvas rows whose strips are done, as one watermark: every row above it is done.
class DoneRows {
public:
    int add(int top, int count)
    {
        std::lock_guard lock(m_mutex);
        m_pending[top] = count;
        for (auto at = m_pending.find(m_watermark); at != m_pending.end(); at = m_pending.find(m_watermark)) {
            m_watermark += at->second;
            m_pending.erase(at);
        }
        return m_watermark;
    }

private:
    std::mutex m_mutex;
    std::map<int, int> m_pending;
    int m_watermark = 0;
};

JpegRowsOptions rowsOptions(const CanvasRows &rows, const JpegCanvas &canvas, const QByteArray &iccProfile)
{
    JpegRowsOptions options;
    options.threads = QThread::idealThreadCount();
    options.metadata = canvas.metadata;
    options.metadata.icc = iccProfile;
    options.uniformColor = [&rows](int top, int count) { return rows.uniformColor(top, count); };
    return options;
}

// Everything the decoder's error jump can cross, and everything the encoder thread reads, lives
// here, on the heap.
struct CanvasJob {
    JpegDecompressor decompressor;
    std::unique_ptr<CanvasRows> rows;
    QImage ring; // the region's latest rows: columns [left, left + width) of the photo
    RowBoard board;
    DoneRows done;
    std::thread encoder;
    AtomicFileWriter file;
    std::optional<QByteArray> bytes; // empty once written to the file
    QByteArray iccProfile;           // the file's own, as stored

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

} // namespace

std::optional<QList<QUrl>> writeJPEGOnCanvas(const QByteArray &jpeg, const JpegCanvas &canvas,
                                             const QString &featureName, const QString &chosenFolder,
                                             QString *unreadable)
{
    const QRect &region = canvas.region;
    if (jpeg.size() < 3 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8 || region.isEmpty() ||
        !QRect(QPoint(), canvas.size).contains(QRect(canvas.origin, region.size())))
        return std::nullopt;
    // A turned photo's upright rows are columns of the stored ones: the general path handles it.
    if (jpegExifOrientation(jpeg) != 1)
        return std::nullopt;

    // The photo cannot be read: the reasons are decodeJpeg's, as the same libjpeg calls fail there.
    const auto refuse = [unreadable](const QString &reason) -> std::optional<QList<QUrl>> {
        if (unreadable)
            *unreadable = reason;
        return std::nullopt;
    };
    auto job = std::make_unique<CanvasJob>();
    jpeg_decompress_struct &info = job->decompressor.info;
    if (setjmp(job->decompressor.jump))
        return refuse(job->decompressor.failure);
    job->decompressor.start(reinterpret_cast<const unsigned char *>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return refuse(QStringLiteral("not a readable JPEG"));
    if (qint64(info.image_width) * qint64(info.image_height) > DecodeOptions().pixelLimit)
        return refuse(QStringLiteral("over the pixel limit"));
    const QRect photo(0, 0, int(info.image_width), int(info.image_height));
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK || !photo.contains(region))
        return std::nullopt;
    QColorSpace colorSpace;
    job->iccProfile = QByteArray::fromStdString(jpegIccProfile(byteView(jpeg)));
    if (!job->iccProfile.isEmpty()) {
        colorSpace = QColorSpace::fromIccProfile(job->iccProfile);
        // Kept byte for byte when Qt cannot read it, as the general decode keeps it.
        if (!colorSpace.isValid() && !isRgbIccProfile(job->iccProfile))
            job->iccProfile.clear();
    }
    job->rows = std::make_unique<CanvasRows>(canvas, job->iccProfile);
    CanvasRows *const rows = job->rows.get();
    if (!rows->fits())
        return std::nullopt;

    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // The region's columns plus a margin: chroma upsampling at the edge of a cropped decode sees
    // no neighbours and would make the edge columns differ from a full decode's.
    const QRect columns = QRect(region.left() - 16, 0, region.width() + 32, 1).intersected(photo);
    JDIMENSION left = JDIMENSION(columns.left()), width = JDIMENSION(columns.width());
    jpeg_crop_scanline(&info, &left, &width);
    // Room for the strips the encoders hold and those the decoder fills ahead of them (the
    // encoder's strips are at most 128 rows high); the rows above go once their strips are done.
    const int ringRows = std::min(region.height(), 128 * (std::max(1, QThread::idealThreadCount()) + 2));
    job->ring = allocatePixelBuffer(int(width), ringRows, QImage::Format_RGB32);
    if (job->ring.isNull())
        return std::nullopt;

    const std::optional<QString> folder =
        chosenFolder.isEmpty() ? makeExportDirectory(featureName) : std::optional(chosenFolder);
    if (!folder) {
        jpeg_abort_decompress(&info);
        return QList<QUrl>();
    }
    // The file is written strip by strip as the encoders finish them.
    QList<ExportFileOutcome> outcomes(1);
    const QString path = *folder + QLatin1Char('/') + exportFileName(featureName, 1);
    if (AtomicWriteResult opened = job->file.open(path); !opened.ok()) {
        jpeg_abort_decompress(&info);
        outcomes[0].encoded = true;
        outcomes[0].write = opened;
        return collectWrittenFiles(*folder, featureName, outcomes);
    }

    // Raw rows: a QImage shared between threads would copy itself on the decoder's first write.
    uchar *const decoded = job->ring.bits();
    const uchar *const base = decoded + qsizetype(region.x() - int(left)) * 4;
    const qsizetype bytesPerLine = job->ring.bytesPerLine();
    CanvasJob *shared = job.get();
    rows->regionRow = [=](int r) { return base + qsizetype(r % ringRows) * bytesPerLine; };
    rows->regionReady = [shared](int r) { return shared->board.waitFor(r); };
    // No libjpeg call from here to the decode, which sets its own error jump: the objects below
    // with destructors are never crossed by one.
    JpegRowsOptions options = rowsOptions(*rows, canvas, job->iccProfile);
    const int originY = canvas.origin.y();
    options.rowsDone = [shared, originY](int top, int count) {
        shared->board.release(shared->done.add(top, count) - originY);
    };
    options.output = [shared](const char *data, qsizetype size) {
        shared->file.append(data, size);
        return true; // a failed write shows at the commit
    };
    // The encoder starts on the top band while the decoder skips to the region's first row.
    const CanvasRows *source = rows;
    job->encoder = std::thread([shared, source, options, size = canvas.size, colorSpace] {
        shared->bytes = encodeJpegRows(
            size, colorSpace,
            [source](int y, int count, const uchar **out, uchar *scratch) {
                return source->rows(y, count, out, scratch);
            },
            options);
        if (!shared->bytes)
            shared->board.fail(); // the decoder stops waiting for room
    });

    // A file cut below the region is refused as a decode of every row refuses it.
    if (!job->decompressor.readRows(region.top(), region.height(), job->board, decoded, bytesPerLine, ringRows) ||
        (!jpegReachesEndMarker(byteView(jpeg)) && !job->decompressor.readToEnd())) {
        const QString failure = job->decompressor.failure;
        job.reset(); // stops the encoder and removes what it wrote
        if (chosenFolder.isEmpty())
            ::rmdir(QFile::encodeName(*folder).constData()); // the folder made for it, empty again
        // Damaged, or the encoder gave up (no reason then: the general path tries).
        return failure.isEmpty() ? std::nullopt : refuse(failure);
    }
    jpeg_abort_decompress(&info); // the rows below the region are not needed
    job->finishEncoder();

    if (job->bytes) {
        outcomes[0].encoded = true;
        outcomes[0].write = job->file.commit();
    }
    return collectWrittenFiles(*folder, featureName, outcomes);
}

std::optional<QList<QUrl>> writeJPEGOnCanvas(const QByteArray &jpeg, const QRect &region, QSize size, QPoint origin,
                                             const std::function<QColor(const QByteArray &iccProfile)> &fill,
                                             const QString &featureName, const QString &folder, QString *unreadable)
{
    JpegCanvas canvas;
    canvas.region = region;
    canvas.size = size;
    canvas.origin = origin;
    canvas.fill = fill;
    return writeJPEGOnCanvas(jpeg, canvas, featureName, folder, unreadable);
}

namespace {

std::optional<QByteArray> encodeCanvasRows(const QImage &photo, const JpegCanvas &canvas,
                                           const std::function<bool(const char *, qsizetype)> &output)
{
    if (photo.format() != QImage::Format_RGB32 || canvas.region.isEmpty() || !photo.rect().contains(canvas.region))
        return std::nullopt;
    const QByteArray iccProfile = photoIccProfile(photo, canvas.metadata.icc);
    CanvasRows rows(canvas, iccProfile);
    if (!rows.fits())
        return std::nullopt;
    const uchar *const base =
        photo.constBits() + qsizetype(canvas.region.y()) * photo.bytesPerLine() + qsizetype(canvas.region.x()) * 4;
    const qsizetype bytesPerLine = photo.bytesPerLine();
    rows.regionRow = [base, bytesPerLine](int r) { return base + qsizetype(r) * bytesPerLine; };
    rows.regionReady = [](int) { return true; };
    JpegRowsOptions options = rowsOptions(rows, canvas, iccProfile);
    options.output = output;
    return encodeJpegRows(
        canvas.size, photo.colorSpace(),
        [&rows](int y, int count, const uchar **out, uchar *scratch) { return rows.rows(y, count, out, scratch); },
        options);
}

} // namespace

std::optional<QByteArray> encodeCanvas(const QImage &photo, const JpegCanvas &canvas)
{
    return encodeCanvasRows(photo, canvas, {});
}

std::optional<AtomicWriteResult> writeCanvasFile(const QImage &photo, const JpegCanvas &canvas, const QString &path)
{
    AtomicFileWriter file;
    if (AtomicWriteResult opened = file.open(path); !opened.ok())
        return opened;
    const auto written = encodeCanvasRows(photo, canvas, [&file](const char *data, qsizetype size) {
        file.append(data, size);
        return true; // a failed write shows at the commit
    });
    if (!written)
        return std::nullopt; // the file's end removes what was written
    return file.commit();
}

std::optional<QList<QUrl>> writeJPEGCanvas(const QImage &photo, const JpegCanvas &canvas, const QString &featureName)
{
    const std::optional<QString> folder = makeExportDirectory(featureName);
    if (!folder)
        return QList<QUrl>();
    QList<ExportFileOutcome> outcomes(1);
    const std::optional<AtomicWriteResult> write =
        writeCanvasFile(photo, canvas, *folder + QLatin1Char('/') + exportFileName(featureName, 1));
    if (!write) {
        ::rmdir(QFile::encodeName(*folder).constData()); // still empty: the general path makes its own
        return std::nullopt;
    }
    outcomes[0].encoded = true;
    outcomes[0].write = *write;
    return collectWrittenFiles(*folder, featureName, outcomes);
}

QImage renderCanvas(const QImage &photo, const JpegCanvas &canvas)
{
    if (photo.format() != QImage::Format_RGB32 || canvas.region.isEmpty() || !photo.rect().contains(canvas.region))
        return {};
    CanvasRows rows(canvas, photoIccProfile(photo, canvas.metadata.icc));
    if (!rows.fits())
        return {};
    rows.regionRow = [&](int r) {
        return photo.constScanLine(canvas.region.y() + r) + qsizetype(canvas.region.x()) * 4;
    };
    QImage image(canvas.size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.setColorSpace(photo.colorSpace());
    std::vector<uchar> scratch(size_t(canvas.size.width()) * 4);
    for (int y = 0; y < canvas.size.height(); ++y)
        std::memcpy(image.scanLine(y), rows.row(y, scratch.data()), size_t(canvas.size.width()) * 4);
    return image;
}

} // namespace vistrel
