#pragma once

#include "media/export/ExportFiles.h"
#include "media/export/ExportJob.h"
#include "media/export/ExportResult.h"

namespace vistrel {

// writeExport from a JPEG file's bytes: decodes only the rows and columns the pictures cover, once,
// on the calling thread, while an encoder per picture works on the rows that exist. A photo upright
// as stored streams through a ring of a few hundred rows (for up to 16 pictures); a turned one is
// held whole, since a turned picture's first row needs all of its stored rows, and each picture is
// turned upright once they exist. The decoded pixels are a full decode's: the columns decoded
// reach past the pictures' so that chroma upsampling at their edges sees its neighbours.
//
// Needs another source (nothing written, nothing reported) for a file this path does not read
// (not a JPEG, CMYK), an empty plan, a picture that does not fit the photo, or one with a canvas on
// a turned photo. Unreadable, with decodePhoto's reason, when the photo is over the pixel limit or
// damaged in any of its rows (what it wrote is taken back).
ExportResult writeFromJpeg(const JpegFileSource &source, ExportFiles &files);

} // namespace vistrel
