#pragma once

#include <string>

namespace vistrel {

// Writes a failed export's diagnostic line to the developer log (the media category).
void logExportDiagnostic(const std::string &line);

} // namespace vistrel
