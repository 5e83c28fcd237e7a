/*
 * Splits the visible part of the photo into side-by-side slides of equal width and full crop
 * height. Mapping failures and a crop of a pixel or less end the plan with failure set.
 */
#include "core/tools/panorama/PanoramaSlicePlan.h"

#include "core/text/NumberFormat.h"
#include "core/tools/viewport/CropMapping.h"

namespace vistrel {

PanoramaSlicePlan planPanoramaSlices(const Size &photo, const ViewportPlacement &placement, PanoramaPartCount partCount)
{
    PanoramaSlicePlan plan;
    const CropMapping mapping = visibleCropRect(photo, placement);
    if (const auto *failure = std::get_if<CropMappingFailure>(&mapping)) {
        const bool invalidViewport = failure->kind == CropMappingFailure::Kind::invalidViewportSize;
        plan.failure = makeExportFailure(invalidViewport ? ExportFailureId::panoramaViewportNotMeasured
                                                         : ExportFailureId::panoramaPhotoNotVisible,
                                         {failure->message, failure->diagnostic});
        return plan;
    }
    // The crop is floored before it is divided, so the slice width comes from the floored crop;
    // the slides are floored again below.
    const Rect crop = std::get<Rect>(mapping).floored();
    if (!(crop.width > 1 && crop.height > 1)) {
        const std::string size = formatDouble(crop.width) + "x" + formatDouble(crop.height);
        plan.failure = makeExportFailure(ExportFailureId::panoramaCropTooSmall, {size});
        return plan;
    }

    const int n = rawValue(partCount);
    const double sliceWidth = crop.width / n;
    const Rect bounds{0, 0, photo.width, photo.height};
    for (int i = 0; i < n; ++i) {
        const double x = crop.minX() + sliceWidth * i;
        // The last slide takes whatever remains up to the crop's right edge, so rounding in
        // sliceWidth * i does not move that edge.
        const double width = i < n - 1 ? sliceWidth : crop.maxX() - (sliceWidth * i + crop.minX());
        const Rect slide = Rect{x, crop.minY(), width, crop.height}.intersected(bounds).floored();
        // Dropping slides sets no failure: a crop 5 wide in ten parts has slices of 0.5 and leaves
        // the list empty, so callers must check slides as well.
        if (slide.width > 1 && slide.height > 1)
            plan.slides.push_back(slide);
    }
    return plan;
}

} // namespace vistrel
