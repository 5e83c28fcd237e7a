#pragma once

#include "media/AtomicFile.h"
#include "media/codecs/jpeg/JpegEncoder.h"

#include <QByteArray>
#include <QColor>
#include <QColorSpace>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace vistrel {

// One export picture made of a region of a photo drawn at `origin` on a canvas of one colour,
// with optionally rows drawn on their own at the canvas's bottom (the ShotCard's strip).
struct JpegCanvas {
    QRect region; // in the photo's stored pixels
    QSize size;
    QPoint origin;
    // The canvas colour in the photo's colour space, given the photo's ICC profile (empty for none;
    // possibly one QColorSpace cannot parse).
    std::function<QColor(const QByteArray &iccProfile)> fill;
    // The bottom rows, full width, drawn in the photo's colour space (Format_RGB32), given its
    // profile as for fill; none: only the colour there. They must lie below the region.
    std::function<QImage(const QByteArray &iccProfile)> footer;
    // The file's metadata blocks, written as encodeJpeg writes them. Their `icc` is the photo's
    // profile as stored, for a decoded photo whose image has no valid colour space; from a JPEG's
    // bytes the file's own profile is used.
    JpegMetadataSegments metadata;
};

// The fast path from a JPEG photo to one export of a canvas: decodes only the region's rows and
// columns, on the calling thread, into a ring of a few hundred rows, while encoders on every core
// work on horizontal strips of the canvas as their rows arrive (joined with restart markers). The
// canvas is never built whole: its bands are one repeated row, and a strip of one colour is
// encoded once. The file decodes to the pixels of what encodeJpeg writes for the whole canvas
// (quality 100, 4:4:4, the photo's ICC profile), written atomically as prefix-1.jpg with the
// reports of writeJPEGFiles.
//
// Nothing (std::nullopt, nothing written, nothing reported) when the photo needs the general path:
// not a JPEG this path handles (CMYK, turned by its EXIF orientation, over the pixel limit,
// undecodable), or a region outside the photo, not inside the canvas at `origin` or reaching the
// footer. Otherwise the list writeJPEGFiles would give; an empty folder makes a new export folder.
// A photo no path can read (over the pixel limit, damaged in the rows it reads) is told in
// `unreadable`, with the reason decodePhoto would give, so that the caller need not decode it again.
std::optional<QList<QUrl>> writeJPEGOnCanvas(const QByteArray &jpeg, const JpegCanvas &canvas,
                                             const QString &featureName, const QString &folder = {},
                                             QString *unreadable = nullptr);

// The square tool's canvas: the region on a canvas of the `fill` colour and nothing else.
std::optional<QList<QUrl>> writeJPEGOnCanvas(const QByteArray &jpeg, const QRect &region, QSize canvas, QPoint origin,
                                             const std::function<QColor(const QByteArray &iccProfile)> &fill,
                                             const QString &featureName, const QString &folder = {},
                                             QString *unreadable = nullptr);

// The same canvas from a photo already decoded (the app's photo, region in its pixels): the
// encoders on every core read the photo's rows in place, with no copy of it. The JPEG's bytes,
// none when the canvas does not fit (see above) or the photo is not opaque 32-bit.
std::optional<QByteArray> encodeCanvas(const QImage &photo, const JpegCanvas &canvas);

// encodeCanvas written to `path` atomically as the strips are made, never held whole: how the
// write went, or nothing (nothing written) when the canvas needs the picture drawn whole.
std::optional<AtomicWriteResult> writeCanvasFile(const QImage &photo, const JpegCanvas &canvas, const QString &path);

// writeCanvasFile as prefix-1.jpg into a new export folder, with the reports of writeJPEGFiles:
// the files written (empty when the folder or the file could not be made), or nothing (nothing
// written, nothing reported) when the canvas needs the picture drawn whole.
std::optional<QList<QUrl>> writeJPEGCanvas(const QImage &photo, const JpegCanvas &canvas, const QString &featureName);

// The whole canvas as one image (Format_RGB32, in the photo's colour space): what the streamed
// encoders read, for a writer that needs an image; null when the canvas does not fit.
QImage renderCanvas(const QImage &photo, const JpegCanvas &canvas);

} // namespace vistrel
