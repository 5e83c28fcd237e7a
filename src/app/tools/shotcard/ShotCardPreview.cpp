#include "app/tools/shotcard/ShotCardPreview.h"

#include "core/shotcard/ShotCardColor.h"
#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/shotcard/BrandLogoImage.h"
#include "media/shotcard/ShotCardStripLayout.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace vistrel {

namespace {

QRectF toQRect(const Rect &rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The file's content scaled to the card: `k` card pixels to one of the file's, strip top on strip top.
struct ToCard {
    double k;
    double fileStripTop;
    double cardStripTop;
    QRectF operator()(const Rect &rect) const
    {
        return {rect.x * k, cardStripTop + (rect.y - fileStripTop) * k, rect.width * k, rect.height * k};
    }
};

// A line of the file's strip as the card draws it. The size goes down to a half point (text items
// round their point sizes to half points), so that the text fits where the file's fits.
ShotCardPreviewLine cardLine(const ShotCardStripLine &line, const ToCard &toCard, double dpi)
{
    ShotCardPreviewLine shown;
    if (line.text.isEmpty())
        return shown;
    shown.text = line.text;
    shown.rect = toCard(line.rect);
    const double points = line.pixelSize * toCard.k * 72.0 / (dpi > 0 ? dpi : 72.0);
    shown.pointSize = std::max(std::floor(points * 2) / 2, 0.5);
    shown.alignRight = line.alignRight;
    return shown;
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

    // The strip's content is fitted where the file's is, in the photo's own pixels, and then scaled
    // down: the same lines shrink and are cut at the same letter on screen and in the file.
    const ShotCardLayout layout = makeShotCardLayout(metadata, configuration);
    const auto file = makeShotCardGeometry({photo.width(), photo.height()}, configuration.padding);
    if (layout.isEmpty() || !file)
        return preview;
    static const QImage measuringDevice(1, 1, QImage::Format_RGB32); // measures as the file's canvas does
    const ShotCardStripContent content = layoutShotCardStrip(*file, layout, configuration, measuringDevice);
    const ToCard toCard{width / photo.width(), file->stripRect.y, geometry->stripRect.y};

    preview.cameraName = cardLine(content.cameraName, toCard, dpi);
    preview.settingsLine = cardLine(content.settingsLine, toCard, dpi);
    preview.handle = cardLine(content.handle, toCard, dpi);
    if (content.brand && content.logoRect) {
        preview.logoSource = QStringLiteral("qrc") + brandLogoResourcePath(*content.brand, content.appearance);
        preview.logoRect = toCard(*content.logoRect);
    }
    if (content.divider) {
        const ShotCardDivider &d = *content.divider;
        // As wide as in the file, but never thinner than half a point.
        const double lineWidth = std::max(d.width * toCard.k, 0.5);
        const QRectF line = toCard({d.x, d.top, 0, d.bottom - d.top});
        preview.dividerRect = QRectF(line.x() - lineWidth / 2, line.y(), lineWidth, line.height());
    }
    return preview;
}

} // namespace vistrel
