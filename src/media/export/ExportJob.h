#pragma once

#include "media/export/ExportPlan.h"
#include "media/export/JpegSink.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

namespace vistrel {

// A JPEG photo's file as read: only the rows and columns the pictures cover are decoded, once, on
// the calling thread, while encoders work on the pictures whose rows exist (one a picture; a picture alone in
// strips on up to four).
struct JpegFileSource {
    QByteArray bytes;
};

// Pixels in memory, upright: a decoded photo (any decoder's), or a picture drawn from one. The
// encoders read its rows in place. `iccProfile` is its profile as stored (Photo::iccProfile),
// which the files carry when the image has no valid colour space.
struct ImageSource {
    QImage image;
    QByteArray iccProfile;
};

// What an export's pictures are cut from: the fast path and the general one are two sources of
// the same rows.
using ExportSource = std::variant<JpegFileSource, ImageSource>;

// One export: its source, the pictures cut from it, and how they are encoded.
struct ExportJob {
    ExportSource source;
    ExportPlan plan;
    JpegSinkOptions sink;
};

// Where an export's files go.
struct ExportDestination {
    // Names the folder (exportFolderName), the files' prefix and the reports' tool.
    QString featureName;
    // A folder that exists, chosen by the caller; empty: a new per-export folder below the exports root.
    QString folder;
};

} // namespace vistrel
