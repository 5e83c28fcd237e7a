#include "media/shotcard/ShotCardRenderer.h"

#include "core/shotcard/ShotCardBlockPlacement.h"
#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/BundledFonts.h"
#include "media/PixelBuffer.h"
#include "media/colour/ColorInSpace.h"
#include "media/shotcard/BrandLogoImage.h"

#include <QColorSpace>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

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

namespace {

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
    const LogoAppearance appearance = bright ? LogoAppearance::light : LogoAppearance::dark;
    const QString handle = toQString(layout.handle);
    const Rect content = geometry.contentRect(!handle.isEmpty());
    const bool cameraOnLeft = configuration.cameraInfoAlignment == ShotCardEdge::leading;

    Block exposure;
    if (!layout.settingsLine.empty())
        exposure.lines.push_back({toQString(layout.settingsLine), BlockLineStyle::exif});
    drawBlock(painter, device, geometry, content, cameraOnLeft ? ShotCardBlockSide::right : ShotCardBlockSide::left,
              exposure, ink, appearance);

    Block camera;
    if (!layout.cameraName.empty())
        camera.lines.push_back({toQString(layout.cameraName), BlockLineStyle::cameraName});
    camera.logo = layout.brand;
    drawBlock(painter, device, geometry, content, cameraOnLeft ? ShotCardBlockSide::left : ShotCardBlockSide::right,
              camera, ink, appearance);

    if (!handle.isEmpty()) {
        QColor color = ink;
        color.setAlphaF(0.55f);
        const TextStyle style{interFont(device, geometry.handleTextSize, QFont::Normal), color};
        const QFontMetricsF metrics(style.font, &device);
        const Rect rect = placeShotCardHandle(geometry, {metrics.horizontalAdvance(handle), metrics.height()});
        drawClippedText(painter, toQRect(rect), handle, style);
    }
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
    const QRectF backgroundArea = photoCoversItsRect && geometry->pad == 0 ? stripRect : QRectF(canvas.rect());
    painter.fillRect(backgroundArea, colors.underlay);
    painter.fillRect(backgroundArea, colors.background);
    if (photoCoversItsRect)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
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
    const int top = int(std::floor(geometry->stripRect.y));
    // Its pages come in huge pages, as the decoders' buffers do: a 48 MP photo's strip is 30 MB.
    QImage strip =
        allocatePixelBuffer(int(geometry->canvas.width), int(geometry->canvas.height) - top, QImage::Format_RGB32);
    if (strip.isNull())
        return std::nullopt;
    if (!iccProfile.isEmpty()) {
        if (const QColorSpace space = QColorSpace::fromIccProfile(iccProfile); space.isValid())
            strip.setColorSpace(space);
    }
    QPainter painter(&strip);
    painter.translate(0, -top);
    drawStrip(painter, strip, iccProfile, *geometry, makeShotCardLayout(metadata, configuration), configuration);
    painter.end();
    return strip;
}

} // namespace vistrel::ShotCardRenderer
