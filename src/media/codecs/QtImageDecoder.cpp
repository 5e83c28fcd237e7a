#include "media/codecs/QtImageDecoder.h"

#include "media/ByteView.h"
#include "media/codecs/ChunkWalk.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/PhotoSignature.h"
#include "media/codecs/TiffStructure.h"
#include "media/colour/StoredIccProfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <cmath>

namespace vistrel {
namespace {

quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
           quint32(quint8(bytes[at + 3])) << 24;
}

// Qt's BMP and GIF readers hand back a truncated file as a picture with a blank bottom, and
// libpng allocates a chunk's claimed length before it finds the file too short for it (a 253-byte
// PNG's eXIf chunk claimed 1.95 GB). These checks catch the cut before decoding.
bool looksTruncated(const QByteArray &format, const QByteArray &bytes, const std::optional<ChunkWalk> &chunks)
{
    if (format == "png" || format == "webp")
        return !chunks || chunks->cut;
    if (format == "gif")
        return !bytes.endsWith('\x3B'); // the trailer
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
        if ((compression == 0 || compression == 3) && width > 0 && bitsPerPixel > 0) {
            // Uncompressed rows padded to 4 bytes: whether they all fit after the offset, as a
            // division, since their product can exceed any integer (2^31 rows of 2^31 pixels).
            const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
            const qint64 room = qint64(bytes.size()) - pixelOffset;
            return room < 0 || height > room / rowBytes;
        }
        return pixelOffset >= bytes.size();
    }
    return false;
}

// What Qt's WebP reader is given: the chunks the walk followed. A chunk that cannot be one (a
// name of other than letters, digits and spaces, zeros where the RIFF claims more) ends the file
// there, and the RIFF header is made to say so: libwebp skips a chunk it does not know, but our
// walk does not read on through what may be gigabytes of zeros to find where the RIFF ends.
QByteArray webpAsWalked(const QByteArray &bytes, const ChunkWalk &chunks)
{
    if (bytes.size() < 12 || chunks.end < 12 || qint64(littleEndian32(bytes, 4)) + 8 == qint64(chunks.end))
        return bytes;
    QByteArray walked = bytes.left(qsizetype(chunks.end));
    const quint32 riffSize = quint32(walked.size() - 8);
    for (int i = 0; i < 4; ++i)
        walked[4 + i] = char(riffSize >> (8 * i) & 0xFF);
    return walked;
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

// More pages than any scanner writes: the walk over a chain stops there.
constexpr qint64 maxTiffPages = qint64(1) << 20;

struct TiffPages {
    qint64 count = 1;
    bool more = false; // the chain goes on past maxTiffPages
};

// The pages of a TIFF: the directories of its main chain, a chain that loops back counted to
// where it does. Brent's way of finding the loop keeps nothing of the directories seen, so a
// chain of a million costs only its walk. (Qt's reader counts one once asked the size.)
TiffPages tiffPageCount(const QByteArray &bytes)
{
    const TiffStructure tiff(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    if (!tiff.isValid() || tiff.magic() != 42) // BigTIFF is laid out otherwise
        return {};
    const auto next = [&tiff](qint64 directory) -> qint64 {
        const qint64 following = tiff.nextDirectory(directory);
        return following > 0 && tiff.has(following, 2) ? following : 0;
    };
    const qint64 first = tiff.firstDirectory();
    if (first <= 0 || !tiff.has(first, 2))
        return {};
    // The loop's length, by a hare that the tortoise catches up with at each power of two.
    qint64 power = 1, length = 1, tortoise = first, hare = next(first), walked = 1;
    while (hare != 0 && hare != tortoise) {
        if (++walked > maxTiffPages)
            return {maxTiffPages, true};
        if (power == length) {
            tortoise = hare;
            power *= 2;
            length = 0;
        }
        hare = next(hare);
        ++length;
    }
    if (hare == 0) // a chain that ends: every directory was walked once
        return {walked, false};
    // The directories before the loop: the hare `length` ahead, both on until they meet.
    tortoise = hare = first;
    for (qint64 i = 0; i < length; ++i)
        hare = next(hare);
    qint64 before = 0;
    for (; tortoise != hare; ++before) {
        tortoise = next(tortoise);
        hare = next(hare);
    }
    return {before + length, false};
}

} // namespace

DecodeResult decodeWithQt(const QByteArray &source, const DecodeOptions &options)
{
    const std::optional<ChunkWalk> chunks = walkChunks(byteView(source), false);
    const bool webp = chunks && source.startsWith("RIFF");
    const QByteArray bytes = webp ? webpAsWalked(source, *chunks) : source;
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
    if (looksTruncated(format, bytes, chunks))
        return {std::nullopt, QStringLiteral("truncated")};
    // The size from the header alone: libpng's reading of it for QImageReader::size() goes through
    // every chunk before the picture, allocating each one's claimed length. Only libtiff's first
    // directory and libwebp's header are asked when the header probe tells nothing.
    std::optional<PixelSize> size = readPhotoSignature(byteView(bytes)).claimedSize;
    if (!size && (format == "tiff" || format == "webp") && reader.size().isValid())
        size = PixelSize{reader.size().width(), reader.size().height()};
    if (!size)
        return {std::nullopt, QStringLiteral("not a readable %1 image (no size in its header)")
                                  .arg(QString::fromLatin1(format).toUpper())};
    if (qint64(size->width) * size->height > options.pixelLimit)
        return {std::nullopt, QStringLiteral("over the pixel limit")};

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
    photo.sourceBytes = source;
    photo.sourceOrientation = orientation;
    photo.format = format;
    DecodeResult result{std::move(photo), {}};
    if (const TiffPages pages = format == "tiff" ? tiffPageCount(bytes) : TiffPages{}; pages.count > 1)
        result.warnings.append(QStringLiteral("the TIFF holds %1%2 pages: only the first is used")
                                   .arg(pages.more ? QStringLiteral("more than ") : QString())
                                   .arg(pages.count));
    return result;
}

} // namespace vistrel
