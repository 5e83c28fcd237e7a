#include "cli/ToolFiles.h"

#include "cli/PixelLimit.h"
#include "core/tools/ExportFailures.h"
#include "media/export/ExportFolders.h"
#include "media/export/ExportPipeline.h"

namespace vistrel::cli {
namespace {

// Why the files are missing, in plain words: the temporary folder that could not be made in
// their place (named by where it lives, never by its own generated name), or the system's reason
// after the count.
QStringList missingFiles(const ExportResult &result, qsizetype total)
{
    for (const ExportReport &report : result.reports) {
        if (report.folder)
            return {
                QStringLiteral("cannot make a temporary folder in the cache folder (XDG_CACHE_HOME, or ~/.cache): %1")
                    .arg(plainReadError(report.reason))};
    }
    QString line = filesNotWritten(total - result.files.size(), total);
    for (const ExportReport &report : result.reports) {
        if (!report.reason.isEmpty())
            return {line + QStringLiteral(": ") + plainReadError(report.reason)};
    }
    return {line};
}

} // namespace

PhotoJobResult writeToolFiles(Tool tool, const ExportSource &source, const ExportPlan &plan,
                              const JpegSinkOptions &sink, QStringList errors)
{
    if (plan.pictures.isEmpty()) {
        // The tool's own report of why it made nothing says it; the output step's is for when it has none.
        if (const auto id = exportPathFailure(tool, ExportAction::save, ExportStep::output); id && errors.isEmpty())
            errors.append(describeFailure(makeExportFailure(*id)));
        return {{}, errors, {}, false};
    }
    const ExportResult result = writeExport({source, plan, sink}, {exportFeatureName(tool, ExportAction::save), {}});
    switch (result.status) {
    case ExportResult::Status::needsOtherSource:
        if (std::holds_alternative<JpegFileSource>(source))
            return PhotoJobResult::generalPath();
        return {{}, errors + QStringList{QStringLiteral("nothing was written")}, {}, false};
    case ExportResult::Status::unreadable: return PhotoJobResult::unreadablePhoto(result.unreadableReason);
    case ExportResult::Status::failed:
        removeExportedFiles(result.files);
        return {{}, errors + missingFiles(result, plan.pictures.size()), {}, false};
    case ExportResult::Status::written: break;
    }
    PhotoJobResult written{{}, errors, {}, false};
    for (qsizetype i = 0; i < result.files.size(); ++i)
        written.files.append({result.files[i].toLocalFile(), plan.pictures[i].size});
    return written;
}

} // namespace vistrel::cli
