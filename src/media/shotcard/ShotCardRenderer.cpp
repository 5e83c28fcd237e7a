#include "media/shotcard/ShotCardRenderer.h"

#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/PixelBuffer.h"
#include "media/colour/ColorInSpace.h"
#include "media/shotcard/BrandLogoImage.h"
#include "media/shotcard/ShotCardStripLayout.h"

#include <QColorSpace>
#include <QPainter>

#include <cmath>

namespace vistrel::ShotCardRenderer {

namespace {

QRectF toQRect(const Rect &rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// A fitted line, centred in its rectangle's height; nothing of it leaves the rectangle.
void drawLine(QPainter &painter, const QPaintDevice &device, const ShotCardStripLine &line, QColor ink, double opacity)
{
    if (line.text.isEmpty())
        return;
    ink.setAlphaF(float(opacity));
    const QRectF rect = toQRect(line.rect);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(shotCardStripFont(line.pixelSize, line.weight, device));
    painter.setPen(ink);
    painter.drawText(rect, (line.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                     line.text);
    painter.restore();
}

struct Colors {
    QColor background;
    QColor underlay;
};

// The colours are chosen in sRGB and drawn in the photo's colour space (given by its ICC profile,
// possibly one only Little CMS reads), which the file keeps.
Colors colorsIn(const QByteArray &iccProfile, const ShotCardColor &bg)
{
    return {srgbColorIn(iccProfile, QColor::fromRgbF(float(bg.red), float(bg.green), float(bg.blue), float(bg.alpha))),
            srgbColorIn(iccProfile, Qt::white)};
}

// The strip: its background (a translucent one over white) and the blocks of text, nothing of
// which reaches the photo. `device` is the canvas or the strip's own image, `iccProfile` the photo's.
void drawStrip(QPainter &painter, const QImage &device, const QByteArray &iccProfile, const ShotCardGeometry &geometry,
               const ShotCardLayout &layout, const ShotCardConfiguration &configuration)
{
    const Colors colors = colorsIn(iccProfile, configuration.background);
    const QRectF stripRect = toQRect(geometry.stripRect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(stripRect, colors.underlay);
    painter.fillRect(stripRect, colors.background);
    // Text under a pixel high shows nothing, and Qt matches a font of no pixel size against every
    // family installed for each glyph: seconds for the strip of a photo 16 pixels wide.
    if (layout.isEmpty() || geometry.textSize < 1)
        return;

    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(stripRect); // nothing of the strip's content reaches the photo
    const bool bright = isBrightBackground(configuration.background);
    const QColor ink = srgbColorIn(iccProfile, bright ? QColor(Qt::black) : QColor(Qt::white));
    const ShotCardStripContent content = layoutShotCardStrip(geometry, layout, configuration, device);

    drawLine(painter, device, content.settingsLine, ink, 1);
    drawLine(painter, device, content.cameraName, ink, 0.9);
    if (content.brand && content.logoRect)
        drawBrandLogo(painter, *content.brand, content.appearance, toQRect(*content.logoRect));
    if (content.divider) {
        painter.save();
        QColor color = ink;
        color.setAlphaF(0.18f);
        painter.setPen(QPen(color, content.divider->width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(content.divider->x, content.divider->top),
                         QPointF(content.divider->x, content.divider->bottom));
        painter.restore();
    }
    drawLine(painter, device, content.handle, ink, 0.55);
}

} // namespace

std::optional<QImage> renderShotCardImage(const QImage &photo, const ShotCardMetadata &metadata,
                                          const ShotCardConfiguration &configuration, const QByteArray &iccProfile)
{
    const auto geometry = makeShotCardGeometry({double(photo.width()), double(photo.height())}, configuration.padding);
    if (!geometry || photo.isNull())
        return std::nullopt;

    QImage canvas(int(geometry->canvas.width), int(geometry->canvas.height), QImage::Format_RGB32);
    if (canvas.isNull())
        return std::nullopt; // the allocation failed
    canvas.setColorSpace(photo.colorSpace());
    const QByteArray profile = photoIccProfile(photo, iccProfile);

    const Colors colors = colorsIn(profile, configuration.background);
    const QRectF photoRect = toQRect(geometry->photoRect);
    const QRectF stripRect = toQRect(geometry->stripRect);
    const bool photoCoversItsRect = !photo.hasAlphaChannel();

    // The canvas is opaque: a translucent background shows over white. Only what the photo does
    // not cover is filled, which matters at 48 megapixels.
    QPainter painter(&canvas);
    // With no padding and an opaque photo, the strip is all that stays uncovered. Padding shows
    // around the photo and transparent pixels show through it, so either one needs the whole
    // canvas filled.
    const QRectF backgroundArea = photoCoversItsRect && geometry->pad == 0 ? stripRect : QRectF(canvas.rect());
    painter.fillRect(backgroundArea, colors.underlay);
    painter.fillRect(backgroundArea, colors.background);
    // Source mode copies the pixels without blending, which gives the same picture for an opaque
    // photo. One with alpha must stay in SourceOver to show the background beneath.
    if (photoCoversItsRect)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    // At equal size the pixels are drawn one to one, without resampling; smooth scaling is kept
    // for a photoRect of another size.
    if (photoRect.size() == QSizeF(photo.size())) {
        painter.drawImage(photoRect.topLeft(), photo);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(photoRect, photo);
    }
    drawStrip(painter, canvas, profile, *geometry, makeShotCardLayout(metadata, configuration), configuration);
    painter.end();
    return canvas;
}

std::optional<QImage> renderShotCardStrip(QSize photo, const QByteArray &iccProfile, const ShotCardMetadata &metadata,
                                          const ShotCardConfiguration &configuration)
{
    const auto geometry = makeShotCardGeometry({double(photo.width()), double(photo.height())}, configuration.padding);
    if (!geometry)
        return std::nullopt;
    // Rounding down keeps the row the strip covers in part: a strip starting at 3000.4 on a canvas
    // 3500 high gives top 3000 and an image of 500 rows.
    const int top = int(std::floor(geometry->stripRect.y));
    // Its pages come in huge pages, as the decoders' buffers do: a 48 MP photo's strip is 30 MB.
    QImage strip =
        allocatePixelBuffer(int(geometry->canvas.width), int(geometry->canvas.height) - top, QImage::Format_RGB32);
    if (strip.isNull())
        return std::nullopt;
    if (!iccProfile.isEmpty()) {
        // A profile Qt cannot turn into a valid colour space leaves the image untagged, while
        // drawStrip still gets the raw profile for its colours.
        if (const QColorSpace space = QColorSpace::fromIccProfile(iccProfile); space.isValid())
            strip.setColorSpace(space);
    }
    QPainter painter(&strip);
    // Shifts canvas coordinates so that row top lands on row 0, which lets drawStrip use the
    // geometry unchanged, its clip included.
    painter.translate(0, -top);
    drawStrip(painter, strip, iccProfile, *geometry, makeShotCardLayout(metadata, configuration), configuration);
    painter.end();
    return strip;
}

} // namespace vistrel::ShotCardRenderer
