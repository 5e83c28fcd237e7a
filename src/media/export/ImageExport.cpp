#include "media/export/ImageExport.h"

#include "media/colour/ColorInSpace.h"
#include "media/export/PictureRows.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <memory>
#include <numeric>
#include <vector>

namespace vistrel {
namespace {

// The rows as the encoders take them: opaque 32-bit as it is, premultiplied alpha to be composited.
QImage encodable(const QImage &image)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace

ExportResult writeFromImage(const ImageSource &source, ExportFiles &files)
{
    const QImage image = encodable(source.image);
    if (image.isNull())
        return ExportResult::needsOtherSource();
    const QByteArray iccProfile = photoIccProfile(source.image, source.iccProfile);
    const bool alpha = image.format() == QImage::Format_ARGB32_Premultiplied;
    const int count = files.count();
    const int threadsPerPicture = count == 1 ? std::max(1, QThread::idealThreadCount()) : 1;
    std::vector<std::unique_ptr<PictureRows>> pictures;
    std::vector<JpegRowsOptions> encodings;
    for (int index = 0; index < count; ++index) {
        const ExportPicture &picture = files.plan().pictures[index];
        auto rows = std::make_unique<PictureRows>(picture, iccProfile);
        if (!rows->fitsIn(image.size()))
            return ExportResult::needsOtherSource();
        const uchar *const first = image.constBits() + qsizetype(picture.region.y()) * image.bytesPerLine() +
                                   qsizetype(picture.region.x()) * 4;
        rows->regionRow = [first, bytesPerLine = image.bytesPerLine()](int r) {
            return first + qsizetype(r) * bytesPerLine;
        };
        rows->regionReady = [](int) { return true; };
        rows->compositeOverWhite = alpha;
        JpegRowsOptions encoding = files.encoding(index, iccProfile);
        encoding.threads = threadsPerPicture;
        encoding.uniformColor = [picture = rows.get()](int top, int rowCount) {
            return picture->uniformColor(top, rowCount);
        };
        encodings.push_back(std::move(encoding));
        pictures.push_back(std::move(rows));
    }
    if (!files.openFolder())
        return files.result();

    const auto encode = [&](int index) {
        const PictureRows &rows = *pictures[size_t(index)];
        files.outcome(index) = writeJpegFile(
            files.path(index), rows.size(),
            [&rows](int y, int rowCount, const uchar **out, uchar *scratch) {
                return rows.rows(y, rowCount, out, scratch);
            },
            encodings[size_t(index)], files.gainMap(index));
    };
    if (count == 1) {
        encode(0);
        return files.result();
    }
    std::vector<int> indexes(static_cast<size_t>(count));
    std::iota(indexes.begin(), indexes.end(), 0);
    // A worker of the global pool (the tools' exports run on one) waits below for the pool's own
    // work: it lends its place meanwhile, or on a machine with one CPU, where the pool has one
    // thread, the files would wait for it for ever.
    QThreadPool *const pool = QThreadPool::globalInstance();
    const bool onPool = pool->contains(QThread::currentThread());
    if (onPool)
        pool->releaseThread();
    QtConcurrent::blockingMap(indexes, encode);
    if (onPool)
        pool->reserveThread();
    return files.result();
}

} // namespace vistrel
