#pragma once

#include "media/AtomicFile.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace vistrel {

// How one image of an export fared: not encodable (left out silently), or written or not.
struct ExportFileOutcome {
    bool encoded = false;
    AtomicWriteResult write;
};

// The name of the n-th file of an export (n from 1): prefix-n.jpg.
QString exportFileName(const QString &featureName, int position);

// The URLs of the files written, in list order, after reporting each failed write (kind W).
QList<QUrl> collectWrittenFiles(const QString &folder, const QString &featureName,
                                const QList<ExportFileOutcome> &outcomes);

} // namespace vistrel
