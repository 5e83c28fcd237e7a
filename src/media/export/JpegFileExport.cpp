#include "media/export/JpegFileExport.h"

#include "media/ByteView.h"
#include "media/PixelBuffer.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/jpeg/JpegDecompressor.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/codecs/jpeg/RowBoard.h"
#include "media/colour/StoredIccProfile.h"
#include "media/export/PictureRows.h"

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

// The most pictures streamed through the ring, each encoded on a thread of its own.
constexpr int maxStreamedPictures = 16;
// The most threads one picture's strips are encoded on. The rows come from one decoder: more
// encoders only wait for it, and hold more rows of the ring (at 48 MP on 15 cores, four took the
// time fifteen took, with 70 MiB less).
constexpr int maxStripEncoders = 4;

// Rows of the photo held at once while the pictures stream through: room for the strips their
// encoders hold (128 rows each) and for those the decoder fills ahead of them.
int ringRowsFor(int threadsPerPicture) { return 128 * (std::max(2, threadsPerPicture) + 2); }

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

// Everything the decoder's error jump can cross, and everything the encoders read, lives here, on
// the heap.
struct JpegExport {
    JpegDecompressor decompressor;
    int orientation = 1;
    QByteArray iccProfile; // the file's own, as stored
    QRect photo;           // in stored pixels
    QRect band;            // the stored rows and columns the pictures cover
    std::vector<QRect> stored;
    std::vector<std::unique_ptr<PictureRows>> rows;
    std::vector<JpegRowsOptions> encodings;
    JDIMENSION left = 0, width = 0; // the columns decoded
    QImage buffer;                  // the band's decoded rows: all of them, or a ring of ringRows
    int ringRows = 0;
    RowBoard board;
    // Per picture, the first row of the band its encoders may still ask for, and, for a picture
    // of one encoder, what to do when it asks for a canvas row.
    std::unique_ptr<std::atomic<int>[]> needed;
    std::vector<std::unique_ptr<DoneRows>> done;
    std::vector<std::function<void(int y)>> asked;
    std::vector<std::thread> encoders;

    // Picture `index` needs no row above `row` any more: the ring may take back every row above
    // the one the slowest encoder still needs.
    void neededFrom(size_t index, int row)
    {
        needed[index] = row;
        int lowest = std::numeric_limits<int>::max();
        for (size_t i = 0; i < rows.size(); ++i)
            lowest = std::min(lowest, needed[i].load());
        board.release(lowest);
    }
    void finishEncoders()
    {
        for (std::thread &encoder : encoders)
            encoder.join();
        encoders.clear();
    }
    ~JpegExport()
    {
        board.fail(); // lets waiting encoders give up if the decode stopped early
        finishEncoders();
    }
};

enum class Opened { ok, otherSource, unreadable };

// Reads the header. The reasons are decodeJpeg's: the same checks, and the same libjpeg calls failing.
Opened openJpeg(JpegExport &job, const QByteArray &bytes)
{
    jpeg_decompress_struct &info = job.decompressor.info;
    if (setjmp(job.decompressor.jump))
        return Opened::unreadable;
    job.decompressor.start(reinterpret_cast<const unsigned char *>(bytes.constData()),
                           static_cast<unsigned long>(bytes.size()));
    if (!job.decompressor.readHeader(DecodeOptions().pixelLimit))
        return Opened::unreadable;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return Opened::otherSource;
    job.photo = QRect(0, 0, int(info.image_width), int(info.image_height));
    return Opened::ok;
}

// Starts the decode of the band's columns, plus a margin: chroma upsampling at the edge of a
// cropped decode sees no neighbours and would make the edge columns differ from a full decode's.
bool startDecode(JpegExport &job)
{
    jpeg_decompress_struct &info = job.decompressor.info;
    if (setjmp(job.decompressor.jump))
        return false;
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const QRect columns = QRect(job.band.left() - 16, 0, job.band.width() + 32, 1).intersected(job.photo);
    job.left = JDIMENSION(columns.left());
    job.width = JDIMENSION(columns.width());
    jpeg_crop_scanline(&info, &job.left, &job.width);
    return true;
}

} // namespace

