#pragma once

#include <QJsonObject>
#include <QString>

namespace vistrel {

// An append-only log of JSON objects, one per line, readable only by the user. Before a line
// would take the file past `maxBytes` the file becomes "<name>.1" (replacing the older one) and
// a new file is started, so the log never takes more than about twice that.
class JsonLinesLog {
public:
    static constexpr qint64 defaultMaxBytes = 1024 * 1024;

    explicit JsonLinesLog(QString filePath, qint64 maxBytes = defaultMaxBytes);

    // False when the line could not be written; the log is never worth failing a caller for.
    bool append(const QJsonObject &entry) const;

    const QString &filePath() const { return m_filePath; }
    QString rotatedFilePath() const { return m_filePath + QStringLiteral(".1"); }

private:
    QString m_filePath;
    qint64 m_maxBytes;
};

} // namespace vistrel
