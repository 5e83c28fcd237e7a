/*
 * Maps the editing window back to photo pixels. The photo is first laid out in window coordinates,
 * scaled to cover the window, zoomed about its centre and shifted by the pan; the overlap with the
 * window is then converted to photo pixels by proportion.
 */
#include "core/tools/viewport/CropMapping.h"

#include "core/text/NumberFormat.h"

namespace vistrel {

Size aspectFillSize(const Size &photo, const Size &viewport)
{
    if (!(photo.width > 0 && photo.height > 0))
        return {};
    const double aspect = photo.width / photo.height;
    // A photo relatively wider than the window fills its height and overflows sideways: 4000x3000
    // in a 300x300 window becomes 400x300.
    if (viewport.width / viewport.height < aspect)
        return {viewport.height * aspect, viewport.height};
    return {viewport.width, viewport.width / aspect};
}

CropMapping visibleCropRect(const Size &photo, const ViewportPlacement &placement)
{
    const Size &viewport = placement.viewportSize;
    if (!(viewport.width > 0 && viewport.height > 0)) {
        const std::string w = formatDouble(viewport.width);
        const std::string h = formatDouble(viewport.height);
        return CropMappingFailure{CropMappingFailure::Kind::invalidViewportSize,
                                  "Export failed: invalid viewport size (" + w + "x" + h + ").",
                                  "Invalid viewport size: " + w + "x" + h + "."};
    }
    const Size fill = aspectFillSize(photo, viewport);
    const double rw = fill.width * placement.scale;
    const double rh = fill.height * placement.scale;
    const double x0 = placement.offset.width + (viewport.width - rw) * 0.5;
    const double y0 = placement.offset.height + (viewport.height - rh) * 0.5;
    const Rect visible = Rect{0, 0, viewport.width, viewport.height}.intersected({x0, y0, rw, rh});
    // A photo without pixels has a rendered size of 0 and ends here, before the divisions by rw
    // and rh. The negated comparisons also reject sizes that are not numbers.
    if (visible.isEmpty() || !(visible.width > 1) || !(visible.height > 1)) {
        return CropMappingFailure{CropMappingFailure::Kind::notIntersecting,
                                  "Export failed: rendered image does not intersect viewport. rendered=" +
                                      formatSize({rw, rh}) + ", offset=" + formatSize(placement.offset),
                                  "Rendered image does not intersect viewport."};
    }
    // For that 400x300 layout at zoom 1 without pan, x0 is -50, so the crop starts at 50 / 400 *
    // 4000 = 500 and is 3000 wide.
    const Rect inPhoto{(visible.minX() - x0) / rw * photo.width, (visible.minY() - y0) / rh * photo.height,
                       visible.width / rw * photo.width, visible.height / rh * photo.height};
    return inPhoto.intersected({0, 0, photo.width, photo.height});
}

} // namespace vistrel
