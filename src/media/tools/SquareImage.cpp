#include "media/tools/SquareImage.h"

#include "media/colour/ColorInSpace.h"
#include "media/export/RegionRenderer.h"
#include "media/tools/PhotoRegion.h"

#include <QColorSpace>
#include <QPainter>

#include <cmath>

namespace vistrel {

namespace {

// Draws the crop with its origin kept off the pixel grid, as a linear resampling along the axis
// that has the fraction (the band axis; the other origin is always 0). QPainter would snap a
// fractional origin of an untransformed image to whole pixels.
void drawAtFractionalOrigin(QImage &canvas, const QImage &crop, const Point &origin, const QColor &band)
{
    const double fx = origin.x - std::floor(origin.x);
    const double fy = fx > 0 ? 0.0 : origin.y - std::floor(origin.y);
    const QPoint at(int(std::floor(origin.x)), int(std::floor(origin.y)));
    QPainter painter(&canvas);
    painter.drawImage(at, crop);
    if (fx > 0 || fy > 0) {
        // Each pixel takes (1 - f) of the crop pixel at its place and f of the one before it;
        // the first row or column takes f of the band.
        const double f = fx > 0 ? fx : fy;
        const QPoint step = fx > 0 ? QPoint(1, 0) : QPoint(0, 1);
        painter.setOpacity(f);
        painter.drawImage(at + step, crop);
        painter.fillRect(fx > 0 ? QRect(at, QSize(1, crop.height())) : QRect(at, QSize(crop.width(), 1)), band);
    }
}

} // namespace

QColor borderColorIn(const QByteArray &iccProfile, const SquareBorderColor &color)
{
    return srgbColorIn(iccProfile,
                       QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha)));
}

std::optional<QImage> cropImage(const QImage &photo, const Rect &rect)
{
    if (!(rect.width > 0 && rect.height > 0))
        return std::nullopt;
    QImage crop = renderImageRegion(photo, toQRect(rect));
    if (crop.isNull())
        return std::nullopt;
    return crop;
}

std::optional<ExportPicture> squarePicture(const SquareCompositionPlan &plan, const SquareBorderColor &borderColor)
{
    const QPoint origin(int(plan.drawOrigin.x), int(plan.drawOrigin.y));
    if (plan.failure || origin.x() != plan.drawOrigin.x || origin.y() != plan.drawOrigin.y ||
        !(plan.crop.width > 0 && plan.crop.height > 0))
        return std::nullopt;
    ExportPicture canvas;
    canvas.region = toQRect(plan.crop);
    canvas.size = QSize(int(plan.side), int(plan.side));
    canvas.origin = origin;
    canvas.fill = [borderColor](const QByteArray &profile) { return borderColorIn(profile, borderColor); };
    if (!QRect(QPoint(), canvas.size).contains(QRect(canvas.origin, canvas.region.size())))
        return std::nullopt;
    return canvas;
}

std::optional<ExportPicture> squareCanvas(const QImage &photo, const SquareCompositionPlan &plan,
                                          const SquareBorderColor &borderColor)
{
    std::optional<ExportPicture> canvas = squarePicture(plan, borderColor);
    if (!canvas || photo.format() != QImage::Format_RGB32 || !photo.rect().contains(canvas->region))
        return std::nullopt;
    return canvas;
}

SquareImage generateSquareImage(const QImage &photo, const ViewportPlacement &placement,
                                SquareBorderDirection direction, const SquareBorderColor &borderColor,
                                const QByteArray &iccProfile)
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
    const QColor band = borderColorIn(photoIccProfile(photo, iccProfile), borderColor);
    canvas.fill(band);
    drawAtFractionalOrigin(canvas, *crop, result.plan.drawOrigin, band);
    result.image = canvas;
    return result;
}

} // namespace vistrel
