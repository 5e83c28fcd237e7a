/*
 * Plans the tiles from the photo's size first, because the planned regions are what is then
 * rendered into images.
 */
#include "media/tools/GridTiles.h"

#include "media/tools/PhotoRegion.h"

namespace vistrel {

GridTiles generateGridTiles(const QImage &photo, const ViewportPlacement &placement, GridLayoutOption layout)
{
    GridTiles result;
    result.plan = planGridTiles(photoSize(photo), placement, layout);
    result.images = renderRegions(photo, result.plan.tiles);
    return result;
}

} // namespace vistrel
