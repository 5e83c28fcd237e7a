#include "media/tools/ExportDiagnostics.h"

namespace vistrel {

Q_LOGGING_CATEGORY(exportLog, "vistrel.export")

void logExportDiagnostic(const std::string &line) { qCCritical(exportLog).noquote() << QString::fromStdString(line); }

} // namespace vistrel
