#include "app/tools/photo/PhotoLoadJob.h"

#include "media/ByteView.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/PhotoSignature.h"

#include <QColorSpace>
#include <QThread>

namespace vistrel {
namespace {

// The length test comes first, so empty or very short data is never indexed.
bool isJpeg(const QByteArray &bytes)
{
    return bytes.size() >= 3 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 && quint8(bytes[2]) == 0xFF;
}

// A JPEG's stored size from its segments alone (no pixels are decoded, and no decoder reads the
// header: libjpeg-turbo takes minutes over a file of many segments when it keeps them), invalid
// when unreadable.
QSize jpegStoredSize(const QByteArray &bytes)
{
    const std::optional<PixelSize> size = readPhotoSignature(byteView(bytes)).claimedSize;
    return size ? QSize(size->width, size->height) : QSize();
}

Photo photoFromImage(const QImage &image)
{
    Photo photo;
    // Leaves two pixel layouts, with or without alpha. The conversion gives a null image when
    // memory runs out, which runPhotoLoad checks for.
    photo.image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (photo.image.colorSpace().isValid())
        photo.iccProfile = photo.image.colorSpace().iccProfile();
    return photo;
}

} // namespace

// The smallest square the decode must cover so that its long edge reaches 15/16 of previewLongEdge:
// the short edge of the photo fitted into that box. A square holds in either orientation. The
// slack lets a 48 MP photo (8064 x 6048) decode at 2/8, 2016 x 1512, with no scaling after it.
QSize reducedDecodeRequest(QSize stored)
{
    const qint64 longEdge = std::max(stored.width(), stored.height());
    const qint64 shortEdge = std::min(stored.width(), stored.height());
    const qint64 box = previewLongEdge * 15 / 16;
    // The short edge is scaled by box / longEdge and rounded up, so the square is not a pixel too
    // small. With a box of 1920, 8064 x 6048 gives 6048 * 1920 / 8064 = 1440. The inner max avoids
    // dividing by zero, and the clamp keeps a very thin photo at 1 or more.
    const int side = int(std::clamp<qint64>((shortEdge * box + longEdge - 1) / std::max<qint64>(longEdge, 1), 1, box));
    return {side, side};
}

QImage previewOf(const QImage &image)
{
    // A small image is returned as it is, never enlarged.
    if (std::max(image.width(), image.height()) <= previewLongEdge)
        return image;
    return image.scaled(previewLongEdge, previewLongEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void runPhotoLoad(const PhotoSource &source, const PhotoLoadSteps &steps)
{
    std::optional<Photo> photo;
    if (!source.path.isEmpty() || !source.bytes.isEmpty()) {
        QByteArray bytes = source.bytes;
        if (!source.path.isEmpty()) {
            PhotoFileBytes file = readPhotoFileBytes(source.path);
            if (!file.bytes)
                return steps.failed(file.error);
            bytes = std::move(*file.bytes);
        }
        if (steps.superseded())
            return;

        bool previewShown = false;
        if (isJpeg(bytes)) {
            const QSize stored = jpegStoredSize(bytes);
            if (stored.isValid() && std::max(stored.width(), stored.height()) > previewLongEdge) {
                DecodeOptions reduced;
                reduced.previewSize = reducedDecodeRequest(stored);
                DecodeResult first = decodePhoto(bytes, reduced);
                if (!first)
                    return steps.failed(first.error);
                const QSize upright =
                    orientationSwapsAxes(first.photo->sourceOrientation) ? stored.transposed() : stored;
                steps.previewDecoded({previewOf(first.photo->image), upright});
                previewShown = true;
                if (steps.superseded())
                    return;
            }
        }
        DecodeOptions whole;
        whole.threads = QThread::idealThreadCount(); // the user waits for it: every core helps
        whole.gainMap = true;                        // an HDR photo's exports keep its gain map
        DecodeResult full = decodePhoto(bytes, whole);
        if (!full)
            return steps.failed(full.error);
        photo = std::move(full.photo);
        if (!previewShown) {
            if (steps.superseded())
                return;
            steps.previewDecoded({previewOf(photo->image), photo->image.size()});
        }
    } else {
        if (source.image.isNull())
            return steps.failed(QStringLiteral("not an image"));
        photo = photoFromImage(source.image);
        if (photo->isNull())
            return steps.failed(QStringLiteral("out of memory"));
        steps.previewDecoded({previewOf(photo->image), photo->image.size()});
    }
    steps.photoDecoded(std::move(*photo));
}

} // namespace vistrel
