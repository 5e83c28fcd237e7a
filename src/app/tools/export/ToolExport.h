#pragma once

#include "core/analytics/AnalyticsVocabulary.h"
#include "core/review/ReviewTrigger.h"
#include "core/tools/ExportAction.h"
#include "core/tools/ExportFailures.h"
#include "core/tools/Tool.h"
#include "core/tools/viewport/ViewportPlacement.h"
#include "media/tools/ExportTarget.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// What the share and save paths of every tool have in common. Each tool's view model owns one and
// keeps only what differs: its options, how it makes its images and its events' parameters.
//
// The flow holds the photo the cutting tools export from, the toast, the files for the share sheet
// and whether the sheet shows. It logs the share and save events, reports every failure as it
// happens (developer log, then "app_error"), writes the files and hands them to the share sheet or
// to the photo library. The library answers later, through a weak pointer to the flow: once the
// view model is gone, its answer does nothing.
class ToolExport : public QObject {
    Q_OBJECT

public:
    ToolExport(Tool tool, ExportTarget target, QObject *parent = nullptr);

    Tool tool() const { return m_tool; }

    // The photo the exports cut from (upright, full resolution).
    void setPhoto(const QImage &photo);
    const QImage &photo() const { return m_photo; }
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
    // Ends the export: the action's failure toast, then the report.
    void fail(ExportAction action, const ExportFailure &failure);

    // Writes the images as JPEG files, in list order, into a new folder for the action.
    QList<QUrl> writeFiles(const QList<QImage> &images, ExportAction action) const;

    // The rest of an export once the tool has made its images: with none, the tool's output
    // failure; otherwise the files are written and delivered. options is how the diagnostic lines
    // name the tool's options ("layout=3 x 3"), libraryOptions how the library's line names them.
    void deliver(ExportAction action, const QList<QImage> &images, const std::string &options,
                 const std::string &libraryOptions);
    // The files to the share sheet or the photo library; with none, the tool's files failure (for
    // a tool that reports none there, the toast alone).
    void deliverFiles(ExportAction action, const QList<QUrl> &files, const std::string &options = {},
                      const std::string &libraryOptions = {});

    // Opens the share sheet with the files.
    void presentShareSheet(const QList<QUrl> &files);
    // The share sheet was closed: its files are let go and a review may be asked for.
    void dismissShareSheet();
    // Adds the files to the photo library. Its answer shows "Saved to Photos" and may lead to a
    // review; or "Unable to save", with the tool's library failure when it reports one.
    void saveToLibrary(const QList<QUrl> &files, const std::string &options);

signals:
    void photoChanged();
    void toastMessageChanged();
    void shareItemsChanged();
    void showShareSheetChanged();
    // A save reached the library, or the share sheet closed: the screen may ask the review policy.
    void reviewRequested(ReviewTrigger trigger);

private:
    // The tool's failure at this step of the export path, or just the toast when it reports none.
    void failAt(ExportAction action, ExportStep step, std::initializer_list<std::string_view> values);

    Tool m_tool;
    ExportTarget m_target;
    QImage m_photo;
    QString m_toastMessage;
    QList<QUrl> m_shareItems;
    bool m_showShareSheet = false;
};

} // namespace vistrel
