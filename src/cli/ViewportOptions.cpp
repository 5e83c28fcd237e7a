/*
 * Takes the zoom, pan and window size from the command line and replays them on a CropViewport to
 * work out where the photo sits. addTo registers handlers that write into this object through
 * this, so it must stay alive and in place until parsing ends; placementFor then reads the
 * results.
 */
#include "cli/ViewportOptions.h"

#include "core/tools/viewport/CropViewport.h"

#include <cmath>

namespace vistrel::cli {

namespace {

constexpr double maximumViewportSide = 100000;

std::optional<double> finiteNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

void ViewportOptions::addTo(ToolOptionParser &parser)
{
    parser.addOption(QStringLiteral("--zoom"), [this](const QString &value) {
        const auto number = finiteNumber(value);
        if (!number || *number < CropViewport::minimumScale || *number > CropViewport::maximumScale)
            return QStringLiteral("must be a number from 1 to 4 (got '%1')").arg(value);
        zoom = *number;
        return QString();
    });
    parser.addOption(QStringLiteral("--pan"), [this](const QString &value) {
        const QStringList parts = value.split(QLatin1Char(','));
        // A wrong number of parts leaves both values empty, so "0.5" and "0,0,1" end in the same
        // error as a bad number.
        const auto x = parts.size() == 2 ? finiteNumber(parts[0]) : std::nullopt;
        const auto y = parts.size() == 2 ? finiteNumber(parts[1]) : std::nullopt;
        if (!x || !y || std::fabs(*x) > 1 || std::fabs(*y) > 1)
            return QStringLiteral("must be X,Y with each from -1 to 1 (got '%1')").arg(value);
        pan = {*x, *y};
        return QString();
    });
    parser.addOption(QStringLiteral("--viewport"), [this](const QString &value) {
        const QStringList parts = value.toLower().split(QLatin1Char('x'));
        const auto w = parts.size() == 2 ? finiteNumber(parts[0]) : std::nullopt;
        const auto h = parts.size() == 2 ? finiteNumber(parts[1]) : std::nullopt;
        if (!w || !h || !(*w > 0) || !(*h > 0) || *w > maximumViewportSide || *h > maximumViewportSide)
            return QStringLiteral("must be WxH in points, each greater than 0 and at most 100000 (got '%1')")
                .arg(value);
        viewport = Size{*w, *h};
        return QString();
    });
}

ViewportPlacement ViewportOptions::placementFor(const Size &photo, double canvasAspectRatio) const
{
    CropViewport window;
    window.resetTransform(photo);
    // With an aspect ratio of 1.25 the default window is 1000 by 800 points.
    window.updateViewport(viewport.value_or(Size{defaultWidth, defaultWidth / canvasAspectRatio}));
    window.pinchChanged(zoom);
    window.pinchEnded();
    // The limits are read after the zoom because they depend on it. A pan.x of -0.5 with a limit
    // of 200 becomes a drag of -100.
    const Size limits = window.panLimits();
    window.dragChanged({pan.x * limits.width, pan.y * limits.height});
    window.dragEnded();
    return window.placement();
}

} // namespace vistrel::cli
