/*
 * Runs a save on a pool thread: the authorization check, one transaction for all the files, then
 * removal of the exported files. Whichever step ends the save hands the completion to a single
 * answer, which goes back through the application's event loop with a report if the save failed.
 */
#include "media/library/PhotoLibrary.h"

#include "core/analytics/AnalyticsService.h"
#include "media/export/ExportFolders.h"
#include "media/library/PhotoLibraryFolder.h"
#include "media/library/PhotoLibraryTransaction.h"
#include "media/MediaLog.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace vistrel {
namespace {

// What a failure leaves behind: the diagnostic goes to the log alone, the other three fields into
// the analytics event.
struct SaveReport {
    std::string domain;
    std::int64_t code = 0;
    QString error;
    QString diagnostic;
};

void send(AnalyticsService &analytics, const SaveReport &report)
{
    qCCritical(mediaLog).noquote() << report.diagnostic;
    analytics.logEvent(AppEvent::app_error, {
                                                {AppParameterKey::error_domain, report.domain},
                                                {AppParameterKey::error_code, report.code},
                                                {AppParameterKey::error, report.error.toStdString()},
                                            });
}

// The analytics fan-out belongs to the main thread, so reports travel there with the answer.
void answerOnMainThread(AnalyticsService &analytics, std::optional<SaveReport> report, bool success,
                        std::function<void(bool)> completion)
{
    // The report goes out before the completion runs, so the failure is already logged when the
    // caller hears of it. The completion may be empty; calling it unchecked would throw.
    auto answer = [&analytics, report = std::move(report), success, completion = std::move(completion)] {
        if (report)
            send(analytics, *report);
        if (completion)
            completion(success);
    };
    // Queued, so the answer waits for the event loop even when this is called on the main thread.
    // Without an application there is no loop to post to, and the answer runs at once on the
    // calling thread.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(answer), Qt::QueuedConnection);
    else
        answer();
}

void save(AnalyticsService &analytics, const QList<QUrl> &files, std::function<void(bool)> completion)
{
    const PhotoLibraryAuthorization status = PhotoLibraryFolder::requestAddOnlyAuthorization();
    // Limited access is enough to add photos. Any other status ends the save before a file is
    // touched, with the status as the error code: denied reports 2.
    if (status != PhotoLibraryAuthorization::authorized && status != PhotoLibraryAuthorization::limited) {
        const QString text = QStringLiteral("Photo library add-only authorization denied/restricted.");
        answerOnMainThread(analytics,
                           SaveReport{"photo_save_permission", std::int64_t(status), text,
                                      text + QStringLiteral(" status=") + QString::number(int(status))},
                           false, std::move(completion));
        return;
    }

    const PhotoLibraryTransaction::Result result = PhotoLibraryTransaction(PhotoLibraryFolder::path()).add(files);
    if (!result.success) {
        answerOnMainThread(analytics,
                           SaveReport{"photo_save", result.errorCode, result.errorText,
                                      QStringLiteral("Failed to save exported files to photo library. count=") +
                                          QString::number(files.size()) + QStringLiteral(", error=") +
                                          result.errorText},
                           false, std::move(completion));
        return;
    }
    // Reached only once the transaction has succeeded, so a failed save keeps the exported files.
    removeExportedFiles(files);
    answerOnMainThread(analytics, std::nullopt, true, std::move(completion));
}

} // namespace

void saveToPhotoLibrary(AnalyticsService &analytics, const QList<QUrl> &files,
                        std::function<void(bool success)> completion)
{
    // The task holds its own copy of the list, since the caller's may be gone when a pool thread
    // gets to it. The lambda is mutable so that the completion can be moved out of it.
    QThreadPool::globalInstance()->start([&analytics, files, completion = std::move(completion)]() mutable {
        save(analytics, files, std::move(completion));
    });
}

PhotoLibrarySaver photoLibrarySaver(AnalyticsService &analytics)
{
    return [&analytics](const QList<QUrl> &files, std::function<void(bool success)> completion) {
        saveToPhotoLibrary(analytics, files, std::move(completion));
    };
}

} // namespace vistrel
