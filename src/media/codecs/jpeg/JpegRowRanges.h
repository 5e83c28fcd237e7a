#pragma once

#include "media/codecs/jpeg/JpegDecompressor.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vistrel {

// Where each thread's range of rows starts when a sequential JPEG of `height` rows is decoded on
// `threads` threads: the first range starts at 0, the others on a row of the file's blocks
// (`blockRows`). A range's decoder first reads through the data of the rows above it without
// producing them, so the upper ranges are taller. The split counts that read-through at 60 % of
// decoding a row; a 48 MP phone photo measured 70 to 85 %, so its lower range ends a little after
// the upper one. Fewer ranges than threads when the photo is too short for them; one when it is
// too short to gain.
std::vector<int> jpegRowRangeStarts(int height, int blockRows, int threads);

// Decodes the rows of a sequential JPEG (one scan of every component) in the ranges that start at
// `starts`, each on a thread of its own, the first on the calling thread with `first`: a
// decompressor over `bytes`, started (jpeg_start_decompress) at full size into JCS_EXT_BGRX, on
// its first row. The others read the same bytes with decompressors of their own, made the same
// way, so the rows are those of one decode. Row y goes to base + y * bytesPerLine. Empty when every
// row was read; otherwise why not: the reason of the topmost range that failed, the one a decode
// from the top would have met first. `first` is left ended either way (only jpeg_destroy_decompress
// may follow).
QString decodeJpegRowRanges(const QByteArray &bytes, JpegDecompressor &first, const std::vector<int> &starts,
                            uchar *base, qsizetype bytesPerLine);

} // namespace vistrel
