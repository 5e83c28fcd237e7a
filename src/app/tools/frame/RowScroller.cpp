/*
 * Computes where a sideways row should scroll, from the numbers passed in and with no state of its
 * own; the caller applies the result.
 */
#include "app/tools/frame/RowScroller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vistrel {

RowScroller::RowScroller(QObject *parent)
    : QObject(parent)
{
}

double RowScroller::wheeled(double contentX, double minX, double maxX, double angleX, double angleY, double pixelX,
                            double pixelY) const
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (!(maxX > minX))
        return none;
    // Wheel deltas grow towards the start (up, left); the row's position grows towards its end.
    const bool hasPixels = pixelX != 0 || pixelY != 0;
    // Pixel deltas win when either is nonzero. Otherwise an angle of 120 moves 72 points, and a
    // finer wheel's 60 moves 36.
    const double x = hasPixels ? pixelX : angleX * pixelsPerNotch / notch;
    const double y = hasPixels ? pixelY : angleY * pixelsPerNotch / notch;
    const double delta = std::abs(x) >= std::abs(y) ? x : y;
    const double moved = std::clamp(contentX - delta, minX, maxX);
    // A row already at maxX and turned further towards its end gets NaN. NaN equals nothing,
    // itself included, so callers must use an isNaN test.
    return delta == 0 || moved == std::clamp(contentX, minX, maxX) ? none : moved;
}

double RowScroller::revealing(double contentX, double minX, double maxX, double viewWidth, double itemX,
                              double itemWidth, double margin) const
{
    if (!(maxX > minX))
        return minX;
    // No margin at the row's own ends, where no fade shows.
    const double before = itemX - margin <= minX ? minX : itemX - margin;
    const double after = itemX + itemWidth + margin >= maxX + viewWidth ? maxX + viewWidth : itemX + itemWidth + margin;
    double target = contentX;
    // A chip too wide for the view with its margins lines up by its start. Otherwise the row moves
    // just far enough: view 300 at position 0, chip from 280 to 360, margin 20, gives 380 - 300 =
    // 80.
    if (after - before >= viewWidth || before < contentX)
        target = before;
    else if (after > contentX + viewWidth)
        target = after - viewWidth;
    return std::clamp(target, minX, maxX);
}

} // namespace vistrel
