#pragma once

#include "cli/OptionsCheck.h"
#include "cli/ToolOptionParser.h"
#include "core/geometry/Geometry.h"
#include "core/tools/ExportFailure.h"
#include "core/tools/Tool.h"
#include "media/Photo.h"
#include "media/export/JpegSink.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace vistrel::cli {

// One file a tool wrote, as --json reports it.
struct ExportedFile {
    QString path;
    QSize size;
};

// What a tool made of one photo: the files it wrote into an export folder, in order, or the
// reasons it failed (each line as the app would report it).
struct PhotoJobResult {
    QList<ExportedFile> files;
    QStringList errors;
    // A fast path found the photo cannot be read: why, as the decoder says it ("truncated"). The
    // photo is then reported unreadable without being decoded again.
    QString unreadable;
    // A fast path leaves the photo to the general path, which decodes it: nothing was written.
    bool needsGeneralPath = false;

    static PhotoJobResult failed(const QString &error) { return {{}, {error}, {}, false}; }
    static PhotoJobResult unreadablePhoto(const QString &reason) { return {{}, {}, reason, false}; }
    static PhotoJobResult generalPath() { return {{}, {}, {}, true}; }
};

// One file a tool would write, for --dry-run: its size and the rectangle of the upright photo it shows.
struct PlannedFile {
    QSize size;
    Rect source;
};

struct OutputPlan {
    QList<PlannedFile> files;
    QStringList errors; // the tool's failure reports, when it cannot cut the photo so
};

// Runs on a worker thread, once per photo, with the decoded photo and how its files are encoded
// (--quality, and with --keep-metadata the photo's tags). It must not touch shared state.
using PhotoJob = std::function<PhotoJobResult(const Photo &photo, const JpegSinkOptions &sink)>;

// Optional fast path for JPEG photos: runs first with the photo file's bytes and its upright size
// read from the headers, before any decoding. A result that needs the general path lets the
// PhotoJob run as usual (as it does for any other photo); an unreadable result ends the photo there.
using EncodedPhotoJob =
    std::function<PhotoJobResult(const QByteArray &bytes, const Size &size, const JpegSinkOptions &sink)>;

// What the tool would write for a photo of that upright size, without reading its pixels.
using PhotoPlanner = std::function<OutputPlan(const Size &photo)>;

// A tool subcommand: "vistrel NAME [OPTION]... PHOTO...", NAME being the tool's analytics name.
//
//   ToolCommand command(Tool::shotCard);
//   command.options().addOption(QStringLiteral("--handle"), [&](const QString &v) { handle = v; return QString(); });
//   command.setPlanner([&](const Size &photo) { return ...; });
//   return command.run(arguments, [&](const Photo &photo) { return ...; });
//
// run() prints the command's help for -h or --help, parses the arguments (the tool's options plus
// the ones every tool takes; a usage error exits with 2 before anything is read or written),
// expands folders and @LIST, decodes each photo (3 when one cannot be read), runs the job for the
// photos in parallel (its files encoded once, at --quality, with the photo's tags under
// --keep-metadata), places each photo's files into its folder (--out, or a new "STEM-NAME" folder in the current
// one) under names numbered in posting order, adds them to the photo library with --save, and
// prints the paths (or one JSON document with --json) in photo order. A failed job exits with 1
// and leaves no file behind; with several photos the status is the worst outcome.
class ToolCommand {
public:
    explicit ToolCommand(Tool tool);

    ToolOptionParser &options() { return m_options; }
    void setPlanner(PhotoPlanner planner) { m_planner = std::move(planner); }

    int run(const QStringList &arguments, const PhotoJob &job, const EncodedPhotoJob &fastJob = {});

private:
    Tool m_tool;
    ToolOptionParser m_options;
    PhotoPlanner m_planner;
};

// "MESSAGE (DOMAIN CODE)": a failure as the command line prints it.
QString describeFailure(const ExportFailure &failure);

// "2 of 9 files could not be written".
QString filesNotWritten(qsizetype missing, qsizetype total);

} // namespace vistrel::cli
