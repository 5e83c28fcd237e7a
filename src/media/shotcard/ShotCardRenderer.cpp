#include "media/shotcard/ShotCardRenderer.h"

#include "core/shotcard/ShotCardBlockPlacement.h"
#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/BundledFonts.h"
#include "media/ColorInSpace.h"
#include "media/shotcard/BrandLogoImage.h"

#include <QColorSpace>
#include <QFontMetricsF>
#include <QPainter>

namespace vistrel::ShotCardRenderer {

namespace {

QRectF toQRect(const Rect &rect) { return {rect.x, rect.y, rect.width, rect.height}; }

QString toQString(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Our "system font": the bundled Inter, sized in pixels of the canvas.
QFont interFont(const QPaintDevice &device, double pixelSize, QFont::Weight weight)
{
    QFont font(registerBundledFonts().inter);
    font.setPointSizeF(pixelSize * 72.0 / device.logicalDpiY());
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

struct TextStyle {
    QFont font;
    QColor color;
};

TextStyle lineStyle(const QPaintDevice &device, const ShotCardGeometry &geometry, BlockLineStyle style, QColor ink)
{
    QColor color = ink;
    if (style == BlockLineStyle::cameraName) {
        color.setAlphaF(0.9f);
        return {interFont(device, geometry.textSize, QFont::DemiBold), color};
    }
    return {interFont(device, geometry.textSize, QFont::Medium), color};
}

void drawClippedText(QPainter &painter, const QRectF &rect, const QString &text, const TextStyle &style)
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(style.font);
    painter.setPen(style.color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter.restore();
}

struct Block {
    std::vector<BlockLine> lines;
    std::optional<CameraBrand> logo;
};

void drawBlock(QPainter &painter, const QImage &canvas, const ShotCardGeometry &geometry, const Rect &content,
               ShotCardBlockSide side, const Block &block, QColor ink, LogoAppearance appearance)
{
    if (block.lines.empty())
        return;
    std::vector<TextStyle> styles;
    std::vector<Size> sizes;
    for (const BlockLine &line : block.lines) {
        styles.push_back(lineStyle(canvas, geometry, line.style, ink));
        const QFontMetricsF metrics(styles.back().font, &canvas);
        sizes.push_back({metrics.horizontalAdvance(line.text), metrics.height()});
    }
    std::optional<Size> logoSize;
    if (block.logo) {
        const QSizeF natural = brandLogoNaturalSize(*block.logo, appearance);
        if (natural.width() > 0 && natural.height() > 0)
            logoSize = Size{natural.width(), natural.height()};
    }

    const ShotCardBlockPlacement placement = placeShotCardBlock(geometry, content, side, sizes, logoSize);
    for (std::size_t i = 0; i < block.lines.size(); ++i)
        drawClippedText(painter, toQRect(placement.lineRects[i]), block.lines[i].text, styles[i]);
    if (placement.logoRect)
        drawBrandLogo(painter, *block.logo, appearance, toQRect(*placement.logoRect));
    if (placement.divider) {
        painter.save();
        QColor color = ink;
        color.setAlphaF(0.18f);
        painter.setPen(QPen(color, placement.divider->width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(placement.divider->x, placement.divider->top),
                         QPointF(placement.divider->x, placement.divider->bottom));
        painter.restore();
    }
}

} // namespace

std::optional<QImage> renderShotCardImage(const QImage &photo, const ShotCardMetadata &metadata,
                                          const ShotCardConfiguration &configuration)
{
    const auto geometry = makeShotCardGeometry({double(photo.width()), double(photo.height())}, configuration.padding);
    if (!geometry || photo.isNull())
        return std::nullopt;
    const ShotCardLayout layout = makeShotCardLayout(metadata, configuration);

    QImage canvas(int(geometry->canvas.width), int(geometry->canvas.height), QImage::Format_RGB32);
    if (canvas.isNull())
        return std::nullopt; // the allocation failed
    canvas.setColorSpace(photo.colorSpace());

    // The colours are chosen in sRGB and drawn in the photo's colour space, which the file keeps.
    const ShotCardColor &bg = configuration.background;
    const QColor background = srgbColorIn(
        canvas.colorSpace(), QColor::fromRgbF(float(bg.red), float(bg.green), float(bg.blue), float(bg.alpha)));
    const QColor underlay = srgbColorIn(canvas.colorSpace(), Qt::white);
    const QRectF photoRect = toQRect(geometry->photoRect);
    const QRectF stripRect = toQRect(geometry->stripRect);
    const bool photoCoversItsRect = !photo.hasAlphaChannel();

    // The canvas is opaque: a translucent background shows over white. Only what the photo does
    // not cover is filled, which matters at 48 megapixels.
    QPainter painter(&canvas);
    const QRectF backgroundArea = photoCoversItsRect && geometry->pad == 0 ? stripRect : QRectF(canvas.rect());
    painter.fillRect(backgroundArea, underlay);
    painter.fillRect(backgroundArea, background);
    if (photoCoversItsRect)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (photoRect.size() == QSizeF(photo.size())) {
        painter.drawImage(photoRect.topLeft(), photo);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(photoRect, photo);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(stripRect, underlay);
    painter.fillRect(stripRect, background);
    if (layout.isEmpty())
        return canvas;

    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(stripRect); // nothing of the strip's content reaches the photo
    const bool bright = isBrightBackground(bg);
    const QColor ink = srgbColorIn(canvas.colorSpace(), bright ? QColor(Qt::black) : QColor(Qt::white));
    const LogoAppearance appearance = bright ? LogoAppearance::light : LogoAppearance::dark;
    const QString handle = toQString(layout.handle);
    const Rect content = geometry->contentRect(!handle.isEmpty());
    const bool cameraOnLeft = configuration.cameraInfoAlignment == ShotCardEdge::leading;

    Block exposure;
    if (!layout.settingsLine.empty())
        exposure.lines.push_back({toQString(layout.settingsLine), BlockLineStyle::exif});
    drawBlock(painter, canvas, *geometry, content, cameraOnLeft ? ShotCardBlockSide::right : ShotCardBlockSide::left,
              exposure, ink, appearance);

    Block camera;
    if (!layout.cameraName.empty())
        camera.lines.push_back({toQString(layout.cameraName), BlockLineStyle::cameraName});
    camera.logo = layout.brand;
    drawBlock(painter, canvas, *geometry, content, cameraOnLeft ? ShotCardBlockSide::left : ShotCardBlockSide::right,
              camera, ink, appearance);

    if (!handle.isEmpty()) {
        QColor color = ink;
        color.setAlphaF(0.55f);
        const TextStyle style{interFont(canvas, geometry->handleTextSize, QFont::Normal), color};
        const QFontMetricsF metrics(style.font, &canvas);
        const Rect rect = placeShotCardHandle(*geometry, {metrics.horizontalAdvance(handle), metrics.height()});
        drawClippedText(painter, toQRect(rect), handle, style);
    }
    painter.end();
    return canvas;
}

} // namespace vistrel::ShotCardRenderer
