#include "app/tools/panorama/PanoramaViewModel.h"

#include "core/text/NumberFormat.h"
#include "media/tools/ExportDiagnostics.h"
#include "media/tools/PanoramaSlices.h"
#include "media/tools/PhotoRegion.h"

#include <algorithm>

namespace vistrel {

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

PanoramaViewModel::PanoramaViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target, QObject *parent,
                                     QThreadPool *exportPool)
    : QObject(parent)
    , m_storage(std::move(store))
    , m_export(Tool::panorama, std::move(target), exportPool)
    , m_partCount(m_storage.partCount.value())
    , m_aspectRatio(m_storage.aspectRatio.value())
{
    connect(&m_export, &ToolExport::photoChanged, this, &PanoramaViewModel::photoChanged);
    connect(&m_export, &ToolExport::shareItemsChanged, this, &PanoramaViewModel::shareItemsChanged);
    connect(&m_export, &ToolExport::showShareSheetChanged, this, &PanoramaViewModel::showShareSheetChanged);
    connect(&m_export, &ToolExport::toastMessageChanged, this, &PanoramaViewModel::toastMessageChanged);
    connect(&m_export, &ToolExport::exportingChanged, this, &PanoramaViewModel::exportingChanged);
    connect(&m_export, &ToolExport::exportFinished, this, &PanoramaViewModel::exportFinished);
    connect(&m_export, &ToolExport::reviewRequested, this, [this](ReviewTrigger trigger) {
        emit reviewRequested(toQString(rawValue(Tool::panorama)), toQString(rawValue(trigger)));
    });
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

double PanoramaViewModel::tallestCanvasAspect()
{
    double tallest = canvasAspectRatio(PanoramaAspectRatio{}, PanoramaPartCount::two);
    for (const PanoramaAspectRatio ratio : allCases<PanoramaAspectRatio>()) {
        for (const PanoramaPartCount count : allPanoramaPartCounts)
            tallest = std::min(tallest, canvasAspectRatio(ratio, count));
    }
    return tallest;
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

void PanoramaViewModel::exportSlides(const QImage &photo, const ViewportPlacement &placement, ExportAction action)
{
    if (m_export.isExporting())
        return;
    const PanoramaPartCount partCount = m_partCount;
    const std::string parts = std::to_string(rawValue(partCount));
    m_export.logEvent(action, {{AppParameterKey::panorama_parts, parts},
                               {AppParameterKey::panorama_ratio, std::string(label(m_aspectRatio))}});
    m_export.run(
        [photo, placement, partCount, write = m_export.fileWriter(action)] {
            const PanoramaSlices slices = generatePanoramaSlices(photo, placement, partCount);
            if (const auto &failure = slices.plan.failure)
                reportExportFailure(Tool::panorama, *failure);
            return ToolExport::writePictures(write, photo, regionPlan(slices.plan.slides));
        },
        [this, action, options = optionsText(), libraryOptions = "parts=" + parts](
            const std::optional<QList<QUrl>> &files) { m_export.deliver(action, files, options, libraryOptions); });
}

std::string PanoramaViewModel::optionsText() const
{
    return "parts=" + std::to_string(rawValue(m_partCount)) + ", ratio=" + formatDouble(ratio(m_aspectRatio));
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
