#include "media/JpegRegionWriter.h"

#include "media/ExifOrientation.h"
#include "media/ExportFileOutcome.h"
#include "media/ExportWriter.h"
#include "media/ImageDecoder.h"
#include "media/JpegDecompressor.h"
#include "media/JpegEncoder.h"
#include "media/PixelBuffer.h"
#include "media/RowBoard.h"
#include "media/StoredIccProfile.h"

#include <QColorSpace>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace vistrel {
namespace {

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
                                            const QString &featureName, const QString &chosenFolder)
{
    if (jpeg.size() < 3 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8 || regions.isEmpty())
        return std::nullopt;
    const int orientation = jpegExifOrientation(jpeg);

    auto job = std::make_unique<RegionJob>();
    jpeg_decompress_struct &info = job->decompressor.info;
    job->featureName = featureName;
    if (setjmp(job->decompressor.jump)) {
        job->takeBackWrittenFiles();
        return std::nullopt;
    }

    job->decompressor.start(reinterpret_cast<const unsigned char *>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return std::nullopt;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK ||
        qint64(info.image_width) * qint64(info.image_height) > DecodeOptions().pixelLimit)
        return std::nullopt;
    const QRect photo(0, 0, int(info.image_width), int(info.image_height));
    const QRect upright = orientationSwapsAxes(orientation) ? photo.transposed() : photo;
    QList<QRect> stored; // the regions in the file's own (unturned) pixels
    QRect band;
    for (const QRect &region : regions) {
        if (region.isEmpty() || !upright.contains(region))
            return std::nullopt;
        stored << storedRegion(region, upright.size(), orientation);
        band |= stored.last();
    }
    JOCTET *iccData = nullptr;
    unsigned int iccLength = 0;
    if (jpeg_read_icc_profile(&info, &iccData, &iccLength) && iccData) {
        job->iccProfile = QByteArray(reinterpret_cast<const char *>(iccData), int(iccLength));
        job->colorSpace = QColorSpace::fromIccProfile(job->iccProfile);
        free(iccData);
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
    job->rows = allocatePixelBuffer(int(width), band.height(), QImage::Format_RGB32);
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

    // Encoders take regions from the top down, so they start while the decoder is still above the rest.
    std::vector<int> order(size_t(regions.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return stored[a].top() < stored[b].top(); });
    job->outcomes.resize(regions.size());
    auto next = std::make_shared<std::atomic<size_t>>(0);
    const int encoderCount = std::max(1, std::min(QThread::idealThreadCount(), int(regions.size())));
    RegionJob *shared = job.get();
    // Raw rows: a QImage shared between threads would copy itself on the decoder's first write.
    uchar *const base = job->rows.bits();
    const qsizetype bytesPerLine = job->rows.bytesPerLine();
    // The tiles keep the photo's profile byte for byte, also one QColorSpace cannot read.
    JpegMetadataSegments carried;
    carried.icc = job->iccProfile;
    for (int e = 0; e < encoderCount; ++e) {
        job->encoders.emplace_back([=, &featureName, colorSpace = job->colorSpace, folder = *folder] {
            for (size_t taken; (taken = (*next)++) < order.size();) {
                const int index = order[taken];
                const QRect region = stored[index].translated(-int(left), -band.top());
                QImage tile(static_cast<const uchar *>(base) + qsizetype(region.y()) * bytesPerLine +
                                qsizetype(region.x()) * 4,
                            region.width(), region.height(), bytesPerLine, QImage::Format_RGB32);
                std::optional<QByteArray> bytes;
                if (orientation == 1) {
                    // The view is its own only owner: setting metadata does not copy the rows (on a
                    // shared QImage it would, and copy rows not decoded yet).
                    tile.setColorSpace(colorSpace);
                    bytes = encodeJpeg(tile, carried,
                                       [&](int lastRow) { return shared->board.waitFor(region.y() + lastRow); });
                } else if (shared->board.waitFor(region.bottom())) {
                    // A turned tile needs all its stored rows before its first upright row exists.
                    QImage turned = applyExifOrientation(tile, orientation);
                    turned.setColorSpace(colorSpace);
                    bytes = encodeJpeg(turned, carried);
                }
                ExportFileOutcome &outcome = shared->outcomes[index];
                if (!bytes)
                    continue;
                outcome.encoded = true;
                outcome.write =
                    writeFileAtomically(folder + QLatin1Char('/') + exportFileName(featureName, index + 1), *bytes);
            }
        });
    }

    if (!job->decompressor.readRows(0, band.height(), job->board, base, bytesPerLine)) {
        job->takeBackWrittenFiles();
        return std::nullopt;
    }
    jpeg_abort_decompress(&info); // the rows below the band are not needed
    job->finishEncoders();
    return collectWrittenFiles(*folder, featureName, job->outcomes);
}

} // namespace vistrel
