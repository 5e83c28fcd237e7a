/*
 * Logs the line as critical, without the quotes and escapes Qt adds.
 */
#include "media/tools/ExportDiagnostics.h"

#include "media/MediaLog.h"

namespace vistrel {

void logExportDiagnostic(const std::string &line) { qCCritical(mediaLog).noquote() << QString::fromStdString(line); }

} // namespace vistrel
