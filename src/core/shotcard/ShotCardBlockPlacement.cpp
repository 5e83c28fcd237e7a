/*
 * Computes where a block's text lines, logo and divider go, and where the handle goes. A block is
 * measured first: the widest line and the total height fix its extent, and the scaled logo plus
 * its gap fix how far the text is shifted. The lines are then stacked around the vertical middle
 * of the content, and logo and divider are centred on the same axis.
 */
#include "core/shotcard/ShotCardBlockPlacement.h"

#include "core/shotcard/BrandLogoSize.h"

#include <algorithm>
#include <cmath>

namespace vistrel {

ShotCardBlockPlacement placeShotCardBlock(const ShotCardGeometry &geometry, const Rect &content, ShotCardBlockSide side,
                                          const std::vector<Size> &lineSizes, std::optional<Size> logoImageSize)
{
    ShotCardBlockPlacement placement;
    if (lineSizes.empty())
        return placement;

    double maxWidth = 0;
    // Spacing lies between lines only. The subtraction is unsigned and relies on the early return
    // for an empty list.
    double total = geometry.lineSpacing * static_cast<double>(lineSizes.size() - 1);
    for (const Size &size : lineSizes) {
        maxWidth = std::max(maxWidth, size.width);
        total += size.height;
    }

    std::optional<Size> logo;
    if (logoImageSize && logoImageSize->width > 0 && logoImageSize->height > 0) {
        const Size scaled = brandLogoSize(*logoImageSize, geometry.logoBox);
        if (scaled.width > 0)
            logo = scaled;
    }
    const double logoAdvance = logo ? geometry.logoGap + logo->width : 0;

    const bool left = side == ShotCardBlockSide::left;
    // The right block is pushed left by its full width, capped at the content width. With content
    // from 0 to 300, a gap of 10, a logo 40 wide and text 100 wide, x0 is 300 - 150 = 150.
    const double x0 = left ? content.minX() : content.maxX() - std::min(content.width, logoAdvance + maxWidth);
    // Lines share one left edge on either side; in the right block the text comes first and the
    // logo follows.
    const double textX = left ? x0 + logoAdvance : x0;
    // Heights 10 and 14 with spacing 4 total 28, so around a middle of 50 the lines start at 36
    // and 50.
    const double firstTop = content.midY() - total / 2;

    double y = firstTop;
    for (const Size &size : lineSizes) {
        // The outer max prevents a negative width when the logo and gap alone exceed the content.
        const double width = std::max(std::min(content.width - logoAdvance, size.width), 0.0);
        placement.lineRects.push_back(roundedOutward({textX, y, width, size.height}));
        y += geometry.lineSpacing + size.height;
    }

    if (logo) {
        const double logoX = left ? x0 : x0 + maxWidth + geometry.logoGap;
        placement.logoRect = roundedOutward({logoX, firstTop + (total - logo->height) / 2, logo->width, logo->height});
        // Half the gap puts the divider midway between logo and text, rounded to a whole point.
        const double dividerX = left ? std::round(geometry.logoGap / 2 + x0 + logo->width)
                                     : std::round(geometry.logoGap / 2 + x0 + maxWidth);
        placement.divider = ShotCardDivider{dividerX, content.midY() - geometry.dividerLength / 2,
                                            content.midY() + geometry.dividerLength / 2, geometry.dividerWidth};
    }
    return placement;
}

Rect placeShotCardHandle(const ShotCardGeometry &geometry, Size handleSize)
{
    const Rect r = geometry.insetRect();
    if (handleSize.width > r.width)
        return roundedOutward({r.minX(), r.maxY() - handleSize.height, r.width, handleSize.height});
    return roundedOutward({r.minX() + (r.width - handleSize.width) / 2, r.maxY() - handleSize.height, handleSize.width,
                           handleSize.height});
}

} // namespace vistrel
