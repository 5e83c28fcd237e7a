/*
 * Converts each rectangle to a whole-pixel QRect and has the region renderer cut it, so result i
 * belongs to rectangle i.
 */
#include "media/tools/PhotoRegion.h"

#include "media/export/RegionRenderer.h"

namespace vistrel {

QList<QImage> renderRegions(const QImage &photo, const std::vector<Rect> &regions)
{
    QList<QImage> images;
    images.reserve(qsizetype(regions.size()));
    for (const Rect &region : regions)
        images.append(renderImageRegion(photo, toQRect(region)));
    return images;
}

} // namespace vistrel
