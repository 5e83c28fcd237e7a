#pragma once

#include "core/analytics/AnalyticsVocabulary.h"
#include "core/review/ReviewTrigger.h"
#include "core/tools/ExportAction.h"
#include "core/tools/ExportFailures.h"
#include "core/tools/Tool.h"
#include "core/tools/viewport/ViewportPlacement.h"
#include "media/export/ExportGainMap.h"
#include "media/tools/ExportTarget.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class QThreadPool;

namespace vistrel {

class AnalyticsManager;

// What the share and save paths of every tool have in common. Each tool's view model owns one and
// keeps only what differs: its options, how it makes its images and its events' parameters.
//
// The flow holds the photo the cutting tools export from, the toast, the files for the share sheet
// and whether the sheet shows. It logs the share and save events, reports every failure as it
// happens (developer log, then "app_error"), writes the files and hands them to the share sheet or
// to the photo library. The library answers later, through a weak pointer to the flow: once the
// view model is gone, its answer does nothing.
//
// An export's images are made and written on a worker of the flow's thread pool (run), so that the
// window never waits for them; the rest of the export happens back on the flow's thread. One
// export runs at a time. A flow destroyed while its worker runs drops the worker's result.
//
// Every tool's view model shows its flow to QML as `export`, with the same names in all four:
// the toast, the share sheet's files and whether it shows, whether an export runs, and the
// sheet's dismissal.
class ToolExport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString toastMessage READ toastMessage WRITE setToastMessage NOTIFY toastMessageChanged)
    Q_PROPERTY(QList<QUrl> shareItems READ shareItems NOTIFY shareItemsChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet NOTIFY showShareSheetChanged)
    Q_PROPERTY(bool exporting READ isExporting NOTIFY exportingChanged)

public:
    // What reports a failure on a worker (failureReport).
    using FailureReport = std::function<void(const ExportFailure &failure)>;

    // Writes the plan's pictures cut from `pixels` (the photo, or a picture drawn from it), in plan
    // order, with the photo's profile and, for an HDR photo, each file's part of its gain map: the
    // files written (fewer on a failure, which is reported). Safe to call on a worker.
    struct FileWriter {
        std::function<ExportResult(const ExportJob &, const ExportDestination &)> write;
        ExportDestination destination;
        QByteArray iccProfile;
        std::optional<ExportGainMap> gainMap; // its area: the whole of the pixels written
        FailureReport report;

        QList<QUrl> operator()(const QImage &pixels, const ExportPlan &plan) const;
        // The writer for pixels drawn from the photo, which lies at `area` of them with `shown` of
        // it showing (a square drawn whole shows its crop).
        FileWriter drawn(const QRectF &area, const QRectF &shown) const;
    };

    // No pool runs the exports on Qt's global one. The pool must outlive the flow's exports, and
    // what the target's functions reach must outlive the pool's work.
    explicit ToolExport(Tool tool, QThreadPool *pool = nullptr, QObject *parent = nullptr);

    Tool tool() const { return m_tool; }
    // Where the exports go and where their events and failures are reported: the app's
    // services, handed over before the first export.
    void attach(ExportTarget target, AnalyticsManager &analytics);
    AnalyticsManager &analytics() const;

    // The photo the exports cut from (upright, full resolution), with its profile as stored
    // (Photo::iccProfile), which the files carry when the image has no valid colour space, and its
    // gain map (its pixels and values), which the files keep.
    void setPhoto(const QImage &photo, const QByteArray &iccProfile = {},
                  std::optional<ExportGainMap> gainMap = std::nullopt);
    const QImage &photo() const { return m_photo; }
    const QByteArray &iccProfile() const { return m_iccProfile; }
    const std::optional<ExportGainMap> &gainMap() const { return m_gainMap; }
    // Whether the files keep an HDR photo's gain map (the user's choice; on unless turned off),
    // and the map they keep: the photo's, or none.
    void setKeepsGainMap(bool keeps) { m_keepsGainMap = keeps; }
    bool keepsGainMap() const { return m_keepsGainMap; }
    std::optional<ExportGainMap> exportedGainMap() const { return m_keepsGainMap ? m_gainMap : std::nullopt; }
    bool hasPhoto() const { return !m_photo.isNull(); }
    // The photo placed as the screen shows it: its window's size, zoom and pan. None while there
    // is no photo.
    std::optional<ViewportPlacement> placement(const QSizeF &viewportSize, double scale, const QSizeF &offset) const;

    QString toastMessage() const { return m_toastMessage; }
    void setToastMessage(const QString &message);
    QList<QUrl> shareItems() const { return m_shareItems; }
    void setShareItems(const QList<QUrl> &items);
    bool showShareSheet() const { return m_showShareSheet; }
    void setShowShareSheet(bool show);

    // The "share" or "save" event: the tool's "feature_name", the action's "share_type" and the
    // tool's own parameters.
    void logEvent(ExportAction action, const ParameterMap &toolParameters = {}) const;
    // Reports a failure that does not end the export by itself (a planning step's); none, nothing.
    void report(const std::optional<ExportFailure> &failure) const;
    // The same report for a worker: the developer log's line, then "app_error" with the tool's
    // "feature_name" (held back until the export's delivery, as run() holds back analytics).
    FailureReport failureReport() const;
    // Ends the export: the action's failure toast, then the report.
    void fail(ExportAction action, const ExportFailure &failure);

    // Whether an export runs: from run until its delivery is over.
    bool isExporting() const { return m_exporting; }

    // Runs work() on the pool, then deliver(result) on this object's thread, unless the flow was
    // destroyed in between. work must own everything it reads (copies of the photo and options);
    // the analytics events and reports it makes are held back and sent, in order, just before
    // deliver. While an export runs, run does nothing and returns false.
    template <typename Work, typename Deliver> bool run(Work work, Deliver deliver);

    // The target's writer, writing JPEG files into a new folder for the action, with the photo's
    // profile; for a worker.
    FileWriter fileWriter(ExportAction action) const;
    // On a worker: the files written, or none when the plan has no pictures to write.
    static std::optional<QList<QUrl>> writePictures(const FileWriter &write, const QImage &pixels,
                                                    const ExportPlan &plan);
    // On a worker: the files an export wrote, once what failed is reported (failureReport).
    static QList<QUrl> reportedFiles(const FailureReport &report, const ExportResult &result);

    // The rest of an export once its worker has made and written the images (writePictures): with
    // none made, the tool's output failure; otherwise the files are delivered. options is how the
    // diagnostic lines name the tool's options ("layout=3 x 3"), libraryOptions how the library's
    // line names them.
    void deliver(ExportAction action, const std::optional<QList<QUrl>> &files, const std::string &options,
                 const std::string &libraryOptions);
    // The files to the share sheet or the photo library; with none, the tool's files failure (for
    // a tool that reports none there, the toast alone). A note (what of the photo the files could
    // not carry) shows as a second line under the library's "Saved to Photos".
    void deliverFiles(ExportAction action, const QList<QUrl> &files, const std::string &options = {},
                      const std::string &libraryOptions = {}, const QString &note = {});

    // Opens the share sheet with the files.
    void presentShareSheet(const QList<QUrl> &files);
    // The share sheet was closed: its files are let go and a review may be asked for.
    Q_INVOKABLE void dismissShareSheet();
    // Adds the files to the photo library. Its answer shows "Saved to Photos", or "Unable to save"
    // with the tool's library failure when it reports one. A review may be asked for as soon as
    // the files go to the library (the cutting tools) or once the library has them (ShotCard).
    void saveToLibrary(const QList<QUrl> &files, const std::string &options, const QString &note = {});

