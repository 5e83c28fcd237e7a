#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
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
};

// Encodes at quality 100 with full-resolution chroma (4:4:4) and the standard Huffman tables
// (optimised tables cost four times the time for files about 14 % smaller). The image's ICC
// profile is embedded. Format_RGB32 rows go to the encoder as they are; images with alpha are
// composited over white, since JPEG has no alpha and viewers would otherwise show black.
// Empty when the image is null or a block does not fit its segment.
std::optional<QByteArray> encodeJpeg(const QImage &image, const JpegMetadataSegments &metadata = {});

// The same for an image whose rows are still being filled by another thread: before reading rows
// up to `lastRow` the encoder calls rowsReady(lastRow), which waits until they exist and returns
// false when they never will (the encode then gives up).
std::optional<QByteArray> encodeJpeg(const QImage &image, const JpegMetadataSegments &metadata,
                                     const std::function<bool(int lastRow)> &rowsReady);

// Supplies `count` Format_RGB32 rows from row y on as pointers into `rows`; false to give up.
// `scratch` is room for 16 rows of the image's width, the caller's own, for rows it has to build.
// It may be called from several threads at once, each with its own scratch.
using JpegRowSource = std::function<bool(int y, int count, const uchar **rows, uchar *scratch)>;

// The same encoding for an image that exists only as rows handed over in batches of up to 16
// (a canvas whose bands repeat one row need not be built whole). The colour space's ICC profile
// is embedded. With more than one thread, a tall image is encoded as strips on that many threads
// (the calling one among them), joined with restart markers: the decoded pixels are the same as
// from one encode, the file a little larger.
std::optional<QByteArray> encodeJpegRows(QSize size, const QColorSpace &colorSpace, const JpegRowSource &rows,
                                         int threads = 1);

// How encodeJpegRows goes through an image.
struct JpegRowsOptions {
    int threads = 1;
    // Written after the start of the file, as encodeJpeg writes them.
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

// The same with metadata, strips of one colour encoded once, and word of the rows that are done
// (a source that keeps its rows in a ring can then reuse their room). With uniformColor the image
// is encoded in strips even on one thread. Without a valid colour space the metadata's profile
// bytes, if any, are embedded.
std::optional<QByteArray> encodeJpegRows(QSize size, const QColorSpace &colorSpace, const JpegRowSource &rows,
                                         const JpegRowsOptions &options);

} // namespace vistrel
