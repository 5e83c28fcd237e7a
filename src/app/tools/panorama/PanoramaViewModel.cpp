#include "app/tools/panorama/PanoramaViewModel.h"

#include "core/text/NumberFormat.h"
#include "media/tools/PanoramaSlices.h"

namespace vistrel {

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

PanoramaViewModel::PanoramaViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target, QObject *parent)
    : QObject(parent)
    , m_storage(std::move(store))
    , m_export(Tool::panorama, std::move(target))
    , m_partCount(m_storage.partCount.value())
    , m_aspectRatio(m_storage.aspectRatio.value())
{
    connect(&m_export, &ToolExport::photoChanged, this, &PanoramaViewModel::photoChanged);
    connect(&m_export, &ToolExport::shareItemsChanged, this, &PanoramaViewModel::shareItemsChanged);
    connect(&m_export, &ToolExport::showShareSheetChanged, this, &PanoramaViewModel::showShareSheetChanged);
    connect(&m_export, &ToolExport::toastMessageChanged, this, &PanoramaViewModel::toastMessageChanged);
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

std::string PanoramaViewModel::optionsText() const
{
    return "parts=" + std::to_string(rawValue(m_partCount)) + ", ratio=" + formatDouble(ratio(m_aspectRatio));
}

void PanoramaViewModel::exportSlides(const QImage &photo, const ViewportPlacement &placement, ExportAction action)
{
    const std::string parts = std::to_string(rawValue(m_partCount));
    m_export.logEvent(action, {{AppParameterKey::panorama_parts, parts},
                               {AppParameterKey::panorama_ratio, std::string(label(m_aspectRatio))}});
    const PanoramaSlices slices = generatePanoramaSlices(photo, placement, m_partCount);
    m_export.report(slices.plan.failure);
    m_export.deliver(action, slices.images, optionsText(), "parts=" + parts);
}

void PanoramaViewModel::share(const QImage &photo, const ViewportPlacement &placement)
{
    exportSlides(photo, placement, ExportAction::share);
}

void PanoramaViewModel::save(const QImage &photo, const ViewportPlacement &placement)
{
    exportSlides(photo, placement, ExportAction::save);
}

void PanoramaViewModel::share(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (const auto placement = m_export.placement(viewportSize, scale, offset))
        share(m_export.photo(), *placement);
}

void PanoramaViewModel::save(const QSizeF &viewportSize, double scale, const QSizeF &offset)
{
    if (const auto placement = m_export.placement(viewportSize, scale, offset))
        save(m_export.photo(), *placement);
}

} // namespace vistrel
