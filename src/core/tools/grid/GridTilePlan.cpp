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
        plan.failure = ExportFailure{gridExportValidationDomain, invalidViewport ? 91006 : 91007, failure->message,
                                     failure->diagnostic};
        return plan;
    }
    // The grid keeps the crop unrounded and rounds per tile.
    const Rect crop = std::get<Rect>(mapping);

    const double tw = std::floor(crop.width / 3);
    const double th = std::floor(tw * 4 / 3);
    if (!(tw > 1 && th > 1)) {
        const std::string size = formatDouble(tw) + "\u00d7" + formatDouble(th);
        plan.failure =
            ExportFailure{gridExportValidationDomain, 91008, "Computed tile size too small: " + size + ".",
                          "Export failed: computed tile size too small (" + size + "). layout=" + layoutLabel(layout)};
        return plan;
    }

    const Rect bounds{0, 0, photo.width, photo.height};
    const Rect block =
        Rect{crop.midX() - gridColumns * tw * 0.5, crop.midY() - rowCount * th * 0.5, gridColumns * tw, rowCount * th}
            .intersected(bounds)
            .floored();
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < gridColumns; ++j) {
            const Rect tile = Rect{block.x + tw * j, block.y + th * i, tw, th}.intersected(bounds).floored();
            if (tile.width > 1 && tile.height > 1)
                plan.tiles.push_back(tile);
        }
    }

    const int actual = static_cast<int>(plan.tiles.size());
    if (actual != plan.expectedCount) {
        const std::string expected = std::to_string(plan.expectedCount);
        const std::string made = std::to_string(actual);
        plan.mismatch = ExportFailure{
            gridExportValidationDomain, 91009, "Export tile mismatch. expected=" + expected + ", actual=" + made + ".",
            "Export mismatch: expected tiles=" + expected + ", actual=" + made + ", layout=" + layoutLabel(layout)};
    }
    return plan;
}

} // namespace vistrel
