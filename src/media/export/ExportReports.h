#pragma once

#include "media/export/ExportResult.h"

#include <QString>

namespace vistrel {

// The export writer's reports, each for the tool its feature name names.

// Kind D: the per-export folder cannot be made (errno value and its description).
ExportReport folderFailureReport(const QString &featureName, const QString &folderPath, int errorCode,
                                 const QString &description);
// Kind W: one file cannot be written; the others go on.
ExportReport writeFailureReport(const QString &featureName, const QString &filePath, int errorCode,
                                const QString &description);
// Kind C: the file of a picture that carries the photo's tags cannot be created.
ExportReport destinationCreationReport(const QString &featureName, const QString &filePath, const QString &reason);
// Kind F: the picture that carries the photo's tags cannot be encoded or written into place.
ExportReport destinationFinalizeReport(const QString &featureName, const QString &filePath, const QString &reason);

} // namespace vistrel
