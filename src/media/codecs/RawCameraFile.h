#pragma once

#include <QByteArray>

namespace vistrel {

// Whether the bytes are a camera's raw file (DNG, CR2, CR3, CRW, NEF, ARW, ORF, RAF, RW2, PEF,
// MRW and the like), told by their content whatever the file is called. Qt's TIFF reader would
// show such a file's small embedded preview as if it were the photo.
bool isRawCameraFile(const QByteArray &bytes);

} // namespace vistrel
