#pragma once

#include "core/tools/Tool.h"
#include "media/export/ExportResult.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace vistrel {

class HandedOutFiles;

// The exports root: "vistrel-exports" inside the private temporary folder.
QString exportsRoot();

// The feature name of a writer call is the export folder's name (exportFolderName: "grid-tile",
// "grid", "panorama", "square" or "shotcard"); the tool whose files they are is read from it.
QString exportFeatureName(Tool tool, ExportAction action);

// The first tool whose analytics name the feature name contains, tried in the order grid,
// panorama, square, shotcard; none when it names no tool.
std::optional<Tool> exportTool(const QString &featureName);
// The file prefix of that tool ("tile", "slide", "square", "shotcard"); the prefix test tries
// shotcard before square, and a name without any tool gets the square's prefix.
QString exportFilePrefix(const QString &featureName);
// The analytics name of exportTool, the key of the writer's reports; none otherwise.
std::optional<QString> exportFeatureKey(const QString &featureName);

// A new per-export folder, root/feature/feature-share-<UUID>: its path, or why it cannot be made
// (kind D).
struct ExportFolder {
    std::optional<QString> path;
    std::optional<ExportReport> failure;
};
ExportFolder makeExportDirectory(const QString &featureName);

// The name of the n-th file of an export (n from 1): prefix-n.jpg.
QString exportFileName(const QString &featureName, int position);

// Deletes the files and the folders this leaves empty below the exports root (never the root).
void removeExportedFiles(const QList<QUrl> &files);

// Deletes the exports root with everything in it, except the files handed to another program
// during this run (`kept`) and the folders that hold them.
void clearExportsFolder(const HandedOutFiles &kept);

} // namespace vistrel
