/*
 * Runs a tool's export from its pixels to the share sheet or the photo library. start() runs a job
 * on the thread pool and brings its delivery back to this object's thread, where deliver() sorts
 * the outcome into a failure, a share sheet or a library save. Failures reach the user as a toast
 * and analytics as a report; a FileWriter carries what is needed to write the files and report on
 * them. attach() has to come first, because writing needs the target and logging the analytics
 * object.
 */
#include "app/tools/export/ToolExport.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/DeferredAnalytics.h"
#include "media/export/ExportFolders.h"
#include "media/tools/ExportDiagnostics.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace vistrel {
namespace {

QString failureToast(ExportAction action)
{
    return action == ExportAction::share ? ToolExport::tr("Unable to share") : ToolExport::tr("Unable to save");
}

// The cutting tools ask for a review after every Save, as soon as their files go to the library
// (or the save has failed); ShotCard waits until the library has them.
bool reviewsWhenSaveStarts(Tool tool) { return tool != Tool::shotCard; }

// A worker's outcome: the delivery to run on the flow's thread and the analytics the work made.
struct WorkerOutcome {
    std::function<void()> delivery;
    DeferredAnalytics analytics;
};

} // namespace

ToolExport::ToolExport(Tool tool, QThreadPool *pool, QObject *parent)
    : QObject(parent)
    , m_tool(tool)
    , m_pool(pool ? pool : QThreadPool::globalInstance())
{
}

// The analytics object is kept by address and has to outlive this flow and any worker still
// running, since failureReport() hands the same pointer on.
void ToolExport::attach(ExportTarget target, AnalyticsManager &analytics)
{
    m_target = std::move(target);
    m_analytics = &analytics;
}

AnalyticsManager &ToolExport::analytics() const
{
    Q_ASSERT_X(m_analytics, "ToolExport", "used before attach()");
    return *m_analytics;
}

void ToolExport::setExporting(bool exporting)
{
    if (exporting == m_exporting)
        return;
    m_exporting = exporting;
    emit exportingChanged();
}

// Returns false and drops the job while an export is running. Otherwise the job runs on a worker
// and returns a function, which may be empty, to run afterwards on the flow's thread.
bool ToolExport::start(std::function<Delivery()> job)
{
    if (m_exporting)
        return false;
    setExporting(true);
    // The watcher is the flow's child: once the flow is gone, nothing listens for the worker and
    // its outcome is dropped with the future.
    auto *watcher = new QFutureWatcher<WorkerOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        WorkerOutcome outcome = watcher->result();
        // The order matters: the events held back on the worker go out before any the delivery
        // logs, and exporting stays true during the delivery, so a start() from there is refused.
        // It is cleared before exportFinished(), so a listener can start the next export.
        outcome.analytics.send();
        if (outcome.delivery)
            outcome.delivery();
        setExporting(false);
        emit exportFinished();
    });
    watcher->setFuture(QtConcurrent::run(m_pool, [job = std::move(job)] {
        WorkerOutcome outcome;
        DeferredAnalyticsScope heldBack(outcome.analytics);
        outcome.delivery = job();
        return outcome;
    }));
    return true;
}

void ToolExport::setPhoto(const QImage &photo, const QByteArray &iccProfile, std::optional<ExportGainMap> gainMap)
{
    m_photo = photo;
    m_iccProfile = iccProfile;
    m_gainMap = std::move(gainMap);
    emit photoChanged();
}

std::optional<ViewportPlacement> ToolExport::placement(const QSizeF &viewportSize, double scale,
                                                       const QSizeF &offset) const
{
    if (m_photo.isNull())
        return std::nullopt;
    return ViewportPlacement{{viewportSize.width(), viewportSize.height()}, scale, {offset.width(), offset.height()}};
}

void ToolExport::setToastMessage(const QString &message)
{
    if (message == m_toastMessage)
        return;
    m_toastMessage = message;
    emit toastMessageChanged();
}

void ToolExport::setShareItems(const QList<QUrl> &items)
{
    if (items == m_shareItems)
        return;
    m_shareItems = items;
    emit shareItemsChanged();
}

void ToolExport::setShowShareSheet(bool show)
{
    if (show == m_showShareSheet)
        return;
    m_showShareSheet = show;
    emit showShareSheetChanged();
}

void ToolExport::logEvent(ExportAction action, const ParameterMap &toolParameters) const
{
    ParameterMap parameters = toolParameters;
    // Set after the copy, so these two keys replace entries of the same name from the tool.
    parameters[AppParameterKey::feature_name] = std::string(analyticsName(m_tool));
    parameters[AppParameterKey::share_type] = std::string(shareType(action));
    analytics().logEvent(action == ExportAction::share ? AppEvent::share : AppEvent::save, parameters);
}

void ToolExport::report(const std::optional<ExportFailure> &failure) const
{
    if (failure)
        failureReport()(*failure);
}

