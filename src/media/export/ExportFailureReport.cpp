/*
 * Reports failed export steps, each as one critical log line and one app_error event. The failures
 * come in two sorts: for folders and image files the caller passes the platform's code and
 * description, while for destination files makeWriterFailure builds the failure from an id and the
 * path. Both sorts look up the tool from the feature name and meet in send. Nothing is returned,
 * so a caller learns nothing about the reporting itself.
 */
#include "media/export/ExportFailureReport.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/tools/ExportFailures.h"
#include "media/MediaLog.h"
#include "media/export/ExportWriter.h"

namespace vistrel {
namespace {

// The writer's reports carry the tool named by the feature name, when it names one.
void send(std::optional<Tool> tool, const ExportFailure &failure)
{
    // Without noquote the stream would put the text in quotes and escape the backslashes and
    // quotes in a path.
    qCCritical(mediaLog).noquote() << QString::fromStdString(failure.diagnostic);
    ParameterMap parameters{
        {AppParameterKey::error_domain, failure.domain},
        {AppParameterKey::error_code, failure.code},
        {AppParameterKey::error, failure.message},
    };
    // With no tool the key is left out altogether, not sent with an empty value.
    if (tool)
        parameters[AppParameterKey::feature_name] = std::string(analyticsName(*tool));
    AnalyticsManager::shared().logEvent(AppEvent::app_error, parameters);
}

// A failure whose code and description come from the platform.
void sendPlatformFailure(const QString &featureName, int errorCode, const QString &description,
                         const QString &diagnostic)
{
    // Looked up once and used twice, for the error domain and for the event's feature name; it may
    // be empty in both places.
    const std::optional<Tool> tool = exportTool(featureName);
    send(tool,
         {exportErrorDomain(tool, ExportStep::files), errorCode, description.toStdString(), diagnostic.toStdString()});
}

void sendWriterFailure(const QString &featureName, ExportFailureId id, const QString &filePath)
{
    const std::optional<Tool> tool = exportTool(featureName);
    send(tool, makeWriterFailure(id, tool, {filePath.toStdString()}));
}

} // namespace

void ExportFailureReport::folder(const QString &featureName, const QString &folderPath, int errorCode,
                                 const QString &description)
{
    // The path goes only into the diagnostic, while the description is also passed on its own. For
    // folder /out and description "Permission denied" the log line reads "Failed to create export
    // directory: /out, error=Permission denied".
    sendPlatformFailure(featureName, errorCode, description,
                        QStringLiteral("Failed to create export directory: ") + folderPath +
                            QStringLiteral(", error=") + description);
}

void ExportFailureReport::write(const QString &featureName, const QString &filePath, int errorCode,
                                const QString &description)
{
    sendPlatformFailure(featureName, errorCode, description,
                        QStringLiteral("Failed to write image file: ") + filePath + QStringLiteral(", error=") +
                            description);
}

void ExportFailureReport::destinationCreation(const QString &featureName, const QString &filePath)
{
    sendWriterFailure(featureName, ExportFailureId::writerDestinationCreation, filePath);
}

void ExportFailureReport::destinationFinalize(const QString &featureName, const QString &filePath)
{
    // Differs from destinationCreation only in the id, which is what tells the two failures apart
    // in the report.
    sendWriterFailure(featureName, ExportFailureId::writerDestinationFinalize, filePath);
}

} // namespace vistrel
