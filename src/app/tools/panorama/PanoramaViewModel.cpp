#include "app/tools/panorama/PanoramaViewModel.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/text/NumberFormat.h"
#include "core/tools/ExportFailure.h"
#include "media/tools/ExportDiagnostics.h"
#include "media/tools/PanoramaSlices.h"

#include <QPointer>

namespace vistrel {

namespace {

constexpr const char *featureName = "panorama";

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

PanoramaViewModel::PanoramaViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target, QObject *parent)
    : QObject(parent)
    , m_storage(std::move(store))
    , m_target(std::move(target))
    , m_partCount(m_storage.partCount.value())
    , m_aspectRatio(m_storage.aspectRatio.value())
{
}

void PanoramaViewModel::setPartCount(PanoramaPartCount partCount)
{
    const bool changed = partCount != m_partCount;
    m_partCount = partCount;
    m_storage.partCount.set(partCount);
    if (changed) {
        emit partCountChanged();
        emit canvasAspectRatioChanged();
    }
}

void PanoramaViewModel::setPartCountValue(int value)
{
    if (const auto partCount = panoramaPartCountFromRawValue(value))
        setPartCount(*partCount);
}

QList<OptionListModel::Option> PanoramaViewModel::partCountOptionList()
{
    QList<OptionListModel::Option> options;
    for (const auto partCount : allPanoramaPartCounts)
        options.append({rawValue(partCount), QString::number(rawValue(partCount)), QString()});
    return options;
}

void PanoramaViewModel::setAspectRatio(PanoramaAspectRatio aspectRatio)
{
    const bool changed = aspectRatio != m_aspectRatio;
    m_aspectRatio = aspectRatio;
    m_storage.aspectRatio.set(aspectRatio);
    if (changed) {
        emit aspectRatioChanged();
        emit canvasAspectRatioChanged();
    }
}

QString PanoramaViewModel::aspectRatioRawValue() const { return toQString(rawValue(m_aspectRatio)); }

void PanoramaViewModel::setAspectRatioRawValue(const QString &raw)
{
    if (const auto aspectRatio = enumFromRawValue<PanoramaAspectRatio>(raw.toStdString()))
        setAspectRatio(*aspectRatio);
}

QString PanoramaViewModel::aspectRatioLabel() const { return toQString(label(m_aspectRatio)); }

QList<OptionListModel::Option> PanoramaViewModel::aspectRatioOptionList()
{
    return enumOptions<PanoramaAspectRatio>([](PanoramaAspectRatio aspectRatio) { return label(aspectRatio); });
}

void PanoramaViewModel::setPhoto(const QImage &photo)
{
    m_photo = photo;
    emit photoChanged();
}

std::string PanoramaViewModel::optionsText() const
{
    return "parts=" + std::to_string(rawValue(m_partCount)) + ", ratio=" + formatDouble(ratio(m_aspectRatio));
}

void PanoramaViewModel::logExportEvent(bool share)
{
    AnalyticsManager::shared().logEvent(
        share ? AppEvent::share : AppEvent::save,
        {{AppParameterKey::feature_name, std::string(featureName)},
         {AppParameterKey::share_type, std::string(share ? "instagram" : "camera_roll")},
         {AppParameterKey::panorama_parts, std::to_string(rawValue(m_partCount))},
         {AppParameterKey::panorama_ratio, std::string(label(m_aspectRatio))}});
}

void PanoramaViewModel::failExport(const QString &toast, const std::string &diagnostic, const char *domain,
                                   std::int64_t code, const std::string &message)
{
    setToastMessage(toast);
    logExportDiagnostic(diagnostic);
    reportExportError(featureName, {domain, code, message, diagnostic});
}

QList<QUrl> PanoramaViewModel::writeSlides(const QImage &photo, const ViewportPlacement &placement,
                                           const QString &toast)
{
    const PanoramaSlices slices = generatePanoramaSlices(photo, placement, m_partCount);
    if (const auto &failure = slices.plan.failure) {
        logExportDiagnostic(failure->diagnostic);
        reportExportError(featureName, *failure);
    }
    if (slices.images.isEmpty()) {
        failExport(toast, "Export failed: unable to generate panorama slices. " + optionsText(),
                   panoramaExportValidationDomain, 92002, "Unable to generate panorama slices.");
        return {};
    }
    const QList<QUrl> urls = m_target.writeFiles(slices.images, QStringLiteral("panorama"));
    if (urls.isEmpty()) {
        failExport(toast, "Export failed: no files written to temporary directory. " + optionsText(),
                   "panorama_file_write", 92003, "No files were written to temporary directory.");
    }
    return urls;
}

void PanoramaViewModel::share(const QImage &photo, const ViewportPlacement &placement)
{
    logExportEvent(true);
    const QList<QUrl> urls = writeSlides(photo, placement, tr("Unable to share"));
    if (urls.isEmpty())
        return;
    setShareItems(urls);
    setShowShareSheet(true);
}

void PanoramaViewModel::save(const QImage &photo, const ViewportPlacement &placement)
{
    logExportEvent(false);
    const QList<QUrl> urls = writeSlides(photo, placement, tr("Unable to save"));
    if (urls.isEmpty())
        return;
    const QPointer<PanoramaViewModel> self(this);
    const std::string parts = std::to_string(rawValue(m_partCount));
    m_target.saveToLibrary(urls, [self, count = std::to_string(urls.size()), parts](bool success) {
        if (!self)
            return;
        if (success) {
            self->setToastMessage(tr("Saved to Photos"));
            return;
        }
        self->failExport(tr("Unable to save"),
                         "Save export failed: photo library write unsuccessful. urlCount=" + count + ", parts=" + parts,
                         "panorama_photo_save", 92001, "Photo library write unsuccessful. urlCount=" + count + ".");
    });
}

void PanoramaViewModel::share(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (m_photo.isNull())
        return;
    share(m_photo, {{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}});
}

void PanoramaViewModel::save(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (m_photo.isNull())
        return;
    save(m_photo, {{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}});
}

void PanoramaViewModel::setShareItems(const QList<QUrl> &items)
{
    if (items == m_shareItems)
        return;
    m_shareItems = items;
    emit shareItemsChanged();
}

void PanoramaViewModel::setShowShareSheet(bool show)
{
    if (show == m_showShareSheet)
        return;
    m_showShareSheet = show;
    emit showShareSheetChanged();
}

void PanoramaViewModel::setToastMessage(const QString &message)
{
    if (message == m_toastMessage)
        return;
    m_toastMessage = message;
    emit toastMessageChanged();
}

} // namespace vistrel
