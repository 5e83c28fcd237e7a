/*
 * Turns a window placement into the geometry of a square export: the visible part of the photo is
 * mapped to photo pixels, floored, and centred on a square as long as its longer side. A step that
 * fails sets plan.failure and returns early, so callers must check failure before using the rest.
 */
#include "core/tools/square/SquareCompositionPlan.h"

#include "core/text/NumberFormat.h"
#include "core/tools/viewport/CropMapping.h"

#include <algorithm>
#include <cmath>

namespace vistrel {

ExportFailure squareCropFailure(const Rect &crop)
{
    return makeExportFailure(ExportFailureId::squareCropFailed, {formatRect(crop)});
}

SquareCompositionPlan planSquareComposition(const Size &photo, const ViewportPlacement &placement,
                                            SquareBorderDirection direction)
{
    SquareCompositionPlan plan;
    const CropMapping mapping = visibleCropRect(photo, placement);
    if (const auto *failure = std::get_if<CropMappingFailure>(&mapping)) {
        const bool invalidViewport = failure->kind == CropMappingFailure::Kind::invalidViewportSize;
        plan.failure = makeExportFailure(invalidViewport ? ExportFailureId::squareViewportNotMeasured
                                                         : ExportFailureId::squarePhotoNotVisible,
                                         {failure->message, failure->diagnostic});
        return plan;
    }
    // Flooring can leave a very thin crop without width or height, so the size is tested again
    // below.
    plan.crop = std::get<Rect>(mapping).floored();
    if (!(plan.crop.width > 0 && plan.crop.height > 0)) {
        plan.failure = squareCropFailure(plan.crop);
        return plan;
    }
    plan.side = std::floor(std::max(plan.crop.width, plan.crop.height));
    // The direction, not the crop's proportions, picks the axis to centre on: a horizontal
    // 3000x2250 crop gets side 3000 and origin (0, 375).
    if (direction == SquareBorderDirection::vertical)
        plan.drawOrigin = {(plan.side - plan.crop.width) * 0.5, 0};
    else
        plan.drawOrigin = {0, (plan.side - plan.crop.height) * 0.5};
    return plan;
}

} // namespace vistrel
