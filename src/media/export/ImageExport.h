#pragma once

#include "media/export/ExportFiles.h"
#include "media/export/ExportJob.h"
#include "media/export/ExportResult.h"

namespace vistrel {

// writeExport from pixels in memory: the encoders read the image's rows in place, with no copy of
// them (an image that is neither opaque 32-bit nor premultiplied is converted first). One picture
// is encoded in strips on every core; several are shared out to the global pool's workers, one
// each. Needs another source (nothing written, nothing reported) when a picture does not fit the
// image. An empty plan makes the folder and writes nothing.
ExportResult writeFromImage(const ImageSource &source, ExportFiles &files);

} // namespace vistrel
