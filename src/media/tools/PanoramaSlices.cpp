/*
 * Plans the slides from the photo's size, placement and part count, then renders those regions,
 * returning plan and images together.
 */
#include "media/tools/PanoramaSlices.h"

#include "media/tools/PhotoRegion.h"

namespace vistrel {

PanoramaSlices generatePanoramaSlices(const QImage &photo, const ViewportPlacement &placement,
                                      PanoramaPartCount partCount)
{
    PanoramaSlices result;
    result.plan = planPanoramaSlices(photoSize(photo), placement, partCount);
    result.images = renderRegions(photo, result.plan.slides);
    return result;
}

} // namespace vistrel
