/*
 * Cuts the visible part of the photo into equal tiles of about 3:4, laid out as a block centred on
 * the crop. The crop fixes the tile size, the tile size fixes the block, and the tiles are stepped
 * off from the block's corner. A failed mapping or a tiny tile ends the plan early with failure
 * set, while a short count keeps the tiles and sets mismatch beside them.
 */
#include "core/tools/grid/GridTilePlan.h"

#include "core/text/NumberFormat.h"
#include "core/tools/viewport/CropMapping.h"

#include <cmath>

namespace vistrel {

GridTilePlan planGridTiles(const Size &photo, const ViewportPlacement &placement, GridLayoutOption layout)
{
    GridTilePlan plan;
    const int rowCount = rows(layout);
    plan.expectedCount = tileCount(layout);

    const CropMapping mapping = visibleCropRect(photo, placement);
    if (const auto *failure = std::get_if<CropMappingFailure>(&mapping)) {
        const bool invalidViewport = failure->kind == CropMappingFailure::Kind::invalidViewportSize;
        plan.failure = makeExportFailure(invalidViewport ? ExportFailureId::gridViewportNotMeasured
                                                         : ExportFailureId::gridPhotoNotVisible,
                                         {failure->message, failure->diagnostic});
        return plan;
    }
    // The grid keeps the crop unrounded and rounds per tile.
    const Rect crop = std::get<Rect>(mapping);

    // The height follows from the floored width, not from the crop's height: a crop 1000 wide
    // gives tw 333 and th 444.
    const double tw = std::floor(crop.width / 3);
    const double th = std::floor(tw * 4 / 3);
    // Written as a negation so that a NaN size is refused too.
    if (!(tw > 1 && th > 1)) {
        const std::string size = formatDouble(tw) + "\u00d7" + formatDouble(th);
        plan.failure = makeExportFailure(ExportFailureId::gridTilesTooSmall, {size, layoutLabel(layout)});
        return plan;
    }

    const Rect bounds{0, 0, photo.width, photo.height};
    // Centring shares out what flooring the tile size left over: three tiles of 333 cover 999 of
    // 1000 pixels, half a pixel short on each side before the block is floored.
    const Rect block =
        Rect{crop.midX() - gridColumns * tw * 0.5, crop.midY() - rowCount * th * 0.5, gridColumns * tw, rowCount * th}
            .intersected(bounds)
            .floored();
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < gridColumns; ++j) {
            const Rect tile = Rect{block.x + tw * j, block.y + th * i, tw, th}.intersected(bounds).floored();
            // A dropped tile leaves no gap in the list, so a tile's index gives its row and column
            // only when the count below matches.
            if (tile.width > 1 && tile.height > 1)
                plan.tiles.push_back(tile);
        }
    }

    const int actual = static_cast<int>(plan.tiles.size());
    if (actual != plan.expectedCount) {
        const std::string expected = std::to_string(plan.expectedCount);
        const std::string made = std::to_string(actual);
        plan.mismatch =
            makeExportFailure(ExportFailureId::gridTileCountMismatch, {expected, made, layoutLabel(layout)});
    }
    return plan;
}

} // namespace vistrel
