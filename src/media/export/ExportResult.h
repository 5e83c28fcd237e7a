#pragma once

#include "core/tools/ExportFailure.h"
#include "core/tools/Tool.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace vistrel {

// One failure of an export, as it is reported: the "app_error" it makes (its domain, code, message
// and diagnostic line) for the tool whose files they are, when the feature name names one.
struct ExportReport {
    std::optional<Tool> tool;
    ExportFailure failure;
    // The system's own words for what went wrong ("No space left on device"), when it refused.
    QString reason;
    // Whether it was the export folder that could not be made, rather than a file.
    bool folder = false;
};

// What became of an export. Nothing goes out by itself: the caller reports what failed.
struct ExportResult {
    enum class Status {
        written,          // every file of the plan, in `files`
        needsOtherSource, // nothing written: the source cannot give these pictures (the caller
                          // decodes the photo, or draws the picture whole)
        unreadable,       // nothing written: the photo cannot be read, for `unreadableReason`
        failed,           // files missing, `reports` says why; `files` holds those written all the same
    };
    Status status = Status::failed;
    QList<QUrl> files;
    QString unreadableReason; // as decodePhoto words it ("truncated"), so that it need not be decoded again
    QList<ExportReport> reports;

    bool written() const { return status == Status::written; }
    static ExportResult needsOtherSource();
    static ExportResult unreadable(const QString &reason);
};

} // namespace vistrel
