#pragma once

#include "core/geometry/PixelSize.h"

#include <ostream>

namespace vistrel {

// How GoogleTest shows a PixelSize in a failure message: "64 x 48" rather than its bytes.
inline void PrintTo(const PixelSize &size, std::ostream *out) { *out << size.width << " x " << size.height; }

} // namespace vistrel
