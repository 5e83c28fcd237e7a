#include "media/export/JpegRegionWriter.h"

#include "media/AtomicFile.h"
#include "media/ByteView.h"
#include "media/PixelBuffer.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/jpeg/JpegDecompressor.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/codecs/jpeg/JpegEncoder.h"
#include "media/codecs/jpeg/RowBoard.h"
#include "media/colour/StoredIccProfile.h"
#include "media/export/ExportFileOutcome.h"
#include "media/export/ExportWriter.h"

#include <QColorSpace>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace vistrel {
namespace {

// Rows of the photo held at once while the regions stream through (16 MB of a 48 MP photo's
// 8064 columns), and the most regions streamed, each encoded on a thread of its own.
constexpr int ringRows = 512;
constexpr int maxStreamedRegions = 16;

// Everything the decoder's error jump can cross lives here, on the heap.
struct RegionJob {
    JpegDecompressor decompressor;
    QImage rows; // the decoded band: columns [left, left + width), rows [top, bottom)
    RowBoard board;
    std::vector<std::thread> encoders;
    QList<ExportFileOutcome> outcomes;
    QString folder;
    QString featureName;
    QColorSpace colorSpace;
    QByteArray iccProfile; // as the photo stores it, whether or not QColorSpace reads it
    QList<QRect> stored;   // the regions in the file's own (unturned) pixels

    // Per region, the first row of the band its encoder may still ask for.
    std::vector<std::atomic<int>> progress;

    // Region `index` needs no row above `row` any more: the ring may take back every row above
    // the one the slowest encoder still needs.
    void moveOn(int index, int row)
    {
        progress[size_t(index)] = row;
        int needed = std::numeric_limits<int>::max();
        for (const std::atomic<int> &first : progress)
            needed = std::min(needed, first.load());
        board.release(needed);
    }

    void finishEncoders()
    {
        for (std::thread &encoder : encoders)
            encoder.join();
        encoders.clear();
    }
    // After a failed decode: the tiles already written go, so the caller can start over.
    void takeBackWrittenFiles()
    {
        board.fail();
        finishEncoders();
        QList<QUrl> written;
        for (int index = 0; index < outcomes.size(); ++index) {
            if (outcomes[index].encoded && outcomes[index].write.ok())
                written << QUrl::fromLocalFile(folder + QLatin1Char('/') + exportFileName(featureName, index + 1));
        }
        removeExportedFiles(written);
    }

    ~RegionJob()
    {
        board.fail(); // lets waiting encoders give up if the decode stopped early
        finishEncoders();
    }
};

// Where an upright region of a photo lies in the file's stored pixels, for its EXIF orientation.
QRect storedRegion(const QRect &region, QSize upright, int orientation)
{
    const int w = upright.width(), h = upright.height();
    const int x = region.x(), y = region.y(), rw = region.width(), rh = region.height();
    const int mirroredX = w - x - rw, mirroredY = h - y - rh;
    switch (orientation) {
    case 2: return {mirroredX, y, rw, rh};
    case 3: return {mirroredX, mirroredY, rw, rh};
    case 4: return {x, mirroredY, rw, rh};
    case 5: return {y, x, rh, rw};
    case 6: return {y, mirroredX, rh, rw};
    case 7: return {mirroredY, mirroredX, rh, rw};
    case 8: return {mirroredY, x, rh, rw};
    default: return region;
    }
}

} // namespace

