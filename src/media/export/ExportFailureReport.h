#pragma once

#include <QString>

namespace vistrel {

// The "app_error" reports of the export writer, with their developer-log lines.
struct ExportFailureReport {
    // Kind D: the per-export folder cannot be made (errno value and its description).
    static void folder(const QString &featureName, const QString &folderPath, int errorCode,
                       const QString &description);
    // Kind W: one file cannot be written; the others go on.
    static void write(const QString &featureName, const QString &filePath, int errorCode, const QString &description);
    // Kind C: the output file of a metadata export cannot be created.
    static void destinationCreation(const QString &featureName, const QString &filePath);
    // Kind F: the metadata export cannot be encoded or written into place.
    static void destinationFinalize(const QString &featureName, const QString &filePath);
};

} // namespace vistrel
