#pragma once

#include "cli/ToolOptionParser.h"
#include "core/geometry/Geometry.h"
#include "core/tools/ExportFailure.h"
#include "core/tools/Tool.h"
#include "media/Photo.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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

    static PhotoJobResult failed(const QString &error) { return {{}, {error}}; }
};

// Runs on a worker thread, once per photo, with the decoded photo. It must not touch shared state.
using PhotoJob = std::function<PhotoJobResult(const Photo &photo)>;

// Optional fast path for JPEG photos: runs first with the photo file's bytes and its upright size
// read from the headers, before any decoding. Nothing means the photo needs the general path, and
// the PhotoJob then runs as usual (as it does for any other photo).
using EncodedPhotoJob = std::function<std::optional<PhotoJobResult>(const QByteArray &bytes, const Size &size)>;

// A tool subcommand: "vistrel NAME PHOTO... [tool options] [--out DIR] [--save] [--json]", NAME being
// the tool's analytics name; its files go where the app's saves of that tool go.
//
//   ToolCommand command(Tool::shotCard);
//   command.options().addOption(QStringLiteral("--handle"), [&](const QString &v) { handle = v; return QString(); });
//   return command.run(arguments, [&](const Photo &photo) { return ...; });
//
// run() parses the arguments (the tool's options plus --out, --save and --json; a usage error
// exits with 2 before anything is read or written), decodes each photo (3 when one cannot be
// read), runs the job for the photos in parallel, moves the files into --out (one sub-folder per
// photo, named by its file stem, when there are several; files of an earlier run are replaced),
// adds them to the photo library with --save, and prints the paths (or {"files": [...]} with --json) in photo order. A
// failed job exits with 1 and leaves no file behind. A progress line per photo goes to a terminal's stderr.
class ToolCommand {
public:
    explicit ToolCommand(Tool tool);

    ToolOptionParser &options() { return m_options; }

    int run(const QStringList &arguments, const PhotoJob &job, const EncodedPhotoJob &fastJob = {});

private:
    Tool m_tool;
    ToolOptionParser m_options;
};

// "MESSAGE (DOMAIN CODE)": a failure as the command line prints it.
QString describeFailure(const ExportFailure &failure);

// "2 of 9 files could not be written".
QString filesNotWritten(qsizetype missing, qsizetype total);

// Writes a cutting tool's images as JPEG files into a new export folder (writeJPEGFiles) in list
// order; all of them or none: when one cannot be written the others are removed and the result is
// a failure. The errors of the steps before come first; no image at all is the tool's output
// failure, as the app reports it on a save.
PhotoJobResult writeExportImages(Tool tool, const QList<QImage> &images, QStringList errors = {});

} // namespace vistrel::cli