ExportResult writeFromJpeg(const JpegFileSource &source, ExportFiles &files)
{
    const QByteArray &bytes = source.bytes;
    if (bytes.size() < 3 || quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xD8 || files.count() == 0)
        return ExportResult::needsOtherSource();
    auto job = std::make_unique<JpegExport>();
    job->orientation = jpegExifOrientation(bytes);
    switch (openJpeg(*job, bytes)) {
    case Opened::ok: break;
    case Opened::otherSource: return ExportResult::needsOtherSource();
    case Opened::unreadable: return ExportResult::unreadable(job->decompressor.failure);
    }
    job->iccProfile = QByteArray::fromStdString(jpegIccProfile(byteView(bytes)));
    // Kept byte for byte when Qt cannot read it, as the general decode keeps it.
    if (!job->iccProfile.isEmpty() && !QColorSpace::fromIccProfile(job->iccProfile).isValid() &&
        !isRgbIccProfile(job->iccProfile))
        job->iccProfile.clear();

    const int orientation = job->orientation;
    const QSize upright = orientationSwapsAxes(orientation) ? job->photo.size().transposed() : job->photo.size();
    for (const ExportPicture &picture : files.plan().pictures) {
        auto rows = std::make_unique<PictureRows>(picture, job->iccProfile);
        if (!rows->fitsIn(upright) || (orientation != 1 && !picture.isRegion()))
            return ExportResult::needsOtherSource();
        job->stored.push_back(storedRegion(picture.region, upright, orientation));
        job->band |= job->stored.back();
        job->rows.push_back(std::move(rows));
        job->encodings.push_back(files.encoding(int(job->encodings.size()), job->iccProfile));
    }
    const int count = files.count();
    const int threadsPerPicture = count == 1 ? std::clamp(QThread::idealThreadCount(), 1, maxStripEncoders) : 1;
    const bool streamed = orientation == 1 && count <= maxStreamedPictures;
    jpeg_decompress_struct &info = job->decompressor.info;
    if (!startDecode(*job))
        return ExportResult::unreadable(job->decompressor.failure);
    const QRect band = job->band;
    job->ringRows = streamed ? std::min(band.height(), ringRowsFor(threadsPerPicture)) : 0;
    job->buffer = allocatePixelBuffer(int(job->width), streamed ? job->ringRows : band.height(), QImage::Format_RGB32);
    if (job->buffer.isNull()) {
        jpeg_abort_decompress(&info);
        return ExportResult::needsOtherSource();
    }
    if (!files.openFolder()) {
        jpeg_abort_decompress(&info);
        return files.result();
    }

    // Raw rows: a QImage shared between threads would copy itself on the decoder's first write.
    uchar *const base = job->buffer.bits();
    const qsizetype bytesPerLine = job->buffer.bytesPerLine();
    const int ring = job->ringRows;
    job->needed = std::make_unique<std::atomic<int>[]>(size_t(count));
    for (int index = 0; index < count; ++index) {
        const QRect stored = job->stored[size_t(index)];
        const int top = stored.top() - band.top(); // in the band's rows
        job->needed[size_t(index)] = top;
        job->done.push_back(std::make_unique<DoneRows>());
        PictureRows &rows = *job->rows[size_t(index)];
        const uchar *const first = base + qsizetype(stored.left() - int(job->left)) * 4;
        rows.regionRow = [=](int r) { return first + qsizetype(ring > 0 ? (top + r) % ring : top + r) * bytesPerLine; };
        JpegExport *shared = job.get();
        rows.regionReady = [shared, top](int r) { return shared->board.waitFor(top + r); };
        JpegRowsOptions &encoding = job->encodings[size_t(index)];
        encoding.threads = threadsPerPicture;
        encoding.uniformColor = [&rows](int y, int rowCount) { return rows.uniformColor(y, rowCount); };
        // A row of the ring is overwritten once every encoder is past it. One encoder asks for its
        // rows in order, and libjpeg has taken every row above those it asks for; several encoders
        // of one picture are past a row once the strips above it are done.
        const int originY = files.plan().pictures[index].origin.y();
        const auto neededFrom = [shared, index, top, originY, height = stored.height()](int y) {
            shared->neededFrom(size_t(index), top + std::clamp(y - originY, 0, height));
        };
        job->asked.emplace_back();
        if (streamed && threadsPerPicture == 1)
            job->asked.back() = neededFrom;
        else if (streamed)
            encoding.rowsDone = [shared, index, neededFrom](int y, int rowCount) {
                neededFrom(shared->done[size_t(index)]->add(y, rowCount));
            };
    }
    JpegExport *shared = job.get();
    const auto encode = [shared, &files](int index, const PictureRows &rows) {
        const std::function<void(int)> &asked = shared->asked[size_t(index)];
        files.outcome(index) = writeJpegFile(
            files.path(index), rows.size(),
            [&rows, &asked](int y, int count, const uchar **out, uchar *scratch) {
                if (asked)
                    asked(y);
                return rows.rows(y, count, out, scratch);
            },
            shared->encodings[size_t(index)], files.gainMap(index));
    };
    if (streamed) {
        for (int index = 0; index < count; ++index) {
            job->encoders.emplace_back([shared, encode, index] {
                encode(index, *shared->rows[size_t(index)]);
                shared->neededFrom(size_t(index), std::numeric_limits<int>::max());
            });
        }
    } else {
        // Encoders take pictures from the top down, so they start while the decoder is still above the rest.
        auto order = std::make_shared<std::vector<int>>(size_t(count));
        std::iota(order->begin(), order->end(), 0);
        std::stable_sort(order->begin(), order->end(), [shared](int a, int b) {
            return shared->stored[size_t(a)].top() < shared->stored[size_t(b)].top();
        });
        auto next = std::make_shared<std::atomic<size_t>>(0);
        const int encoderCount = std::max(1, std::min(QThread::idealThreadCount(), count));
        for (int e = 0; e < encoderCount; ++e) {
            job->encoders.emplace_back([shared, encode, order, next, band, orientation] {
                for (size_t taken; (taken = (*next)++) < order->size();) {
                    const int index = (*order)[taken];
                    const PictureRows &rows = *shared->rows[size_t(index)];
                    if (orientation == 1) {
                        encode(index, rows);
                        continue;
                    }
                    // A turned picture needs all its stored rows before its first upright row exists.
                    const QRect stored = shared->stored[size_t(index)];
                    if (!shared->board.waitFor(stored.bottom() - band.top()))
                        continue;
                    const QImage view(shared->buffer.constBits() +
                                          qsizetype(stored.top() - band.top()) * shared->buffer.bytesPerLine() +
                                          qsizetype(stored.left() - int(shared->left)) * 4,
                                      stored.width(), stored.height(), shared->buffer.bytesPerLine(),
                                      QImage::Format_RGB32);
                    const QImage turned = applyExifOrientation(view, orientation);
                    PictureRows upright = rows;
                    upright.regionRow = [&turned](int r) { return turned.constScanLine(r); };
                    upright.regionReady = [](int) { return true; };
                    encode(index, upright);
                }
            });
        }
    }

    // A file cut below the band is refused as a decode of every row refuses it.
    const bool decoded = job->decompressor.readRows(band.top(), band.height(), job->board, base, bytesPerLine, ring) &&
                         (jpegReachesEndMarker(byteView(bytes)) || job->decompressor.readToEnd());
    if (!decoded) {
        const QString failure = job->decompressor.failure;
        job->board.fail();
        job->finishEncoders();
        // Damaged, or the encoders gave up (no reason then: another source may do).
        return files.takeBack(failure.isEmpty() ? ExportResult::needsOtherSource() : ExportResult::unreadable(failure));
    }
    jpeg_abort_decompress(&info); // the rows below the band are not needed
    job->finishEncoders();
    return files.result();
}

} // namespace vistrel
