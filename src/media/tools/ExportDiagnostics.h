#pragma once

#include "core/tools/ExportFailure.h"
#include "core/tools/Tool.h"

#include <string>

namespace vistrel {

// Writes a failed export's diagnostic line to the developer log (the media category).
void logExportDiagnostic(const std::string &line);

// A tool's failed export step: its diagnostic line to the developer log, then "app_error" with the
// tool's "feature_name".
void reportExportFailure(Tool tool, const ExportFailure &failure);

} // namespace vistrel
