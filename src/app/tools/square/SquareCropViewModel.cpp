/*
 * Keeps the settings of the square crop (window ratio, band direction, border colour) in step with
 * their stored values and hands them to a background export. The typed setters are the meeting
 * point: the raw-text and QColor setters convert their input and end in them, and they update the
 * member, store the value and then signal a change. Attaching services swaps the storage and
 * reloads from it, so values set earlier give way to the stored ones. An export works on copies of
 * the settings taken when it starts, so later edits do not reach it.
 */
#include "app/tools/square/SquareCropViewModel.h"

#include "media/TextConversion.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <utility>

namespace vistrel {

namespace {

QColor displayColor(const SquareBorderColor &color)
{
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

SquareBorderColor components(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

} // namespace

// The swatches are filled once before any services arrive, from the storage built on nullptr, so
// the list is not empty while the model waits for its preferences.
SquareCropViewModel::SquareCropViewModel(AppServices *services, QThreadPool *exportPool, QObject *parent)
    : ToolViewModel(Tool::square, exportPool, parent)
{
    refreshQuickBorderColors();
    setServices(services);
}

void SquareCropViewModel::servicesAttached(const AppEnvironment &environment)
{
    m_storage = SquareCropDefaultsStorage(environment.preferences.suite);
    const SquareAspectRatio storedRatio = m_storage.aspectRatio.value();
    const SquareBorderDirection storedDirection = m_storage.borderDirection.value();
    const SquareBorderColor storedColor = m_storage.borderColor.value();
    // std::exchange returns the old value, so each line assigns and compares in one step. All
    // three members are replaced before the first signal, so a slot that reads the canvas ratio on
    // aspectRatioChanged does not see a new ratio paired with an old direction.
    const bool ratioChanged = std::exchange(m_aspectRatio, storedRatio) != storedRatio;
    const bool directionChanged = std::exchange(m_borderDirection, storedDirection) != storedDirection;
    m_borderColor = storedColor;
    if (ratioChanged)
        emit aspectRatioChanged();
    if (directionChanged)
        emit borderDirectionChanged();
    // The canvas ratio depends on both settings, so it is announced once even when both changed.
    if (ratioChanged || directionChanged)
        emit canvasAspectRatioChanged();
    emit borderColorChanged();
    refreshQuickBorderColors();
}

// The value goes to the storage even when it equals the current one; only the signals depend on a
// change. The canvas ratio is derived from this setting, so its signal has to accompany
// aspectRatioChanged or bindings to it would go stale.
void SquareCropViewModel::setAspectRatio(SquareAspectRatio aspectRatio)
{
    const bool changed = aspectRatio != m_aspectRatio;
    m_aspectRatio = aspectRatio;
    m_storage.aspectRatio.set(aspectRatio);
    if (changed) {
        emit aspectRatioChanged();
        emit canvasAspectRatioChanged();
    }
}

QString SquareCropViewModel::aspectRatioRawValue() const { return toQString(rawValue(m_aspectRatio)); }

void SquareCropViewModel::setAspectRatioRawValue(const QString &raw)
{
    // Text that names no ratio is ignored: nothing is stored and no signal is sent.
    if (const auto aspectRatio = enumFromRawValue<SquareAspectRatio>(raw.toStdString()))
        setAspectRatio(*aspectRatio);
}

QString SquareCropViewModel::aspectRatioLabel() const { return toQString(label(m_aspectRatio)); }

QList<OptionListModel::Option> SquareCropViewModel::aspectRatioOptionList()
{
    return enumOptions<SquareAspectRatio>([](SquareAspectRatio aspectRatio) { return label(aspectRatio); });
}

void SquareCropViewModel::setBorderDirection(SquareBorderDirection direction)
{
    const bool changed = direction != m_borderDirection;
    m_borderDirection = direction;
    m_storage.borderDirection.set(direction);
    if (changed) {
        emit borderDirectionChanged();
        emit canvasAspectRatioChanged();
    }
}

QString SquareCropViewModel::borderDirectionRawValue() const { return toQString(rawValue(m_borderDirection)); }

void SquareCropViewModel::setBorderDirectionRawValue(const QString &raw)
{
    if (const auto direction = enumFromRawValue<SquareBorderDirection>(raw.toStdString()))
        setBorderDirection(*direction);
}

QString SquareCropViewModel::borderDirectionSymbol() const { return toQString(symbolName(m_borderDirection)); }

QList<OptionListModel::Option> SquareCropViewModel::borderDirectionOptionList()
{
    // The buttons' order: horizontal ("rectangle.split.1x2") first, then vertical.
    QList<OptionListModel::Option> options;
    for (const auto direction : {SquareBorderDirection::horizontal, SquareBorderDirection::vertical}) {
        options.append({detail::optionText(rawValue(direction)),
                        direction == SquareBorderDirection::vertical ? tr("Vertical") : tr("Horizontal"),
                        detail::optionText(symbolName(direction))});
    }
    return options;
}

void SquareCropViewModel::setBorderColor(const SquareBorderColor &color)
{
    // The comparison is exact, while QColor keeps 16 bits per channel. A stored red of 0.5 becomes
    // 32768 / 65535, about 0.500008, on its way through QColor, so writing borderColorValue() back
    // can count as a change the first time.
    const bool changed = !(color.red == m_borderColor.red && color.green == m_borderColor.green &&
                           color.blue == m_borderColor.blue && color.alpha == m_borderColor.alpha);
    m_borderColor = color;
    m_storage.borderColor.set(color);
    if (changed)
        emit borderColorChanged();
}

QColor SquareCropViewModel::borderColorValue() const { return displayColor(m_borderColor); }

void SquareCropViewModel::setBorderColorValue(const QColor &color) { setBorderColor(components(color)); }

void SquareCropViewModel::pickCustomBorderColor(const QColor &color)
{
    // Converted once, so that the border colour and the recent entry hold the same numbers.
    const SquareBorderColor picked = components(color);
    setBorderColor(picked);
    m_storage.addRecentBorderColor(picked.red, picked.green, picked.blue, picked.alpha);
    // Has to follow addRecentBorderColor, because the swatches are rebuilt from the stored recent
    // colours.
    refreshQuickBorderColors();
}

// Keeps the order of m_quickBorderColors: recentBorderColorValues() drops the first two entries,
// counting on them to be white and black.
QList<QColor> SquareCropViewModel::quickBorderColorValues() const
{
    QList<QColor> colors;
    for (const auto &color : m_quickBorderColors)
        colors.append(displayColor(color));
    return colors;
}

void SquareCropViewModel::refreshQuickBorderColors()
{
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free function.
    m_quickBorderColors = vistrel::quickBorderColors(m_storage.recentBorderColors.value());
    emit quickBorderColorsChanged();
}

std::string SquareCropViewModel::optionsText() const
{
    return "aspectRatio=" + std::string(label(m_aspectRatio)) +
           ", direction=" + std::string(rawValue(m_borderDirection));
}

void SquareCropViewModel::runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement)
{
    m_export.logEvent(action, {{AppParameterKey::square_aspect_ratio, std::string(label(m_aspectRatio))},
                               {AppParameterKey::square_border_direction, std::string(rawValue(m_borderDirection))}});
    // The first lambda does the picture work and captures everything it needs by value, so it does
    // not read members that the screen may change meanwhile. A new member needed in there should
    // be captured the same way.
    m_export.run(
        [photo, placement, direction = m_borderDirection, color = m_borderColor, write = m_export.fileWriter(action),
         iccProfile = m_export.iccProfile(), report = m_export.failureReport()]() -> std::optional<QList<QUrl>> {
            // Encoded straight from the photo's rows when the band is on whole pixels: the square
            // is never drawn whole.
            const SquareCompositionPlan plan = planSquareComposition(photoSize(photo), placement, direction);
            // When a canvas comes back, the files are written from the photo itself and the steps
            // below are skipped; an empty result means that the square has to be drawn first.
            if (const auto canvas = squareCanvas(photo, plan, color))
                return ToolExport::writePictures(write, photo, {{*canvas}});
            const SquareImage square = generateSquareImage(photo, placement, direction, color, iccProfile);
            // A failure is reported on its own, apart from the image check: only a missing image
            // ends the export without files.
            if (const auto &failure = square.plan.failure)
                report(*failure);
            if (!square.image)
                return std::nullopt;
            // Drawn whole: the photo's gain map lies where the crop is drawn, at the photo's scale.
            const QRectF area(square.plan.drawOrigin.x - square.plan.crop.x,
                              square.plan.drawOrigin.y - square.plan.crop.y, photo.width(), photo.height());
            // For example, a photo 4000 wide, cropped from x = 500 to a width of 3000 and drawn at
            // x = 0, gives an area from -500 to 3500, while shown covers 0 to 3000.
            const QRectF shown(square.plan.drawOrigin.x, square.plan.drawOrigin.y, square.plan.crop.width,
                               square.plan.crop.height);
            return ToolExport::writePictures(write.drawn(area, shown), *square.image,
                                             ExportPlan::whole(square.image->size()));
        },
        [this, action, options = optionsText()](const std::optional<QList<QUrl>> &files) {
            // The options text was built when the export started, so it describes the exported
            // picture even if the settings have changed since.
            m_export.deliver(action, files, options, options);
        });
}

double SquareCropViewModel::windowAspect(const QString &aspectRatioRawValue, const QString &directionRawValue) const
{
    // Each text falls back separately: a known ratio with an unknown direction is combined with
    // the current direction.
    const auto ratio = enumFromRawValue<SquareAspectRatio>(aspectRatioRawValue.toStdString());
    const auto direction = enumFromRawValue<SquareBorderDirection>(directionRawValue.toStdString());
    return canvasAspectRatio(ratio.value_or(m_aspectRatio), direction.value_or(m_borderDirection));
}

} // namespace vistrel
