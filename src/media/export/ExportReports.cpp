/*
 * Turns a failed step of the export writer into an ExportReport, without sending it anywhere.
 * Folder and write failures go through platformFailure, which keeps the platform's error code,
 * while creation and finalize failures go through writerFailure, which takes its failure from an
 * ExportFailureId. Both read the tool from the feature name, and it may be none.
 */
#include "media/export/ExportReports.h"

#include "core/tools/ExportFailures.h"
#include "media/export/ExportFolders.h"

namespace vistrel {
namespace {

// A failure whose code and description come from the platform.
ExportReport platformFailure(const QString &featureName, int errorCode, const QString &description,
                             const QString &diagnostic)
{
    // An empty tool is passed on to exportErrorDomain as it is, so a feature name without a tool
    // still yields a report.
    const std::optional<Tool> tool = exportTool(featureName);
    return {
        tool,
        {exportErrorDomain(tool, ExportStep::files), errorCode, description.toStdString(), diagnostic.toStdString()},
        description};
}

ExportReport writerFailure(const QString &featureName, ExportFailureId id, const QString &filePath,
                           const QString &reason)
{
    // The reason goes only into the report's own field; the failure itself is made from the id,
    // the tool and the file path.
    const std::optional<Tool> tool = exportTool(featureName);
    return {tool, makeWriterFailure(id, tool, {filePath.toStdString()}), reason};
}

} // namespace

ExportReport folderFailureReport(const QString &featureName, const QString &folderPath, int errorCode,
                                 const QString &description)
{
    ExportReport report = platformFailure(featureName, errorCode, description,
                                          QStringLiteral("Failed to create export directory: ") + folderPath +
                                              QStringLiteral(", error=") + description);
    // platformFailure leaves this false, and it is what tells a folder failure from a file failure
    // with the same error code.
    report.folder = true;
    return report;
}

ExportReport writeFailureReport(const QString &featureName, const QString &filePath, int errorCode,
                                const QString &description)
{
    return platformFailure(featureName, errorCode, description,
                           QStringLiteral("Failed to write image file: ") + filePath + QStringLiteral(", error=") +
                               description);
}

ExportReport destinationCreationReport(const QString &featureName, const QString &filePath, const QString &reason)
{
    return writerFailure(featureName, ExportFailureId::writerDestinationCreation, filePath, reason);
}

ExportReport destinationFinalizeReport(const QString &featureName, const QString &filePath, const QString &reason)
{
    return writerFailure(featureName, ExportFailureId::writerDestinationFinalize, filePath, reason);
}

} // namespace vistrel
