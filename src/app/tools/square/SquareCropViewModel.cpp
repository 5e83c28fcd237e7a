#include "app/tools/square/SquareCropViewModel.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/tools/ExportFailure.h"
#include "media/tools/ExportDiagnostics.h"
#include "media/tools/SquareImage.h"

#include <QPointer>

namespace vistrel {

namespace {

constexpr const char *featureName = "square";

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

SquareCropViewModel::SquareCropViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target, QObject *parent)
    : QObject(parent)
    , m_storage(std::move(store))
    , m_target(std::move(target))
    , m_aspectRatio(m_storage.aspectRatio.value())
    , m_borderDirection(m_storage.borderDirection.value())
    , m_borderColor(m_storage.borderColor.value())
    , m_quickBorderColors{SquareBorderColor::white(), SquareBorderColor::black()}
{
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
    return enumOptions<SquareBorderDirection>(
        [](SquareBorderDirection direction) {
            return direction == SquareBorderDirection::vertical ? tr("Vertical") : tr("Horizontal");
        },
        [](SquareBorderDirection direction) { return symbolName(direction); });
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

void SquareCropViewModel::setPhoto(const QImage &photo)
{
    m_photo = photo;
    emit photoChanged();
}

std::string SquareCropViewModel::optionsText() const
{
    return "aspectRatio=" + std::string(label(m_aspectRatio)) +
           ", direction=" + std::string(rawValue(m_borderDirection));
}

void SquareCropViewModel::logExportEvent(bool share)
{
    AnalyticsManager::shared().logEvent(
        share ? AppEvent::share : AppEvent::save,
        {{AppParameterKey::feature_name, std::string(featureName)},
         {AppParameterKey::share_type, std::string(share ? "instagram" : "camera_roll")},
         {AppParameterKey::square_aspect_ratio, std::string(label(m_aspectRatio))},
         {AppParameterKey::square_border_direction, std::string(rawValue(m_borderDirection))}});
}

void SquareCropViewModel::failExport(const QString &toast, const std::string &diagnostic, const char *domain,
                                     std::int64_t code, const std::string &message)
{
    setToastMessage(toast);
    logExportDiagnostic(diagnostic);
    reportExportError(featureName, {domain, code, message, diagnostic});
}

QList<QUrl> SquareCropViewModel::writeSquare(const QImage &photo, const ViewportPlacement &placement,
                                             const QString &toast)
{
    const SquareImage square = generateSquareImage(photo, placement, m_borderDirection, m_borderColor);
    if (const auto &failure = square.plan.failure) {
        logExportDiagnostic(failure->diagnostic);
        reportExportError(featureName, *failure);
    }
    if (!square.image) {
        failExport(toast, "Export failed: unable to generate square output image. " + optionsText(),
                   squareExportValidationDomain, 93005, "Unable to generate square output image.");
        return {};
    }
    const QList<QUrl> urls = m_target.writeFiles({*square.image}, QStringLiteral("square"));
    if (urls.isEmpty()) {
        failExport(toast, "Export failed: no files written to temporary directory. " + optionsText(),
                   "square_file_write", 93006, "No files were written to temporary directory.");
    }
    return urls;
}

void SquareCropViewModel::share(const QImage &photo, const ViewportPlacement &placement)
{
    logExportEvent(true);
    const QList<QUrl> urls = writeSquare(photo, placement, tr("Unable to share"));
    if (urls.isEmpty())
        return;
    setShareItems(urls);
    setShowShareSheet(true);
}

void SquareCropViewModel::save(const QImage &photo, const ViewportPlacement &placement)
{
    logExportEvent(false);
    const QList<QUrl> urls = writeSquare(photo, placement, tr("Unable to save"));
    if (urls.isEmpty())
        return;
    const QPointer<SquareCropViewModel> self(this);
    m_target.saveToLibrary(urls, [self, count = std::to_string(urls.size()), options = optionsText()](bool success) {
        if (!self)
            return;
        if (success) {
            self->setToastMessage(tr("Saved to Photos"));
            return;
        }
        self->failExport(tr("Unable to save"),
                         "Save export failed: photo library write unsuccessful. urlCount=" + count + ", " + options,
                         "square_photo_save", 93004, "Photo library write unsuccessful. urlCount=" + count + ".");
    });
}

void SquareCropViewModel::share(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (m_photo.isNull())
        return;
    share(m_photo, {{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}});
}

void SquareCropViewModel::save(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (m_photo.isNull())
        return;
    save(m_photo, {{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}});
}

void SquareCropViewModel::setShareItems(const QList<QUrl> &items)
{
    if (items == m_shareItems)
        return;
    m_shareItems = items;
    emit shareItemsChanged();
}

void SquareCropViewModel::setShowShareSheet(bool show)
{
    if (show == m_showShareSheet)
        return;
    m_showShareSheet = show;
    emit showShareSheetChanged();
}

void SquareCropViewModel::setToastMessage(const QString &message)
{
    if (message == m_toastMessage)
        return;
    m_toastMessage = message;
    emit toastMessageChanged();
}

} // namespace vistrel
