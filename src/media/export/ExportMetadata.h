#pragma once

#include "media/codecs/jpeg/JpegEncoder.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vistrel {

// The metadata of an exported picture, built from its source photo's: every tag passes through
// except that the orientation becomes 1, the pixel sizes are the exported picture's, the TIFF
// Software tag holds `software`, and everything that locates the photo (the GPS IFD, XMP GPS and
// place names, IPTC place names) and the thumbnail IFD (which shows the uncropped original) are
// removed. Unreadable source metadata counts as none.
JpegMetadataSegments buildExportMetadata(const std::optional<QByteArray> &sourceBytes, const QString &software,
                                         int width, int height);

} // namespace vistrel