ToolExport::FailureReport ToolExport::failureReport() const
{
    // Captures the analytics pointer and its own copy of the name, not this object, so a worker
    // can still call it after the flow is destroyed.
    return [analytics = &analytics(), featureName = std::string(analyticsName(m_tool))](const ExportFailure &failure) {
        logExportDiagnostic(failure.diagnostic);
        reportExportError(*analytics, featureName, failure);
    };
}

void ToolExport::fail(ExportAction action, const ExportFailure &failure)
{
    setToastMessage(failureToast(action));
    report(failure);
}

ToolExport::FileWriter ToolExport::fileWriter(ExportAction action) const
{
    return {m_target.write, ExportDestination{exportFeatureName(m_tool, action), {}}, m_iccProfile, exportedGainMap(),
            failureReport()};
}

QList<QUrl> ToolExport::FileWriter::operator()(const QImage &pixels, const ExportPlan &plan) const
{
    ExportJob job{ImageSource{pixels, iccProfile}, plan, {}};
    job.sink.gainMap = gainMap;
    return reportedFiles(report, write(job, destination));
}

ToolExport::FileWriter ToolExport::FileWriter::drawn(const QRectF &area, const QRectF &shown) const
{
    // Works on a copy, so one writer can serve several drawings with different areas; without a
    // gain map the copy is unchanged.
    FileWriter drawn = *this;
    if (drawn.gainMap) {
        drawn.gainMap->area = area;
        drawn.gainMap->shown = shown;
    }
    return drawn;
}

std::optional<QList<QUrl>> ToolExport::writePictures(const FileWriter &write, const QImage &pixels,
                                                     const ExportPlan &plan)
{
    // No value means the plan had nothing to write, while an empty list means that writing gave no
    // file; deliver() reports the two as different steps, output and files.
    if (plan.pictures.isEmpty())
        return std::nullopt;
    return write(pixels, plan);
}

QList<QUrl> ToolExport::reportedFiles(const FailureReport &report, const ExportResult &result)
{
    // Every report is passed on, yet the files that did come out are returned, so deliverFiles()
    // treats the export as failed only when the list is empty.
    for (const ExportReport &written : result.reports)
        report(written.failure);
    return result.files;
}

void ToolExport::failAt(ExportAction action, ExportStep step, std::initializer_list<std::string_view> values)
{
    if (const auto id = exportPathFailure(m_tool, action, step))
        fail(action, makeExportFailure(*id, values));
    else
        setToastMessage(failureToast(action)); // a step the tool reports nothing for
}

void ToolExport::deliver(ExportAction action, const std::optional<QList<QUrl>> &files, const std::string &options,
                         const std::string &libraryOptions)
{
    if (!files) {
        failAt(action, ExportStep::output, {options});
        reviewAfterFailedSave(action);
        return;
    }
    deliverFiles(action, *files, options, libraryOptions);
}

void ToolExport::deliverFiles(ExportAction action, const QList<QUrl> &files, const std::string &options,
                              const std::string &libraryOptions, const QString &note)
{
    if (files.isEmpty()) {
        failAt(action, ExportStep::files, {options});
        reviewAfterFailedSave(action);
        return;
    }
    if (action == ExportAction::share)
        presentShareSheet(files);
    else
        saveToLibrary(files, libraryOptions, note);
}

void ToolExport::reviewAfterFailedSave(ExportAction action)
{
    // The cutting tools ask after every Save, whatever became of it; the review policy decides.
    if (action == ExportAction::save && reviewsWhenSaveStarts(m_tool))
        emit reviewRequested(ReviewTrigger::save);
}

void ToolExport::presentShareSheet(const QList<QUrl> &files)
{
    // The files go in before the sheet is shown, so a listener to the sheet's signal already finds
    // them.
    setShareItems(files);
    setShowShareSheet(true);
}

void ToolExport::dismissShareSheet()
{
    // Hidden first, so the items are not emptied under a sheet still marked as shown.
    setShowShareSheet(false);
    setShareItems({});
    emit shareSheetDismissed();
    emit reviewRequested(ReviewTrigger::share);
}

void ToolExport::saveToLibrary(const QList<QUrl> &files, const std::string &options, const QString &note)
{
    // The callback may run after the flow is destroyed, or during the call itself with a handler
    // that deletes the flow; the guarded pointer covers both, in the callback and in the check
    // after the call.
    const QPointer<ToolExport> self(this);
    const bool reviewNow = reviewsWhenSaveStarts(m_tool);
    m_target.saveToLibrary(files, [self, reviewNow, count = std::to_string(files.size()), options, note](bool success) {
        if (!self)
            return;
        if (success) {
            // A save asks for one review at most: a cutting tool's request is sent after the
            // library call below, ShotCard's here on success, and a failed ShotCard save sends
            // none.
            if (!reviewNow)
                emit self->reviewRequested(ReviewTrigger::save);
            const QString saved = tr("Saved to Photos");
            self->setToastMessage(note.isEmpty() ? saved : saved + QLatin1Char('\n') + note);
            return;
        }
        self->failAt(ExportAction::save, ExportStep::library, {options, count});
    });
    if (reviewNow && self)
        emit reviewRequested(ReviewTrigger::save);
}

} // namespace vistrel
