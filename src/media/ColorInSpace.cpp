/*
 * Converts an sRGB colour to another colour space, returning it untouched when no conversion is
 * needed or possible.
 */
#include "media/ColorInSpace.h"

#include <QColorSpace>
#include <QColorTransform>

namespace vistrel {

QColor srgbColorIn(const QColorSpace &space, const QColor &srgb)
{
    const QColorSpace sRgb(QColorSpace::SRgb);
    if (!space.isValid() || space == sRgb)
        return srgb;
    return sRgb.transformationToColorSpace(space).map(srgb);
}

} // namespace vistrel
