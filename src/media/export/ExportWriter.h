#pragma once

#include "core/tools/Tool.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace vistrel {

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

// A new per-export folder: root/feature/feature-share-<UUID>. Reports kind D on failure.
std::optional<QString> makeExportDirectory(const QString &featureName);

// Encodes each image as a quality-100, 4:4:4 JPEG (with the image's ICC profile) into a new
// per-export folder as prefix-n.jpg, n counting from 1 in list order. Files are written
// atomically and encoded in parallel; the result keeps the list order and leaves out failures.
// `iccProfile` is the photo's profile as stored (Photo::iccProfile): images without a valid
// colour space carry it, so that a profile QColorSpace cannot parse still reaches the files.
QList<QUrl> writeJPEGFiles(const QList<QImage> &images, const QString &featureName, const QByteArray &iccProfile = {});

// Writes one JPEG carrying the source photo's metadata (orientation 1, pixel sizes, no location,
// TIFF Software = software) as prefix-1.jpg in a new per-export folder; empty on failure. The
// profile as for writeJPEGFiles.
QList<QUrl> writeJPEGWithMetadata(const QImage &image, const std::optional<QByteArray> &sourceBytes,
                                  const QString &software, const QString &featureName,
                                  const QByteArray &iccProfile = {});

// The same two writers into an existing folder the caller chose (the command line's --out), with
// the same file names, reports and atomic writes.
QList<QUrl> writeJPEGFilesInto(const QString &folder, const QList<QImage> &images, const QString &featureName,
                               const QByteArray &iccProfile = {});
QList<QUrl> writeJPEGWithMetadataInto(const QString &folder, const QImage &image,
                                      const std::optional<QByteArray> &sourceBytes, const QString &software,
                                      const QString &featureName, const QByteArray &iccProfile = {});

// Deletes the files and the folders this leaves empty below the exports root (never the root).
void removeExportedFiles(const QList<QUrl> &files);

// Deletes the exports root with everything in it, except the files handed to another program
// during this run (HandedOutFiles) and the folders that hold them.
void clearExportsFolder();

} // namespace vistrel
