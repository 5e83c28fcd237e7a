#pragma once

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QUrl>

namespace vistrel {

// Exported files that another program was given (clipboard, drag and drop, a phone, the file
// manager, the default application). That program may read them at any later time, so clearing
// the exports folder keeps them; they go when the app quits. The list is also written to a file
// in the private temporary folder, so that the next start removes what a crashed run left.
class HandedOutFiles {
public:
    // The one list of this process.
    static HandedOutFiles &shared();

    // Adds the files that lie inside the exports root (only those are ever deleted later) and
    // writes the list out.
    void record(const QList<QUrl> &files);
    bool contains(const QString &path) const;
    // Clean absolute paths, for the exports folder's clearing.
    QSet<QString> paths() const;

    // At quit: deletes this run's files (and the export folders they leave empty) and the record.
    void removeAll();
    // At start, before anything is handed out: deletes the files an earlier run recorded and did
    // not remove (it crashed or was killed), then the record.
    static void removeLeftovers();

    // Where the list is kept: a file beside the exports root in the private temporary folder.
    static QString recordPath();

private:
    void writeRecord() const;

    mutable QMutex m_mutex;
    QSet<QString> m_paths;
};

} // namespace vistrel
