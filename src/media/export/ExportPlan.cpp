/*
 * Builds plans out of plain regions: whole goes through regions, which makes each picture with of.
 */
#include "media/export/ExportPlan.h"

namespace vistrel {

ExportPicture ExportPicture::of(const QRect &region)
{
    // Origin, fill and footer keep their empty defaults, so isRegion holds for the result.
    ExportPicture picture;
    picture.region = region;
    picture.size = region.size();
    return picture;
}

bool ExportPicture::isRegion() const { return size == region.size() && origin.isNull() && !footer; }

ExportPlan ExportPlan::regions(const QList<QRect> &regions)
{
    ExportPlan plan;
    for (const QRect &region : regions)
        plan.pictures.append(ExportPicture::of(region));
    return plan;
}

ExportPlan ExportPlan::whole(QSize size) { return regions({QRect(QPoint(), size)}); }

} // namespace vistrel
