#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QList>
#include <QSize>

#include <functional>
#include <optional>

namespace vistrel {

// Metadata blocks written right after the start of the file, each already encoded.
struct JpegMetadataSegments {
    QByteArray exif;         // a TIFF structure (no "Exif\0\0" header); written as APP1
    QByteArray xmp;          // an XMP packet; written as APP1
    QByteArray photoshopIrb; // Photoshop image resources holding IPTC; written as APP13
    QByteArray icc;          // the photo's ICC profile as stored, for when the image carries none
    QList<QByteArray> app2;  // further APP2 segments, each its payload from its identifier on, after the profile
};

// How finely the colour is kept: full resolution (4:4:4), or halved both ways (4:2:0, which most
// cameras write and Qt's own writer always uses).
enum class JpegChroma { full, half };

// Supplies `count` Format_RGB32 rows from row y on as pointers into `rows`; false to give up.
// `scratch` is room for 16 rows of the image's width, the caller's own, for rows it has to build.
// It may be called from several threads at once, each with its own scratch.
using JpegRowSource = std::function<bool(int y, int count, const uchar **rows, uchar *scratch)>;

// How encodeJpegRows goes through an image. Every file is baseline with the standard Huffman
// tables (optimised tables cost four times the time for files about 14 % smaller).
struct JpegRowsOptions {
    int quality = 100; // 1 to 100
    JpegChroma chroma = JpegChroma::full;
    int threads = 1;
    // Written after the start of the file (EXIF first, as readers expect).
    JpegMetadataSegments metadata;
    // The colour of rows [top, top + count) when every pixel of them has that one, none otherwise.
    // The rows of a strip of one colour are never asked for: such a strip is encoded once for each
    // colour and height, and its data repeated. May be called from several threads at once.
    std::function<std::optional<QRgb>(int top, int count)> uniformColor;
    // Rows [top, top + count) will not be asked for again (their strip is encoded). May be called
    // from several threads at once, in no particular order.
    std::function<void(int top, int count)> rowsDone;
    // Takes the file's bytes in order, as soon as they are made (strip by strip, even on one
    // thread), instead of the result holding them (the result is then empty); false stops the
    // encode. Called from any of the threads, one call at a time.
    std::function<bool(const char *data, qsizetype size)> output;
};

// Encodes an image that exists only as rows handed over in batches of up to 16 (a canvas whose
// bands repeat one row need not be built whole). The colour space's ICC profile is embedded;
// without a valid colour space the metadata's profile bytes, if any. With more than one thread, a
// tall image is encoded as strips on that many threads (the calling one among them), joined with
// restart markers: the decoded pixels are the same as from one encode, the file a little larger.
// With uniformColor or an output the image is encoded in strips even on one thread. None when the
// size is empty, a metadata block does not fit its segment, the rows gave up or the output refused.
std::optional<QByteArray> encodeJpegRows(QSize size, const QColorSpace &colorSpace, const JpegRowSource &rows,
                                         const JpegRowsOptions &options);

// The same with the default options on `threads` threads.
std::optional<QByteArray> encodeJpegRows(QSize size, const QColorSpace &colorSpace, const JpegRowSource &rows,
                                         int threads = 1);

// An image encoded at once, as one scan without restarts: at quality 100 with full-resolution
// chroma, its ICC profile embedded. Format_RGB32 rows go to the encoder as they are; images with
// alpha are composited over white, since JPEG has no alpha and viewers would otherwise show
// black. Empty when the image is null or a block does not fit its segment.
std::optional<QByteArray> encodeJpeg(const QImage &image, const JpegMetadataSegments &metadata = {});

// Premultiplied colour over white, c + (255 - alpha), from `in` to `out` (which may be `in`).
void compositeOverWhite(const QRgb *in, uchar *out, int width);

} // namespace vistrel