std::optional<QList<QUrl>> writeJPEGRegions(const QByteArray &jpeg, const QList<QRect> &regions,
                                            const QString &featureName, const QString &chosenFolder,
                                            QString *unreadable)
{
    if (jpeg.size() < 3 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8 || regions.isEmpty())
        return std::nullopt;
    const int orientation = jpegExifOrientation(jpeg);
    // The photo cannot be read: the reasons are decodeJpeg's, as the same libjpeg calls fail there.
    const auto refuse = [unreadable](const QString &reason) -> std::optional<QList<QUrl>> {
        if (unreadable)
            *unreadable = reason;
        return std::nullopt;
    };

    auto job = std::make_unique<RegionJob>();
    jpeg_decompress_struct &info = job->decompressor.info;
    job->featureName = featureName;
    if (setjmp(job->decompressor.jump)) {
        job->takeBackWrittenFiles();
        return refuse(job->decompressor.failure);
    }

    job->decompressor.start(reinterpret_cast<const unsigned char *>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return refuse(QStringLiteral("not a readable JPEG"));
    if (qint64(info.image_width) * qint64(info.image_height) > DecodeOptions().pixelLimit)
        return refuse(QStringLiteral("over the pixel limit"));
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return std::nullopt;
    const QRect photo(0, 0, int(info.image_width), int(info.image_height));
    const QRect upright = orientationSwapsAxes(orientation) ? photo.transposed() : photo;
    QList<QRect> &stored = job->stored;
    QRect band;
    for (const QRect &region : regions) {
        if (region.isEmpty() || !upright.contains(region))
            return std::nullopt;
        stored << storedRegion(region, upright.size(), orientation);
        band |= stored.last();
    }
    job->iccProfile = QByteArray::fromStdString(jpegIccProfile(byteView(jpeg)));
    if (!job->iccProfile.isEmpty()) {
        job->colorSpace = QColorSpace::fromIccProfile(job->iccProfile);
        // Kept byte for byte when Qt cannot read it, as the general decode keeps it.
        if (!job->colorSpace.isValid() && !isRgbIccProfile(job->iccProfile))
            job->iccProfile.clear();
    }

    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // Only the columns the regions need, plus a margin: chroma upsampling at the edge of a cropped
    // decode sees no neighbours and would make the edge columns differ from a full decode's.
    const QRect columns = QRect(band.left() - 16, 0, band.width() + 32, 1).intersected(photo);
    JDIMENSION left = JDIMENSION(columns.left()), width = JDIMENSION(columns.width());
    jpeg_crop_scanline(&info, &left, &width);
    // A photo upright as stored streams through a ring of rows; a turned one is held whole, since a
    // turned tile's first row needs all of its stored rows.
    const int ring = orientation == 1 && regions.size() <= maxStreamedRegions ? std::min(ringRows, band.height()) : 0;
    job->rows = allocatePixelBuffer(int(width), ring > 0 ? ring : band.height(), QImage::Format_RGB32);
    if (job->rows.isNull())
        return std::nullopt;
    if (band.top() > 0)
        jpeg_skip_scanlines(&info, JDIMENSION(band.top()));

    const std::optional<QString> folder =
        chosenFolder.isEmpty() ? makeExportDirectory(featureName) : std::optional(chosenFolder);
    if (!folder) {
        jpeg_abort_decompress(&info);
        return QList<QUrl>();
    }
    job->folder = *folder;

    // The tiles keep the photo's profile byte for byte, also one QColorSpace cannot read.
    JpegMetadataSegments carried;
    carried.icc = job->iccProfile;
    job->outcomes.resize(regions.size());
    RegionJob *shared = job.get();
    // Raw rows: a QImage shared between threads would copy itself on the decoder's first write.
    uchar *const base = job->rows.bits();
    const qsizetype bytesPerLine = job->rows.bytesPerLine();
    if (ring > 0) {
        // Every region is encoded on a thread of its own as its rows pass through the ring. A row
        // is overwritten once each encoder has asked for the rows below it (libjpeg has copied the
        // rows it was given by then); an encoder whose region starts lower needs nothing above it.
        job->progress = std::vector<std::atomic<int>>(size_t(regions.size()));
        for (int index = 0; index < regions.size(); ++index)
            job->progress[size_t(index)] = stored[index].top() - band.top();
        for (int index = 0; index < regions.size(); ++index) {
            job->encoders.emplace_back([=, folder = *folder, &featureName] {
                const QRect region = stored[index].translated(-int(left), -band.top());
                // Written as it is encoded, strip by strip: the tiles are never held whole either.
                AtomicFileWriter file;
                const AtomicWriteResult opened =
                    file.open(folder + QLatin1Char('/') + exportFileName(featureName, index + 1));
                std::optional<QByteArray> encoded;
                bool writeFailed = false;
                if (opened.ok()) {
                    JpegRowsOptions options;
                    options.metadata = carried;
                    options.output = [&](const char *data, qsizetype size) {
                        writeFailed = writeFailed || !file.append(data, size);
                        return !writeFailed;
                    };
                    const auto rows = [&](int y, int count, const uchar **pointers, uchar *) {
                        shared->moveOn(index, region.y() + y);
                        if (!shared->board.waitFor(region.y() + y + count - 1))
                            return false;
                        for (int i = 0; i < count; ++i)
                            pointers[i] = base + qsizetype((region.y() + y + i) % ring) * bytesPerLine + region.x() * 4;
                        return true;
                    };
                    encoded = encodeJpegRows(region.size(), QColorSpace(), rows, options);
                }
                shared->moveOn(index, std::numeric_limits<int>::max());
                ExportFileOutcome &outcome = shared->outcomes[index];
                if (!opened.ok()) {
                    outcome.encoded = true; // reported as the file that could not be made
                    outcome.write = opened;
                } else if (encoded || writeFailed) {
                    outcome.encoded = true;
                    outcome.write = file.commit(); // reports a failed write
                }
            });
        }
    } else {
        const auto write = [shared, folder = *folder, &featureName](int index, const std::optional<QByteArray> &bytes) {
            if (!bytes)
                return;
            ExportFileOutcome &outcome = shared->outcomes[index];
            outcome.encoded = true;
            outcome.write =
                writeFileAtomically(folder + QLatin1Char('/') + exportFileName(featureName, index + 1), *bytes);
        };
        // Encoders take regions from the top down, so they start while the decoder is still above the rest.
        std::vector<int> order(size_t(regions.size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return stored[a].top() < stored[b].top(); });
        auto next = std::make_shared<std::atomic<size_t>>(0);
        const int encoderCount = std::max(1, std::min(QThread::idealThreadCount(), int(regions.size())));
        for (int e = 0; e < encoderCount; ++e) {
            job->encoders.emplace_back([=, colorSpace = job->colorSpace] {
                for (size_t taken; (taken = (*next)++) < order.size();) {
                    const int index = order[taken];
                    const QRect region = stored[index].translated(-int(left), -band.top());
                    QImage tile(static_cast<const uchar *>(base) + qsizetype(region.y()) * bytesPerLine +
                                    qsizetype(region.x()) * 4,
                                region.width(), region.height(), bytesPerLine, QImage::Format_RGB32);
                    // A turned tile needs all its stored rows before its first upright row exists.
                    if (!shared->board.waitFor(region.bottom()))
                        continue;
                    QImage turned = applyExifOrientation(tile, orientation);
                    turned.setColorSpace(colorSpace);
                    write(index, encodeJpeg(turned, carried));
                }
            });
        }
    }

    if (!job->decompressor.readRows(0, band.height(), job->board, base, bytesPerLine, ring)) {
        job->takeBackWrittenFiles();
        return job->decompressor.failure.isEmpty() ? std::nullopt : refuse(job->decompressor.failure);
    }
    // A file cut below the band is refused as a decode of every row refuses it.
    if (!jpegReachesEndMarker(byteView(jpeg)) && !job->decompressor.readToEnd()) {
        job->takeBackWrittenFiles();
        return refuse(job->decompressor.failure);
    }
    jpeg_abort_decompress(&info); // the rows below the band are not needed
    job->finishEncoders();
    return collectWrittenFiles(*folder, featureName, job->outcomes);
}

} // namespace vistrel
