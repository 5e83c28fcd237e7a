/*
 * Cuts rectangles into images, or lists them as export pictures; both convert through toQRect, so
 * their regions agree.
 */
#include "media/tools/PhotoRegion.h"

#include "media/export/RegionRenderer.h"

namespace vistrel {

// A null result is appended too, so image i belongs to region i.
QList<QImage> renderRegions(const QImage &photo, const std::vector<Rect> &regions)
{
    QList<QImage> images;
    images.reserve(qsizetype(regions.size()));
    for (const Rect &region : regions)
        images.append(renderImageRegion(photo, toQRect(region)));
    return images;
}

ExportPlan regionPlan(const std::vector<Rect> &regions)
{
    ExportPlan plan;
    for (const Rect &region : regions)
        plan.pictures.append(ExportPicture::of(toQRect(region)));
    return plan;
}

} // namespace vistrel
