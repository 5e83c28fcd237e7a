#pragma once

#include "media/export/ExportWriter.h"
#include "media/export/JpegCanvasWriter.h"
#include "media/library/PhotoLibrary.h"

#include <functional>
#include <optional>

namespace vistrel {

// Where a tool's export goes: the JPEG writer and the photo library. The tools call through this
// so that tests can stand in for the disk and the library; by default it is the media layer.
struct ExportTarget {
    // The images of one export, with the photo's profile as stored (see writeJPEGFiles).
    std::function<QList<QUrl>(const QList<QImage> &, const QString &featureName, const QByteArray &iccProfile)>
        writeFiles = writeJPEGFiles;
    std::function<void(const QList<QUrl> &, std::function<void(bool success)>)> saveToLibrary = saveToPhotoLibrary;
    // One picture encoded from a photo's rows as a canvas (writeJPEGCanvas); nothing when the
    // canvas needs the picture drawn whole and written by writeFiles.
    std::function<std::optional<QList<QUrl>>(const QImage &photo, const JpegCanvas &, const QString &featureName)>
        writeCanvas = writeJPEGCanvas;
};

} // namespace vistrel
