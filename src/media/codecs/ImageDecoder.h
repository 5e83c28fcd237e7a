#pragma once

#include "media/Photo.h"

#include <QSize>
#include <QStringList>

#include <optional>

namespace vistrel {

struct DecodeOptions {
    // 250 megapixels, or VISTREL_PIXEL_LIMIT when that holds a positive whole number.
    static qint64 defaultPixelLimit();

    // Photos with more pixels than this are refused before any pixel buffer is allocated.
    qint64 pixelLimit = defaultPixelLimit();
    // Empty: full decode. Otherwise a reduced decode for previews, at least this large (upright).
    QSize previewSize;
    // How many threads a full-size decode of a large JPEG may use, the calling one among them
    // (a JPEG of one scan is decoded in ranges of rows, one per thread).
    int threads = 1;
    // Also read the photo's gain map, pixels and all (Photo::gainMap): an HDR export needs it.
    bool gainMap = false;
};

struct DecodeResult {
    std::optional<Photo> photo;
    QString error;        // why it failed, for the user ("not an image", "truncated", "over the pixel limit", ...)
    QStringList warnings; // what the user should know about a photo that was read (a TIFF's other pages)
    explicit operator bool() const { return photo.has_value(); }
};

// Decodes encoded image bytes: JPEG (libjpeg-turbo), HEIC/HEIF/AVIF (libheif), PNG, WebP, TIFF,
// BMP and GIF (Qt's readers). The result is upright and keeps the ICC profile and the bytes.
// Cameras' raw files are refused, never shown through the small preview they carry, and so is a
// GIF whose logical screen is over 134 megapixels (its reader paints the whole screen).
// Pixels come as QImage::Format_RGB32, or Format_ARGB32 when the source has alpha.
DecodeResult decodePhoto(const QByteArray &bytes, const DecodeOptions &options = {});

struct PhotoFileBytes {
    std::optional<QByteArray> bytes;
    QString error; // why it could not be read, for the user
};

// Reads a regular file (never a FIFO or device). Its first bytes are read first: a file that is
// not an image ("not an image"), or whose header claims more pixels than the limit, is refused
// before the rest is read, and so is a file larger than a photo within the limit can be. Of a
// JPEG, only as much is read as its picture can fill. The path may hold bytes that are not UTF-8
// (see FileNameBytes.h).
PhotoFileBytes readPhotoFileBytes(const QString &path, qint64 pixelLimit = DecodeOptions::defaultPixelLimit());

// Reads a regular file as readPhotoFileBytes does and decodes it.
DecodeResult loadPhotoFile(const QString &path, const DecodeOptions &options = {});

} // namespace vistrel
