#pragma once

#include <QStringList>
#include <QUrl>

namespace vistrel {

// The image files the tools open: JPEG, HEIC/HEIF, AVIF, PNG, WebP, TIFF, BMP and GIF, told apart
// by their names (the file dialog's filter, and a drop that is refused before it lands).
namespace ImageFileTypes {

// The file name suffixes, lower case, without the dot.
const QStringList &suffixes();
// The MIME types of those images, for a chooser that filters by type.
const QStringList &mimeTypes();
// The file dialog's filters: the images first, then every file.
QStringList nameFilters();
// A local file (a file URL or a plain path) whose name says it is one of the images above.
bool isOpenableUrl(const QUrl &url);
// The local path a URL names: a file URL's path, or the text of a URL without a scheme. Empty when
// the URL names no local file (http, a portal's document URL that is not mounted, ...).
QString localPath(const QUrl &url);

} // namespace ImageFileTypes

} // namespace vistrel
