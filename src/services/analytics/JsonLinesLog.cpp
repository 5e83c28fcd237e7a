#include "services/analytics/JsonLinesLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>

namespace vistrel {

namespace {

// A process killed while it wrote a line leaves the line cut short, without its newline: it is
// no record, and the next line written after it would be lost with it. Cuts the file back to
// its last whole line.
void dropTornLine(QFile &file)
{
    const qint64 size = file.size();
    char last = '\n';
    if (size == 0 || !file.seek(size - 1) || !file.getChar(&last) || last == '\n')
        return;
    qint64 keep = 0;
    for (qint64 end = size - 1; end > 0;) {
        const qint64 start = std::max<qint64>(0, end - 4096);
        if (!file.seek(start))
            return;
        const qsizetype at = file.read(end - start).lastIndexOf('\n');
        if (at >= 0) {
            keep = start + at + 1;
            break;
        }
        end = start;
    }
    file.resize(keep);
}

} // namespace

JsonLinesLog::JsonLinesLog(QString filePath, qint64 maxBytes)
    : m_filePath(std::move(filePath))
    , m_maxBytes(maxBytes)
{
}

bool JsonLinesLog::append(const QJsonObject &entry) const
{
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    if (info.exists() && info.size() > 0 && info.size() + line.size() > m_maxBytes) {
        QFile::remove(rotatedFilePath());
        QFile::rename(m_filePath, rotatedFilePath());
    }
    QFile file(m_filePath);
    const bool created = !file.exists();
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    if (created)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    else
        dropTornLine(file);
    return file.write(line) == line.size();
}

} // namespace vistrel
