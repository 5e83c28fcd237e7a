#include "media/codecs/QtImageDecoder.h"

#include "media/codecs/ExifOrientation.h"
#include "media/codecs/TiffStructure.h"
#include "media/colour/StoredIccProfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QSet>

#include <cmath>

namespace vistrel {
namespace {

quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
           quint32(quint8(bytes[at + 3])) << 24;
}

// Qt's BMP and GIF readers hand back a truncated file as a picture with a blank bottom; WebP's
// container says how long it is. These checks catch the cut before decoding.
bool looksTruncated(const QByteArray &format, const QByteArray &bytes)
{
    if (format == "gif")
        return !bytes.endsWith('\x3B'); // the trailer
    if (format == "webp")
        return bytes.size() < 12 || qint64(littleEndian32(bytes, 4)) + 8 > bytes.size();
    if (format == "bmp") {
        if (bytes.size() < 34)
            return true;
        const qint64 pixelOffset = littleEndian32(bytes, 10);
        const quint32 headerSize = littleEndian32(bytes, 14);
        if (headerSize < 40) // the old OS/2 header: let Qt judge
            return pixelOffset > bytes.size();
        const qint64 width = qint32(littleEndian32(bytes, 18));
        const qint64 height = std::abs(qint64(qint32(littleEndian32(bytes, 22))));
        const int bitsPerPixel = quint8(bytes[28]) | quint8(bytes[29]) << 8;
        const quint32 compression = littleEndian32(bytes, 30);
        if (compression == 0 || compression == 3) { // uncompressed rows, padded to 4 bytes
            const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
            return pixelOffset + rowBytes * height > bytes.size();
        }
        return pixelOffset >= bytes.size();
    }
    return false;
}

int exifOrientation(QImageIOHandler::Transformations transformation)
{
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

// The orientation the stored pixels need: Qt's when its reader knows one, else the EXIF chunk's.
int storedOrientation(const QByteArray &format, const QByteArray &bytes, QImageIOHandler::Transformations fromQt)
{
    if (fromQt != QImageIOHandler::TransformationNone)
        return exifOrientation(fromQt);
    if (format == "png")
        return pngExifOrientation(bytes);
    if (format == "webp")
        return webpExifOrientation(bytes);
    return 1;
}

// The pages of a TIFF: the directories of its main chain, up to a bound that keeps a hostile
// chain cheap. (Qt's reader counts one once it has been asked the size.)
int tiffPageCount(const QByteArray &bytes)
{
    const TiffStructure tiff(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    if (!tiff.isValid() || tiff.magic() != 42) // BigTIFF is laid out otherwise
        return 1;
    QSet<qint64> seen;
    for (qint64 directory = tiff.firstDirectory();
         directory > 0 && tiff.has(directory, 2) && !seen.contains(directory) && seen.size() < 65536;
         directory = tiff.nextDirectory(directory)) {
        seen.insert(directory); // a chain that loops back ends there
    }
    return int(seen.size());
}

} // namespace

DecodeResult decodeWithQt(const QByteArray &bytes, const DecodeOptions &options)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The orientation is applied below, once: Qt reads TIFF's tag but neither PNG's eXIf chunk
    // nor WebP's EXIF chunk.
    reader.setAutoTransform(false);
    // Qt's own default (128 MB) refuses ordinary 48 MP photos; allow what the pixel limit allows,
    // at 8 bytes a pixel for 16-bit formats.
    reader.setAllocationLimit(int(std::min<qint64>((options.pixelLimit * 8 + (1 << 20) - 1) >> 20, INT_MAX)));

    const QByteArray format = reader.format();
    static const QByteArray supported[] = {"png", "webp", "tiff", "bmp", "gif"};
    if (format.isEmpty() || std::find(std::begin(supported), std::end(supported), format) == std::end(supported))
        return {std::nullopt, QStringLiteral("not an image")};
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > options.pixelLimit)
        return {std::nullopt, QStringLiteral("over the pixel limit")};
    if (looksTruncated(format, bytes))
        return {std::nullopt, QStringLiteral("truncated")};

    QImage image = reader.read();
    if (image.isNull())
        return {std::nullopt, QStringLiteral("not a readable %1 image (%2)")
                                  .arg(QString::fromLatin1(format).toUpper(), reader.errorString())};
    if (qint64(image.width()) * image.height() > options.pixelLimit)
        return {std::nullopt, QStringLiteral("over the pixel limit")};
    const int orientation = storedOrientation(format, bytes, reader.transformation());
    image = applyExifOrientation(image, orientation);
    if (options.previewSize.isValid() && !options.previewSize.isEmpty() &&
        image.width() > options.previewSize.width() && image.height() > options.previewSize.height())
        image = image.scaled(options.previewSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);

    Photo photo;
    photo.image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (photo.image.isNull())
        return {std::nullopt, QStringLiteral("out of memory")};
    if (photo.image.colorSpace().isValid())
        photo.iccProfile = photo.image.colorSpace().iccProfile();
    else if (QByteArray stored = storedIccProfile(bytes, format); isRgbIccProfile(stored))
        photo.iccProfile = std::move(stored); // one Qt's reader dropped: the outputs carry its bytes
    photo.sourceBytes = bytes;
    photo.sourceOrientation = orientation;
    photo.format = format;
    DecodeResult result{std::move(photo), {}};
    if (const int pages = format == "tiff" ? tiffPageCount(bytes) : 1; pages > 1)
        result.warnings.append(QStringLiteral("the TIFF holds %1 pages: only the first is used").arg(pages));
    return result;
}

} // namespace vistrel
