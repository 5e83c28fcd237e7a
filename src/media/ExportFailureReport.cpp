/*
 * Turns a failed export step into one critical log line and one app_error analytics event. The
 * public methods differ only in the code and texts they hand to send(), which does both jobs. The
 * diagnostic text with the path goes to the log alone; the event carries the code and the shorter
 * error text.
 */
#include "media/ExportFailureReport.h"

#include "core/analytics/AnalyticsManager.h"
#include "media/ExportWriter.h"

#include <QLoggingCategory>

namespace vistrel {
namespace {

Q_LOGGING_CATEGORY(exportLog, "vistrel.export")

void send(const QString &featureName, std::int64_t code, const QString &error, const QString &diagnostic)
{
    qCCritical(exportLog).noquote() << diagnostic;
    const std::optional<QString> key = exportFeatureKey(featureName);
    // The domain is built from the feature's key, with "app" in its place when there is none: a
    // key "grid" would give "grid_file_write", no key gives "app_file_write".
    ParameterMap parameters{
        {AppParameterKey::error_domain, (key ? key->toStdString() : std::string("app")) + "_file_write"},
        {AppParameterKey::error_code, code},
        {AppParameterKey::error, error.toStdString()},
    };
    // Without a key the parameter is absent, not empty.
    if (key)
        parameters[AppParameterKey::feature_name] = key->toStdString();
    AnalyticsManager::shared().logEvent(AppEvent::app_error, parameters);
}

} // namespace

void ExportFailureReport::folder(const QString &featureName, const QString &folderPath, int errorCode,
                                 const QString &description)
{
    send(featureName, errorCode, description,
         QStringLiteral("Failed to create export directory: ") + folderPath + QStringLiteral(", error=") + description);
}

void ExportFailureReport::write(const QString &featureName, const QString &filePath, int errorCode,
                                const QString &description)
{
    send(featureName, errorCode, description,
         QStringLiteral("Failed to write image file: ") + filePath + QStringLiteral(", error=") + description);
}

// No code or description comes from the caller here or in destinationFinalize, so each passes a
// fixed pair; the codes keep the two failures apart in analytics.
void ExportFailureReport::destinationCreation(const QString &featureName, const QString &filePath)
{
    send(featureName, 90131, QStringLiteral("CGImageDestination creation failed."),
         QStringLiteral("Failed to create image destination at ") + filePath + QStringLiteral("."));
}

void ExportFailureReport::destinationFinalize(const QString &featureName, const QString &filePath)
{
    send(featureName, 90132, QStringLiteral("CGImageDestination finalize failed."),
         QStringLiteral("Failed to finalize image at ") + filePath + QStringLiteral("."));
}

} // namespace vistrel
