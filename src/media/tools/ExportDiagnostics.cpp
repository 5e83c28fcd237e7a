/*
 * Logs export diagnostics unquoted, so Qt does not escape them, and passes failures on under the
 * tool's analytics name.
 */
#include "media/tools/ExportDiagnostics.h"

#include "media/MediaLog.h"

namespace vistrel {

void logExportDiagnostic(const std::string &line) { qCCritical(mediaLog).noquote() << QString::fromStdString(line); }

void reportExportFailure(Tool tool, const ExportFailure &failure)
{
    logExportDiagnostic(failure.diagnostic);
    reportExportError(std::string(analyticsName(tool)), failure);
}

} // namespace vistrel
