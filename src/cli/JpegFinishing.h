#pragma once

#include "media/codecs/jpeg/JpegEncoder.h"

#include <QByteArray>

#include <optional>

namespace vistrel::cli {

// The written JPEG encoded again at `quality` (1 to 100), still with full-resolution chroma
// (4:4:4), its metadata and colour profile segments copied over; none when it cannot be decoded.
std::optional<QByteArray> withQuality(const QByteArray &jpeg, int quality);

// The written JPEG with the metadata segments put right after its start (EXIF first, as readers
// expect; a JFIF header goes); the pixels stay as they are. None when a segment is too large.
std::optional<QByteArray> withMetadata(const QByteArray &jpeg, const JpegMetadataSegments &metadata);

} // namespace vistrel::cli
