#pragma once

#include "media/ExportWriter.h"
#include "media/PhotoLibrary.h"

#include <functional>

namespace vistrel {

// Where a tool's export goes: the JPEG writer and the photo library. The tools call through this
// so that tests can stand in for the disk and the library; by default it is the media layer.
struct ExportTarget {
    std::function<QList<QUrl>(const QList<QImage> &, const QString &featureName)> writeFiles = writeJPEGFiles;
    std::function<void(const QList<QUrl> &, std::function<void(bool success)>)> saveToLibrary = saveToPhotoLibrary;
};

} // namespace vistrel
