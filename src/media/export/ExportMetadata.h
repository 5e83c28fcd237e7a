#pragma once

#include "media/codecs/jpeg/JpegEncoder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vistrel {

// The metadata of an exported picture, built from its source photo's: every tag passes through
// except that the orientation becomes 1, the pixel sizes are the exported picture's, the TIFF
// Software tag holds `software`, and everything that locates the photo (the GPS IFD, XMP GPS and
// place names, IPTC place names), the thumbnail IFD (which shows the uncropped original) and what
// the XMP says of the source's gain map (hdrgm, GContainer, Apple's: the file says what it holds
// itself) are removed. Unreadable source metadata counts as none.
JpegMetadataSegments buildExportMetadata(const std::optional<QByteArray> &sourceBytes, const QString &software,
                                         int width, int height);

// What of the source photo's metadata its exports cannot carry, in plain words ("the EXIF could
// not be read"): damaged parts, entries of no known type, what cannot be written back. Empty when
// they carry all of it (but for the location and the thumbnail, which they never carry).
QStringList exportMetadataLosses(const std::optional<QByteArray> &sourceBytes);

} // namespace vistrel
