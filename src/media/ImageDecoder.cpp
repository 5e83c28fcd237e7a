/*
 * Loads a photo in two steps: readPhotoFileBytes brings a regular file into memory under a size
 * cap, then decodePhoto picks a decoder from the leading content, not from the file name.
 * loadPhotoFile chains them and passes a read error on unchanged. Failures come back as an empty
 * optional with a text.
 */
#include "media/ImageDecoder.h"

#include "media/FileNameBytes.h"
#include "media/HeifDecoder.h"
#include "media/JpegDecoder.h"
#include "media/QtImageDecoder.h"
#include "media/RawCameraFile.h"
#include "media/SystemErrorText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {

// Text that is not a number, zero and negative values all fall back to the default.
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
    if (bytes.size() >= 3 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 && quint8(bytes[2]) == 0xFF)
        return decodeJpeg(bytes, options);
    // Tested before the general decoders, so a raw file gets this advice and never reaches them.
    if (isRawCameraFile(bytes))
        return {std::nullopt, QStringLiteral("raw camera files are not supported: export a JPEG or HEIC first")};
    if (looksLikeHeif(bytes))
        return decodeHeif(bytes, options);
    return decodeWithQt(bytes, options);
}

PhotoFileBytes readPhotoFileBytes(const QString &path, qint64 pixelLimit)
{
    // O_NONBLOCK: opening a FIFO named like a photo must not wait for a writer.
    const int fd = ::open(fileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {std::nullopt, systemErrorText(errno)};
    // Closes the descriptor on every return below. The returned error text is built before this
    // destructor runs, so close() cannot disturb the errno it reads.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the name
    // is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        return {std::nullopt, systemErrorText(errno)};
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, QStringLiteral("not a regular file")};
    // Generous: an uncompressed 16-bit RGBA TIFF at the pixel limit, plus room for metadata.
    const qint64 maximumBytes = std::max<qint64>(pixelLimit * 8, 0) + (64 << 20);
    // With a limit of 250,000,000 pixels the cap is 2,000,000,000 + 67,108,864 bytes. It is
    // checked before the buffer is allocated.
    if (info.st_size > maximumBytes)
        return {std::nullopt, QStringLiteral("over the pixel limit")};

    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    // A read may return fewer bytes than asked or be interrupted, so it repeats until the size
    // seen by fstat is filled; bytes appended later are ignored.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {std::nullopt, systemErrorText(errno)};
        if (got == 0)
            break;
        filled += got;
    }
    // If the file shrank while being read, this drops the uninitialized tail.
    bytes.truncate(filled);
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