signals:
    void photoChanged();
    void toastMessageChanged();
    void shareItemsChanged();
    void showShareSheetChanged();
    // The sheet was closed (dismissShareSheet); what a tool prepared for it may go.
    void shareSheetDismissed();
    // A Save ended (for ShotCard: reached the library), or the share sheet closed: the screen may
    // ask the review policy.
    void reviewRequested(ReviewTrigger trigger);
    void exportingChanged();
    // An export's delivery is over (files shown or handed to the library, or the failure shown).
    void exportFinished();

private:
    // What is left to do on the flow's thread once a worker is done.
    using Delivery = std::function<void()>;
    // Runs job on the pool and its delivery here, with the analytics it made sent first.
    bool start(std::function<Delivery()> job);
    void setExporting(bool exporting);

    // A save that failed before the library still leads to the cutting tools' review request.
    void reviewAfterFailedSave(ExportAction action);
    // The tool's failure at this step of the export path, or just the toast when it reports none.
    void failAt(ExportAction action, ExportStep step, std::initializer_list<std::string_view> values);

    Tool m_tool;
    ExportTarget m_target;
    AnalyticsManager *m_analytics = nullptr;
    QImage m_photo;
    QByteArray m_iccProfile;
    std::optional<ExportGainMap> m_gainMap;
    bool m_keepsGainMap = true;
    QString m_toastMessage;
    QList<QUrl> m_shareItems;
    bool m_showShareSheet = false;
    QThreadPool *m_pool;
    bool m_exporting = false;
};

template <typename Work, typename Deliver> bool ToolExport::run(Work work, Deliver deliver)
{
    using Result = std::decay_t<std::invoke_result_t<Work &>>;
    return start([work = std::move(work), deliver = std::move(deliver)]() mutable -> Delivery {
        // The result travels to the flow's thread in a shared box: std::function needs a copyable
        // closure, and a result need not be copyable.
        auto result = std::make_shared<Result>(work());
        return [deliver = std::move(deliver), result]() mutable { deliver(*result); };
    });
}

} // namespace vistrel
