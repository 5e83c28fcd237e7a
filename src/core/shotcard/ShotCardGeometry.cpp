/*
 * Works out the measures of a card from the photo's size and the padding choice.
 * makeShotCardGeometry fills a record in dependency order, each step using lengths set before it.
 * insetRect and contentRect then narrow the finished strip without changing the record.
 */
#include "core/shotcard/ShotCardGeometry.h"

#include <algorithm>
#include <cmath>

namespace vistrel {

Rect ShotCardGeometry::insetRect() const
{
    return {stripRect.x + horizontalInset, stripRect.y + verticalInset,
            std::max(stripRect.width - 2 * horizontalInset, 0.0), std::max(stripRect.height - 2 * verticalInset, 0.0)};
}

Rect ShotCardGeometry::contentRect(bool hasHandle) const
{
    Rect content = insetRect();
    // The height shrinks while y stays, so the space is freed at the bottom.
    if (hasHandle)
        content.height = std::max(content.height - handleSpace, 0.0);
    return content;
}

std::optional<ShotCardGeometry> makeShotCardGeometry(Size photo, ShotCardPadding padding)
{
    const double w = photo.width;
    const double h = photo.height;
    // The negated comparisons also turn away NaN, for which every comparison is false.
    if (!(w > 1) || !(h > 1) || !std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;

    ShotCardGeometry g;
    g.pad = w * paddingFraction(padding);
    const double innerWidth = std::max(w - 2 * g.pad, 1.0);
    const double innerHeight = innerWidth * h / w;
    g.stripHeight = std::max(w * 0.12, 1.0);
    // Medium padding on 1000 x 500: pad 30, inner photo 940 x 470, strip 120, so the canvas is 620
    // high.
    g.canvas = {w, std::max(std::round(g.pad + innerHeight + g.stripHeight), 1.0)};
    g.photoRect = {g.pad, g.pad, innerWidth, innerHeight};
    // Measured back from the rounded canvas height, so the strip absorbs the rounding and ends
    // exactly at the bottom edge.
    g.stripRect = {0, g.pad + innerHeight, w, g.canvas.height - (g.pad + innerHeight)};
    g.textSize = w * 0.022;
    g.handleTextSize = g.textSize * 0.95;
    g.lineSpacing = 0.45 * (g.textSize * 0.78);
    // For medium and large the inset repeats the padding fraction, which lines the content up with
    // the photo's sides; change both together.
    switch (padding) {
    case ShotCardPadding::large: g.horizontalInset = w * 0.06; break;
    case ShotCardPadding::medium: g.horizontalInset = w * 0.03; break;
    case ShotCardPadding::none: g.horizontalInset = g.stripRect.width * 0.035; break;
    }
    g.verticalInset = w * 0.02;
    g.handleSpace = w * 0.012 + g.textSize * 0.95;
    g.logoGap = 2 * (w * 0.015);
    g.logoBox = w * 0.04;
    g.dividerWidth = std::max(w * 0.0007, 1.0);
    g.dividerLength = w * 0.06;
    return g;
}

Rect roundedOutward(const Rect &rect)
{
    const double left = std::floor(rect.minX());
    const double top = std::floor(rect.minY());
    // Sizes are taken from the floored origin: a span from 0.6 to 1.6 becomes origin 0, width 2.
    return {left, top, std::ceil(rect.maxX()) - left, std::ceil(rect.maxY()) - top};
}

} // namespace vistrel
