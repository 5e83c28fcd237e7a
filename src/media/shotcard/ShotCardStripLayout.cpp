#include "media/shotcard/ShotCardStripLayout.h"

#include "core/shotcard/BrandLogoSize.h"
#include "core/shotcard/ShotCardColor.h"
#include "media/BundledFonts.h"
#include "media/TextConversion.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>

#include <algorithm>

namespace vistrel {

namespace {

// One line as drawn: a line break shows as a space.
QString singleLine(const std::string &text)
{
    QString line = toQString(text);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QChar::LineSeparator, QLatin1Char(' '));
    line.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return line;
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

// A line's text at its size: its width there, and its height at the block's size.
struct Fitted {
    QString text;
    double pixelSize = 0;
    double width = 0;
    double height = 0;
};

Fitted fit(const QString &text, double pixelSize, QFont::Weight weight, double room, const QPaintDevice &device)
{
    const QFontMetricsF natural(shotCardStripFont(pixelSize, weight, device), &device);
    Fitted line{text, pixelSize, natural.horizontalAdvance(text), natural.height()};
    if (line.width <= room)
        return line;
    // Text does not grow quite in proportion to its size: a size that should fit may come out a
    // little wide, and is brought down again, never below the smallest.
    const double smallest = pixelSize * shotCardMinimumTextScale;
    for (int tries = 0; tries < 4 && line.width > room && line.pixelSize > smallest; ++tries) {
        line.pixelSize = std::max(smallest, line.pixelSize * room / line.width * (tries == 0 ? 1 : 0.998));
        line.width = QFontMetricsF(shotCardStripFont(line.pixelSize, weight, device), &device).horizontalAdvance(text);
    }
    if (line.width > room) {
        const QFontMetricsF smaller(shotCardStripFont(line.pixelSize, weight, device), &device);
        line.text = smaller.elidedText(text, Qt::ElideRight, std::max(room, 0.0));
        line.width = smaller.horizontalAdvance(line.text);
    }
    return line;
}

} // namespace

QFont shotCardStripFont(double pixelSize, QFont::Weight weight, const QPaintDevice &device)
{
    QFont font(registerBundledFonts().inter);
    font.setPointSizeF(std::max(pixelSize, 0.01) * 72.0 / device.logicalDpiY());
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

ShotCardStripContent layoutShotCardStrip(const ShotCardGeometry &geometry, const ShotCardLayout &layout,
                                         const ShotCardConfiguration &configuration, const QPaintDevice &device)
{
    ShotCardStripContent content;
    content.appearance = isBrightBackground(configuration.background) ? LogoAppearance::light : LogoAppearance::dark;
    if (layout.isEmpty())
        return content;

    const QString handle = singleLine(layout.handle);
    const Rect room = geometry.contentRect(!handle.isEmpty());
    const bool cameraOnLeft = configuration.cameraInfoAlignment == ShotCardEdge::leading;
    const QString settings = singleLine(layout.settingsLine);
    const QString camera = singleLine(layout.cameraName);

    // The blocks' natural widths: the exposure line; the camera name after its logo and gap.
    const auto measure = [&](const QString &text, QFont::Weight weight) {
        return QFontMetricsF(shotCardStripFont(geometry.textSize, weight, device), &device).horizontalAdvance(text);
    };
    const std::optional<Size> logo =
        layout.brand && !camera.isEmpty() ? logoSize(*layout.brand, content.appearance) : std::nullopt;
    const double logoAdvance = logo ? geometry.logoGap + brandLogoSize(*logo, geometry.logoBox).width : 0;
    const double settingsWidth = settings.isEmpty() ? 0 : measure(settings, QFont::Medium);
    const double cameraWidth = camera.isEmpty() ? 0 : logoAdvance + measure(camera, QFont::DemiBold);

    // Side by side they keep the strip's row spacing apart: when both do not fit, a block shorter
    // than half keeps its width and the other takes the rest; otherwise each takes half.
    double settingsRoom = std::min(settingsWidth, room.width);
    double cameraRoom = std::min(cameraWidth, room.width);
    if (!settings.isEmpty() && !camera.isEmpty()) {
        const double spacing = geometry.stripRect.width * 0.04;
        const double shared = std::max(room.width - spacing, 0.0);
        if (settingsWidth + cameraWidth > shared) {
            const double half = shared / 2;
            settingsRoom = settingsWidth <= half ? settingsWidth : cameraWidth <= half ? shared - cameraWidth : half;
            cameraRoom = cameraWidth <= half ? cameraWidth : shared - settingsRoom;
        }
    }

    if (!settings.isEmpty()) {
        const Fitted line = fit(settings, geometry.textSize, QFont::Medium, settingsRoom, device);
        const auto placement =
            placeShotCardBlock(geometry, room, cameraOnLeft ? ShotCardBlockSide::right : ShotCardBlockSide::left,
                               {Size{line.width, line.height}}, std::nullopt);
        content.settingsLine = {line.text, placement.lineRects.front(), line.pixelSize, QFont::Medium, cameraOnLeft};
    }

    // The camera block: the wordmark outermost, then the divider and the name. Without a name the
    // block draws nothing, the wordmark included.
    if (!camera.isEmpty()) {
        const Fitted line =
            fit(camera, geometry.textSize, QFont::DemiBold, std::max(cameraRoom - logoAdvance, 0.0), device);
        const auto placement =
            placeShotCardBlock(geometry, room, cameraOnLeft ? ShotCardBlockSide::left : ShotCardBlockSide::right,
                               {Size{line.width, line.height}}, logo);
        content.cameraName = {line.text, placement.lineRects.front(), line.pixelSize, QFont::DemiBold, !cameraOnLeft};
        if (placement.logoRect) {
            content.brand = layout.brand;
            content.logoRect = placement.logoRect;
        }
        content.divider = placement.divider;
    }

    if (!handle.isEmpty()) {
        const Fitted line = fit(handle, geometry.handleTextSize, QFont::Normal, geometry.insetRect().width, device);
        content.handle = {line.text, placeShotCardHandle(geometry, {line.width, line.height}), line.pixelSize,
                          QFont::Normal, false};
    }
    return content;
}

} // namespace vistrel
