/*
 * Keeps the slide count and slide shape in step with the stored settings, and exports the placed
 * photo as a row of slides. The setters store the choice and announce it, together with the canvas
 * ratio that both values determine. runExport takes a copy of the count and of the option texts,
 * has a worker plan and write the slides, and passes the files to deliver for a share and a save
 * alike.
 */
#include "app/tools/panorama/PanoramaViewModel.h"

#include "media/TextConversion.h"
#include "core/text/NumberFormat.h"
#include "media/tools/PanoramaSlices.h"
#include "media/tools/PhotoRegion.h"

#include <algorithm>
#include <utility>

namespace vistrel {

PanoramaViewModel::PanoramaViewModel(AppServices *services, QThreadPool *exportPool, QObject *parent)
    : ToolViewModel(Tool::panorama, exportPool, parent)
{
    // Left to this constructor's body because servicesAttached is virtual: during the base
    // constructor the call would not reach the override here.
    setServices(services);
}

void PanoramaViewModel::servicesAttached(const AppEnvironment &environment)
{
    m_storage = PanoramaDefaultsStorage(environment.preferences.suite);
    const PanoramaPartCount storedCount = m_storage.partCount.value();
    const PanoramaAspectRatio storedRatio = m_storage.aspectRatio.value();
    // Both values are exchanged before the first signal, so a handler of partCountChanged that
    // reads the canvas ratio does not mix the new count with the old shape. The canvas ratio is
    // then announced once, even when both changed.
    const bool countChanged = std::exchange(m_partCount, storedCount) != storedCount;
    const bool ratioChanged = std::exchange(m_aspectRatio, storedRatio) != storedRatio;
    if (countChanged)
        emit partCountChanged();
    if (ratioChanged)
        emit aspectRatioChanged();
    if (countChanged || ratioChanged)
        emit canvasAspectRatioChanged();
}

void PanoramaViewModel::setPartCount(PanoramaPartCount partCount)
{
    // The comparison needs the old count, so it comes before the assignment. An unchanged count is
    // still stored, but not announced.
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
    // A number that is not one of the slide counts is dropped, leaving the current count and the
    // stored one as they were.
    if (const auto partCount = panoramaPartCountFromRawValue(value))
        setPartCount(*partCount);
}

double PanoramaViewModel::tallestCanvasAspect()
{
    // Both choices shape the canvas, so every pair is tried. The smallest width / height is the
    // tallest canvas, and the search starts from a real pair because the starting value can win.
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
    // The option's value is the count as a number, which is what setPartCountValue takes back; the
    // text is for display.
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
    // Text that names no known shape changes nothing.
    if (const auto aspectRatio = enumFromRawValue<PanoramaAspectRatio>(raw.toStdString()))
        setAspectRatio(*aspectRatio);
}

QString PanoramaViewModel::aspectRatioLabel() const { return toQString(label(m_aspectRatio)); }

QList<OptionListModel::Option> PanoramaViewModel::aspectRatioOptionList()
{
    return enumOptions<PanoramaAspectRatio>([](PanoramaAspectRatio aspectRatio) { return label(aspectRatio); });
}

void PanoramaViewModel::runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement)
{
    // Copied for the worker, so a count picked during the export does not change the slides being
    // cut. The shape is not handed to the slicing; it appears in the event and the options text.
    const PanoramaPartCount partCount = m_partCount;
    const std::string parts = std::to_string(rawValue(partCount));
    m_export.logEvent(action, {{AppParameterKey::panorama_parts, parts},
                               {AppParameterKey::panorama_ratio, std::string(label(m_aspectRatio))}});
    m_export.run(
        [photo, placement, partCount, write = m_export.fileWriter(action), report = m_export.failureReport()] {
            // A failure in the plan is reported but does not end the step: whatever slides the
            // plan holds are still passed on to be written, in plan order.
            const PanoramaSlices slices = generatePanoramaSlices(photo, placement, partCount);
            if (const auto &failure = slices.plan.failure)
                report(*failure);
            return ToolExport::writePictures(write, photo, regionPlan(slices.plan.slides));
        },
        [this, action, options = optionsText(), libraryOptions = "parts=" + parts](
            const std::optional<QList<QUrl>> &files) { m_export.deliver(action, files, options, libraryOptions); });
}

// Gives the shape as its numeric ratio, whereas the logged event uses its label.
std::string PanoramaViewModel::optionsText() const
{
    return "parts=" + std::to_string(rawValue(m_partCount)) + ", ratio=" + formatDouble(ratio(m_aspectRatio));
}

} // namespace vistrel
