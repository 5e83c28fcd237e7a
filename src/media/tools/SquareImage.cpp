#include "media/tools/SquareImage.h"

#include "media/RegionRenderer.h"
#include "media/tools/PhotoRegion.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QPainter>

namespace vistrel {

namespace {

// The border colour is chosen in sRGB; on a canvas in another colour space (a wide-gamut photo)
// it is converted so that it looks the same.
QColor borderColorIn(const QColorSpace &space, const SquareBorderColor &color)
{
    const QColor srgb = QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return srgb;
    return QColorSpace(QColorSpace::SRgb).transformationToColorSpace(space).map(srgb);
}

} // namespace

std::optional<QImage> cropImage(const QImage &photo, const Rect &rect)
{
    if (!(rect.width > 0 && rect.height > 0))
        return std::nullopt;
    QImage crop = renderImageRegion(photo, toQRect(rect));
    if (crop.isNull())
        return std::nullopt;
    return crop;
}

SquareImage generateSquareImage(const QImage &photo, const ViewportPlacement &placement,
                                SquareBorderDirection direction, const SquareBorderColor &borderColor)
{
    SquareImage result;
    result.plan = planSquareComposition(photoSize(photo), placement, direction);
    if (result.plan.failure)
        return result;
    const auto crop = cropImage(photo, result.plan.crop);
    if (!crop) {
        result.plan.failure = squareCropFailure(result.plan.crop);
        return result;
    }

    const int side = int(result.plan.side);
    QImage canvas(side, side, photo.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (canvas.isNull()) // out of memory: no image, which the caller reports
        return result;
    canvas.setColorSpace(photo.colorSpace());
    canvas.fill(borderColorIn(photo.colorSpace(), borderColor));
    QPainter painter(&canvas);
    // A half-pixel origin is kept as it is and resampled, not snapped to the pixel grid.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(result.plan.drawOrigin.x, result.plan.drawOrigin.y), *crop);
    painter.end();
    result.image = canvas;
    return result;
}

} // namespace vistrel
