#include "services/analytics/JsonLinesLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace vistrel {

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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (created)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(line) == line.size();
}

} // namespace vistrel
