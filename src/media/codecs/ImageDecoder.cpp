#include "media/codecs/ImageDecoder.h"

#include "media/ByteView.h"
#include "media/FileNameBytes.h"
#include "media/PixelBuffer.h"
#include "media/SystemErrorText.h"
#include "media/codecs/ChunkWalk.h"
#include "media/codecs/PhotoSignature.h"
#include "media/codecs/QtImageDecoder.h"
#include "media/codecs/RawCameraFile.h"
#include "media/codecs/ReadAt.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/heif/HeifDecoder.h"
#include "media/codecs/jpeg/JpegDecoder.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/hdr/PhotoGainMap.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

// Qt's GIF reader paints every frame onto a canvas of the logical screen's size, 4 bytes a pixel,
// and keeps a copy of the part a frame restores (at most as much again): 8 bytes a pixel of the
// screen, however small the frames. This many pixels keep that under 1 GiB.
constexpr qint64 gifScreenLimit = qint64(1) << 27;

// Why the header is refused (the size it claims, or more segments than a photo has), or nothing.
QString claimedSizeRefusal(const PhotoSignature &signature, qint64 pixelLimit)
{
    if (!signature.refusal.empty())
        return QString::fromStdString(signature.refusal);
    if (!signature.claimedSize)
        return {};
    const PixelSize size = *signature.claimedSize;
    const qint64 pixels = qint64(size.width) * size.height;
    if (pixels > pixelLimit)
        return QStringLiteral("over the pixel limit");
    if (signature.container == PhotoContainer::gif && pixels > gifScreenLimit)
        return QStringLiteral("the GIF's screen is %1 x %2 pixels, over the %3 megapixels a GIF may have")
            .arg(size.width)
            .arg(size.height)
            .arg(gifScreenLimit / 1'000'000);
    return {};
}

} // namespace

qint64 DecodeOptions::defaultPixelLimit()
{
    bool ok = false;
    const qint64 fromEnvironment = qEnvironmentVariable("VISTREL_PIXEL_LIMIT").toLongLong(&ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : 250'000'000;
}

DecodeResult decodePhoto(const QByteArray &bytes, const DecodeOptions &options)
{
    if (bytes.isEmpty())
        return {std::nullopt, QStringLiteral("empty file")};
    // Whatever reader follows, a size given in the header is judged before it allocates.
    if (QString refusal = claimedSizeRefusal(readPhotoSignature(byteView(bytes)), options.pixelLimit);
        !refusal.isEmpty())
        return {std::nullopt, std::move(refusal)};
    DecodeResult result;
    if (bytes.size() >= 3 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 && quint8(bytes[2]) == 0xFF)
        result = decodeJpeg(bytes, options);
    else if (isRawCameraFile(bytes))
        return {std::nullopt, QStringLiteral("raw camera files are not supported: export a JPEG or HEIC first")};
    else if (looksLikeHeif(byteView(bytes)))
        result = decodeHeif(bytes, options);
    else
        result = decodeWithQt(bytes, options);
    if (result.photo && options.gainMap)
        result.photo->gainMap = readPhotoGainMap(bytes, options.pixelLimit);
    return result;
}

namespace {

// Fills bytes with what the file holds from its start; a file that turned out shorter (cut while
// it was read) leaves bytes that long.
QString readInto(int fd, QByteArray &bytes)
{
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemErrorText(errno);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return {};
}

} // namespace

PhotoFileBytes readPhotoFileBytes(const QString &path, qint64 pixelLimit)
{
    // O_NONBLOCK: opening a FIFO named like a photo must not wait for a writer.
    const int fd = ::open(fileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {std::nullopt, systemErrorText(errno)};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {std::nullopt, systemErrorText(errno)};
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, QStringLiteral("not a regular file")};

    if (info.st_size == 0)
        return {QByteArray(), {}}; // the decoder says it is empty
    // The header first: what is not a photo, or claims more pixels than the limit, is refused
    // before the rest is read.
    const PhotoSignature signature = readPhotoSignature(readAtDescriptor(fd), quint64(info.st_size));
    if (signature.container == PhotoContainer::unknown)
        return {std::nullopt, QStringLiteral("not an image")};
    const std::optional<qint64> claimedPixels =
        signature.claimedSize ? std::optional(qint64(signature.claimedSize->width) * signature.claimedSize->height)
                              : std::nullopt;
    if (QString refusal = claimedSizeRefusal(signature, pixelLimit); !refusal.isEmpty())
        return {std::nullopt, std::move(refusal)};
    // A JPEG holds one picture (and perhaps its gain map after it), whose data is never near 16
    // bytes a pixel: what lies beyond that and room for metadata is not read.
    const qint64 perPixel = 8, metadata = 64 << 20;
    qint64 wanted = info.st_size;
    if (signature.container == PhotoContainer::jpeg && claimedPixels)
        wanted = std::min(wanted, qint64(jpegBytesWorthReading(quint64(*claimedPixels))));
    // A PNG or WebP ends where its chunks do: what follows them (zeros, say) is not read.
    if (signature.container == PhotoContainer::png || signature.container == PhotoContainer::webp) {
        if (const auto chunks = walkChunks(readAtDescriptor(fd), quint64(info.st_size), false))
            wanted = std::min(wanted, qint64(chunks->end));
    }
    // Other photos' bytes are at most 8 a pixel (an uncompressed 16-bit RGBA TIFF), plus room for
    // metadata and what cameras append (a motion photo's video).
    if (wanted > std::max<qint64>(pixelLimit, 0) * perPixel + metadata)
        return {std::nullopt, QStringLiteral("over the pixel limit")};

    QByteArray bytes(qsizetype(wanted), Qt::Uninitialized);
    adviseHugePages(bytes.data(), size_t(wanted));
    if (const QString error = readInto(fd, bytes); !error.isEmpty())
        return {std::nullopt, error};
    return {std::move(bytes), {}};
}

DecodeResult loadPhotoFile(const QString &path, const DecodeOptions &options)
{
    PhotoFileBytes file = readPhotoFileBytes(path, options.pixelLimit);
    if (!file.bytes)
        return {std::nullopt, file.error};
    return decodePhoto(*file.bytes, options);
}

} // namespace vistrel
