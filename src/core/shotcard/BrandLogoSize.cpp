/*
 * Fits a logo's proportions into a height and a maximum width.
 */
#include "core/shotcard/BrandLogoSize.h"

#include <algorithm>

namespace vistrel {

Size brandLogoSize(Size image, double size)
{
    if (!(image.width > 0) || !(image.height > 0))
        return {size, size};
    // With size 20, a 400 x 100 image scales by min(0.2, 0.15) to 60 x 15.
    const double scale = std::min(size / image.height, 3 * size / image.width);
    return {image.width * scale, image.height * scale};
}

} // namespace vistrel
