#include "app/tools/shotcard/ShotCardPreview.h"

#include "core/shotcard/ShotCardBlockPlacement.h"
#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/BundledFonts.h"
#include "media/shotcard/BrandLogoImage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace vistrel {

namespace {

QRectF toQRect(const Rect &rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// One line as drawn: the export draws a single line, a line break showing as a space.
QString singleLine(const std::string &text)
{
    QString line = QString::fromUtf8(text.data(), qsizetype(text.size()));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QChar::LineSeparator, QLatin1Char(' '));
    line.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return line;
}

Size measured(const QString &text, double pointSize, QFont::Weight weight)
{
    QFont font(registerBundledFonts().inter);
    font.setPointSizeF(std::max(pointSize, 0.01));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// The wordmark's natural size, read once per brand and variant.
std::optional<Size> logoSize(CameraBrand brand, LogoAppearance appearance)
{
    static QHash<QString, QSizeF> sizes;
    const QString path = brandLogoResourcePath(brand, appearance);
    auto it = sizes.find(path);
    if (it == sizes.end())
        it = sizes.insert(path, brandLogoNaturalSize(brand, appearance));
    if (!(it->width() > 0 && it->height() > 0))
        return std::nullopt;
    return Size{it->width(), it->height()};
}

} // namespace

double pointSizeForPixels(double pixels, double dpi)
{
    const double points = dpi > 0 ? pixels * 72.0 / dpi : pixels;
    return std::max(std::round(points * 2) / 2, 0.5);
}

ShotCardPreview layoutShotCardPreview(double width, QSizeF photo, const ShotCardMetadata &metadata,
                                      const ShotCardConfiguration &configuration, double dpi)
{
    ShotCardPreview preview;
    const ShotCardColor &bg = configuration.background;
    preview.background = QColor::fromRgbF(float(bg.red), float(bg.green), float(bg.blue), float(bg.alpha));
    preview.brightBackground = isBrightBackground(bg);
    preview.ink = preview.brightBackground ? QColor(Qt::black) : QColor(Qt::white);
    if (!(photo.width() >= 1) || !(photo.height() > 0))
        return preview;
    const double ratio = std::max(photo.height() / photo.width(), 0.1);
    const auto geometry = makeShotCardGeometry({width, width * ratio}, configuration.padding);
    if (!geometry)
        return preview;

    preview.height = geometry->canvas.height;
    preview.photoRect = toQRect(geometry->photoRect);
    preview.stripRect = toQRect(geometry->stripRect);
    preview.textPointSize = pointSizeForPixels(geometry->textSize, dpi);
    preview.handlePointSize = pointSizeForPixels(geometry->handleTextSize, dpi);

    const ShotCardLayout layout = makeShotCardLayout(metadata, configuration);
    if (layout.isEmpty())
        return preview;
    const QString handle = singleLine(layout.handle);
    const Rect content = geometry->contentRect(!handle.isEmpty());
    const bool cameraOnLeft = configuration.cameraInfoAlignment == ShotCardEdge::leading;
    const LogoAppearance appearance = preview.brightBackground ? LogoAppearance::light : LogoAppearance::dark;

    // The exposure block: one line against the side away from the camera block.
    if (!layout.settingsLine.empty()) {
        preview.settingsLine.text = singleLine(layout.settingsLine);
        preview.settingsLine.pointSize = preview.textPointSize;
        const Size size = measured(preview.settingsLine.text, preview.textPointSize, QFont::Medium);
        preview.settingsLine.naturalWidth = size.width;
        const auto placement = placeShotCardBlock(
            *geometry, content, cameraOnLeft ? ShotCardBlockSide::right : ShotCardBlockSide::left, {size}, {});
        preview.settingsLine.rect = toQRect(placement.lineRects.front());
        preview.settingsLine.alignRight = cameraOnLeft;
    }

    // The camera block: the wordmark outermost, then the divider and the name. Without a name the
    // export draws nothing of the block, the wordmark included.
    if (!layout.cameraName.empty()) {
        preview.cameraName.text = singleLine(layout.cameraName);
        preview.cameraName.pointSize = preview.textPointSize;
        const Size size = measured(preview.cameraName.text, preview.textPointSize, QFont::DemiBold);
        preview.cameraName.naturalWidth = size.width;
        const std::optional<Size> logo = layout.brand ? logoSize(*layout.brand, appearance) : std::nullopt;
        const auto placement = placeShotCardBlock(
            *geometry, content, cameraOnLeft ? ShotCardBlockSide::left : ShotCardBlockSide::right, {size}, logo);
        preview.cameraName.rect = toQRect(placement.lineRects.front());
        preview.cameraName.alignRight = !cameraOnLeft;
        if (placement.logoRect) {
            preview.logoSource = QStringLiteral("qrc") + brandLogoResourcePath(*layout.brand, appearance);
            preview.logoRect = toQRect(*placement.logoRect);
        }
        if (placement.divider) {
            const ShotCardDivider &d = *placement.divider;
            preview.dividerRect = QRectF(d.x - d.width / 2, d.top, d.width, d.bottom - d.top);
        }
    }

    // Two long lines would run into each other (the export lets them overlap and clips them at the
    // strip's edges); on screen each keeps to its own side and shrinks or elides there.
    ShotCardPreviewLine *left = cameraOnLeft ? &preview.cameraName : &preview.settingsLine;
    ShotCardPreviewLine *right = cameraOnLeft ? &preview.settingsLine : &preview.cameraName;
    if (!left->text.isEmpty() && !right->text.isEmpty() && left->rect.right() > right->rect.left()) {
        const double middle = content.x + content.width / 2;
        const double gap = width * 0.02; // half the spacing of the strip's row
        left->rect.setRight(std::max(left->rect.left(), std::min(left->rect.right(), middle - gap)));
        right->rect.setLeft(std::min(right->rect.right(), std::max(right->rect.left(), middle + gap)));
    }

    if (!handle.isEmpty()) {
        preview.handle.text = handle;
        preview.handle.pointSize = preview.handlePointSize;
        const Size size = measured(handle, preview.handlePointSize, QFont::Normal);
        preview.handle.naturalWidth = size.width;
        const Rect rect = placeShotCardHandle(*geometry, size);
        // The export clips a handle wider than the strip; on screen it shrinks or elides within the
        // inset strip.
        const Rect inset = geometry->insetRect();
        const double left = std::max(rect.x, inset.x);
        preview.handle.rect =
            QRectF(left, rect.y, std::min(rect.x + rect.width, inset.x + inset.width) - left, rect.height);
    }

    // Half points down, as text items round them, so that a shrunk line does fit.
    for (ShotCardPreviewLine *line : {&preview.cameraName, &preview.settingsLine, &preview.handle}) {
        if (line->naturalWidth > line->rect.width() && line->naturalWidth > 0) {
            const double fitted = line->pointSize * std::max(0.6, line->rect.width() / line->naturalWidth);
            line->pointSize = std::max(std::floor(fitted * 2) / 2, 0.5);
        }
    }
    return preview;
}

} // namespace vistrel
