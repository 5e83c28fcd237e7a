#pragma once

#include "core/geometry/Geometry.h"

namespace vistrel {

// Size of a brand logo shown in a box `size` high: proportions kept, height `size`, width at
// most three times `size`. A logo image without a size fills a size x size square.
Size brandLogoSize(Size image, double size);

} // namespace vistrel
