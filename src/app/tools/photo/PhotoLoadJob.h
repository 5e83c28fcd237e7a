#pragma once

#include "media/Photo.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace vistrel {

// What one pick hands to the worker: a file to read there, encoded bytes, or decoded pixels.
struct PhotoSource {
    QString path;     // read on the worker when set
    QByteArray bytes; // otherwise decoded when not empty
    QImage image;     // otherwise taken as it is
};

// The first frame of a pick: the photo reduced to screen size, and the photo's full upright size.
struct PhotoPreview {
    QImage image;
    QSize photoSize;
};

// Where a load reports, from the worker thread. `superseded` is asked between the steps, so that a
// pick the user has replaced stops before its next decode.
struct PhotoLoadSteps {
    std::function<bool()> superseded;
    std::function<void(PhotoPreview)> previewDecoded;
    std::function<void(Photo)> photoDecoded;
    std::function<void(QString)> failed;
};

// The longest edge of a preview: enough for the canvas on a large screen, small enough that the
// texture uploads in a frame and a drag never touches the full-resolution pixels.
inline constexpr int previewLongEdge = 2048;

// The size to ask a reduced JPEG decode for, given the photo's stored size: its DCT scale then
// gives a preview whose long edge is between 15/16 of previewLongEdge and previewLongEdge, after
// scaling down when the decode is larger.
QSize reducedDecodeRequest(QSize stored);

// The image scaled down so that its long edge is at most previewLongEdge (never scaled up).
QImage previewOf(const QImage &image);

// Runs one load on the calling (worker) thread: reads the file once, shows a JPEG first through a
// DCT-scaled decode of the same bytes, then decodes it at full resolution. Other formats have no
// cheaper partial decode: they are decoded once, and the preview is scaled from the full photo.
// Reports previewDecoded then photoDecoded, or failed (possibly after previewDecoded).
void runPhotoLoad(const PhotoSource &source, const PhotoLoadSteps &steps);

} // namespace vistrel
