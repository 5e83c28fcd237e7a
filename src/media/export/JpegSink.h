#pragma once

#include "media/AtomicFile.h"
#include "media/codecs/jpeg/JpegEncoder.h"
#include "media/export/ExportGainMap.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace vistrel {

// How every file of an export is encoded.
struct JpegSinkOptions {
    int quality = 100; // 1 to 100
    JpegChroma chroma = JpegChroma::full;
    // The photo whose tags each file carries, as buildExportMetadata makes them for the file's size
    // (orientation 1, the file's pixel sizes, TIFF Software = software, never the location or the
    // thumbnail); none: the files carry only the colour profile.
    struct Tags {
        std::optional<QByteArray> source;
        QString software;
    };
    std::optional<Tags> tags;
    // The photo's gain map: each file is then an Ultra HDR JPEG, its picture's part of the map a
    // second JPEG after it (gainMapForPicture), with the GContainer XMP, the ISO 21496-1 version
    // block and an MPF index in the primary. None: plain JPEG files.
    std::optional<ExportGainMap> gainMap;
};

// "Vistrel " and the short version: the Software tag of the files that carry a photo's tags.
QString exportSoftwareName();

// How one file of an export fared: not encoded (nothing written), or written or not.
struct JpegFileOutcome {
    bool encoded = false;
    AtomicWriteResult write;
};

// The encoder's options for a file of the sink of that size: its quality and chroma, the tags and
// the source's profile as stored (`iccProfile`, embedded byte for byte).
JpegRowsOptions jpegSinkEncoding(const JpegSinkOptions &sink, QSize size, const QByteArray &iccProfile);

// The second image of a file: made on a thread of its own while the primary is encoded. None when
// it cannot be made (the file is then given up).
using JpegSecondImage = std::function<std::optional<QByteArray>()>;

// The second image of a file of the sink, the picture's gain map as its JPEG, with the segments
// the primary's `encoding` must carry for it added there (their sizes and offsets written over
// once known). None, and the encoding untouched, when the sink has no gain map or the file cannot
// carry it (its XMP would not fit one segment).
JpegSecondImage addJpegSinkGainMap(const JpegSinkOptions &sink, const ExportPicture &picture,
                                   JpegRowsOptions &encoding);

// The JPEG sink: encodes a picture from its rows (encodeJpegRows with `encoding`, whose output it
// takes) straight into the file at `path`, written into place as its strips are made and never
// held whole; written atomically, so that nothing is left of a file given up. A write that fails
// stops the encode. A file that cannot be made counts as encoded, with the failure in `write`.
// With a second image (addJpegSinkGainMap's) it follows the primary, made while the primary is
// encoded, and the primary's MPF index and GContainer length are written over once both sizes are
// known; a second image that cannot be made gives the file up.
JpegFileOutcome writeJpegFile(const QString &path, QSize size, const JpegRowSource &rows, JpegRowsOptions encoding,
                              const JpegSecondImage &secondImage = {});

} // namespace vistrel
