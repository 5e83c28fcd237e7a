#pragma once

#include <QLoggingCategory>

#include <string>

namespace vistrel {

Q_DECLARE_LOGGING_CATEGORY(exportLog)

// Writes a failed export's diagnostic line to the developer log (category "vistrel.export").
void logExportDiagnostic(const std::string &line);

} // namespace vistrel
