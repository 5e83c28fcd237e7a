#include "media/export/HandedOutFiles.h"

#include "media/AtomicFile.h"
#include "media/MediaLog.h"
#include "media/export/ExportFolders.h"
#include "media/export/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <algorithm>

namespace vistrel {
namespace {

// A path inside the exports root, cleaned; empty for anything else (a remote URL, a file the
// user picked, a path that climbs out with "..").
QString exportedPath(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString root = QDir::cleanPath(exportsRoot());
    return path.startsWith(root + QLatin1Char('/')) ? path : QString();
}

QList<QUrl> urls(const QSet<QString> &paths)
{
    QStringList sorted(paths.cbegin(), paths.cend());
    std::sort(sorted.begin(), sorted.end());
    QList<QUrl> result;
    for (const QString &path : std::as_const(sorted))
        result << QUrl::fromLocalFile(path);
    return result;
}

} // namespace

HandedOutFiles &HandedOutFiles::shared()
{
    static HandedOutFiles files;
    return files;
}

QString HandedOutFiles::recordPath() { return PrivateTempFolder::path() + QStringLiteral("/handed-out-files"); }

void HandedOutFiles::record(const QList<QUrl> &files)
{
    QMutexLocker locker(&m_mutex);
    const qsizetype before = m_paths.size();
    for (const QUrl &file : files) {
        const QString path = exportedPath(file);
        if (!path.isEmpty())
            m_paths.insert(path);
    }
    if (m_paths.size() != before)
        writeRecord();
}

bool HandedOutFiles::contains(const QString &path) const
{
    QMutexLocker locker(&m_mutex);
    return m_paths.contains(QDir::cleanPath(path));
}

QSet<QString> HandedOutFiles::paths() const
{
    QMutexLocker locker(&m_mutex);
    return m_paths;
}

void HandedOutFiles::removeAll()
{
    QMutexLocker locker(&m_mutex);
    removeExportedFiles(urls(m_paths));
    m_paths.clear();
    QFile::remove(recordPath());
}

void HandedOutFiles::removeLeftovers()
{
    QFile record(recordPath());
    if (!record.open(QIODevice::ReadOnly))
        return;
    QSet<QString> leftovers;
    while (!record.atEnd()) {
        // Only files inside the exports root are deleted, whatever the record says.
        const QString path = exportedPath(QUrl::fromEncoded(record.readLine().trimmed(), QUrl::StrictMode));
        if (!path.isEmpty())
            leftovers.insert(path);
    }
    record.close();
    removeExportedFiles(urls(leftovers));
    record.remove();
}

void HandedOutFiles::writeRecord() const
{
    // One encoded file URL a line: an encoded URL holds no line break, whatever the file name.
    QByteArray lines;
    for (const QUrl &url : urls(m_paths))
        lines += url.toEncoded() + '\n';
    const AtomicWriteResult result = writeFileAtomically(recordPath(), lines);
    if (!result.ok())
        qCWarning(mediaLog) << "Failed to record handed-out files:" << recordPath() << result.errorText;
}

} // namespace vistrel
