#include "app/tools/square/SquareCropViewModel.h"

#include "media/tools/ExportDiagnostics.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

namespace vistrel {

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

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

SquareCropViewModel::SquareCropViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target, QObject *parent,
                                         QThreadPool *exportPool)
    : QObject(parent)
    , m_storage(std::move(store))
    , m_export(Tool::square, std::move(target), exportPool)
    , m_aspectRatio(m_storage.aspectRatio.value())
    , m_borderDirection(m_storage.borderDirection.value())
    , m_borderColor(m_storage.borderColor.value())
    , m_quickBorderColors{SquareBorderColor::white(), SquareBorderColor::black()}
{
    connect(&m_export, &ToolExport::photoChanged, this, &SquareCropViewModel::photoChanged);
    connect(&m_export, &ToolExport::shareItemsChanged, this, &SquareCropViewModel::shareItemsChanged);
    connect(&m_export, &ToolExport::showShareSheetChanged, this, &SquareCropViewModel::showShareSheetChanged);
    connect(&m_export, &ToolExport::toastMessageChanged, this, &SquareCropViewModel::toastMessageChanged);
    connect(&m_export, &ToolExport::exportingChanged, this, &SquareCropViewModel::exportingChanged);
    connect(&m_export, &ToolExport::exportFinished, this, &SquareCropViewModel::exportFinished);
    connect(&m_export, &ToolExport::reviewRequested, this, [this](ReviewTrigger trigger) {
        emit reviewRequested(toQString(rawValue(Tool::square)), toQString(rawValue(trigger)));
    });
    refreshQuickBorderColors();
}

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
    const SquareBorderColor picked = components(color);
    setBorderColor(picked);
    m_storage.addRecentBorderColor(picked.red, picked.green, picked.blue, picked.alpha);
    refreshQuickBorderColors();
}

QList<QColor> SquareCropViewModel::quickBorderColorValues() const
{
    QList<QColor> colors;
    for (const auto &color : m_quickBorderColors)
        colors.append(displayColor(color));
    return colors;
}

void SquareCropViewModel::refreshQuickBorderColors()
{
    m_quickBorderColors = vistrel::quickBorderColors(m_storage.recentBorderColors.value());
    emit quickBorderColorsChanged();
}

std::string SquareCropViewModel::optionsText() const
{
    return "aspectRatio=" + std::string(label(m_aspectRatio)) +
           ", direction=" + std::string(rawValue(m_borderDirection));
}

void SquareCropViewModel::exportSquare(const QImage &photo, const ViewportPlacement &placement, ExportAction action)
{
    if (m_export.isExporting())
        return;
    m_export.logEvent(action, {{AppParameterKey::square_aspect_ratio, std::string(label(m_aspectRatio))},
                               {AppParameterKey::square_border_direction, std::string(rawValue(m_borderDirection))}});
    m_export.run(
        [photo, placement, direction = m_borderDirection, color = m_borderColor, write = m_export.fileWriter(action),
         iccProfile = m_export.iccProfile()]() -> std::optional<QList<QUrl>> {
            // Encoded straight from the photo's rows when the band is on whole pixels: the square
            // is never drawn whole.
            const SquareCompositionPlan plan = planSquareComposition(photoSize(photo), placement, direction);
            if (const auto canvas = squareCanvas(photo, plan, color))
                return ToolExport::writePictures(write, photo, {{*canvas}});
            const SquareImage square = generateSquareImage(photo, placement, direction, color, iccProfile);
            if (const auto &failure = square.plan.failure)
                reportExportFailure(Tool::square, *failure);
            if (!square.image)
                return std::nullopt;
            return ToolExport::writePictures(write, *square.image, ExportPlan::whole(square.image->size()));
        },
        [this, action, options = optionsText()](const std::optional<QList<QUrl>> &files) {
            m_export.deliver(action, files, options, options);
        });
}

void SquareCropViewModel::share(const QImage &photo, const ViewportPlacement &placement)
{
    exportSquare(photo, placement, ExportAction::share);
}

void SquareCropViewModel::save(const QImage &photo, const ViewportPlacement &placement)
{
    exportSquare(photo, placement, ExportAction::save);
}

void SquareCropViewModel::share(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (const auto placement = m_export.placement(viewportSize, scale, offset))
        share(m_export.photo(), *placement);
}

void SquareCropViewModel::save(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (const auto placement = m_export.placement(viewportSize, scale, offset))
        save(m_export.photo(), *placement);
}

double SquareCropViewModel::windowAspect(const QString &aspectRatioRawValue, const QString &directionRawValue) const
{
    const auto ratio = enumFromRawValue<SquareAspectRatio>(aspectRatioRawValue.toStdString());
    const auto direction = enumFromRawValue<SquareBorderDirection>(directionRawValue.toStdString());
    return canvasAspectRatio(ratio.value_or(m_aspectRatio), direction.value_or(m_borderDirection));
}

} // namespace vistrel
