#pragma once

#include "core/geometry/Geometry.h"

#include <QByteArray>

#include <optional>

namespace vistrel {

// The upright pixel size of a JPEG photo (EXIF orientation applied) read from its headers,
// without decoding any pixel; none when the bytes are not a JPEG whose size can be read.
std::optional<Size> jpegUprightSize(const QByteArray &bytes);

} // namespace vistrel
