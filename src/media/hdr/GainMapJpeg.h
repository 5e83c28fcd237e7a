#pragma once

#include "media/hdr/GainMapMetadata.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace vistrel {

// A gain map as the JPEG that follows an Ultra HDR primary: one channel (Format_Grayscale8) or
// three (Format_RGB888), full-resolution chroma, with the hdrgm XMP and
// the ISO 21496-1 block of `metadata` and nothing else (no EXIF, no colour profile: readers ignore
// a map's own). None for a null image, another format or an encoder failure.
std::optional<QByteArray> encodeGainMapJpeg(const QImage &map, const GainMapMetadata &metadata, int quality);

} // namespace vistrel
