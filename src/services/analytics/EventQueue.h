#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vistrel {

// Events waiting for upload, oldest first, in an SQLite database on disk. Holds at most
// `capacity` events: the oldest are dropped first, so a long time offline cannot fill the disk.
// A database that turns out to be damaged is moved aside ("<name>.corrupt") and a new one is
// started. Nothing here throws; a queue that cannot be opened at all holds nothing.
class EventQueue {
public:
    struct Entry {
        qint64 id = 0;
        QByteArray payload;
    };

    EventQueue(QString databasePath, int capacity);
    ~EventQueue();
    EventQueue(const EventQueue &) = delete;
    EventQueue &operator=(const EventQueue &) = delete;

    bool append(const QByteArray &payload);
    std::vector<Entry> oldest(int count) const;
    void remove(const std::vector<Entry> &entries);
    int count() const;

    const QString &databasePath() const { return m_databasePath; }
    bool isOpen() const { return m_open; }

private:
    enum class OpenResult { ready, damaged, failed };

    OpenResult open();
    OpenResult prepareSchema();
    void recoverFromDamage();
    void close();

    QString m_databasePath;
    QString m_connectionName;
    int m_capacity;
    bool m_open = false;
};

} // namespace vistrel
