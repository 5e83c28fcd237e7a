/*
 * Keeps event payloads in an SQLite table whose rising ids give their order. The constructor opens
 * the file, checks it and creates the table, and m_open then tells the other methods whether there
 * is a database to use. Readers take entries with oldest() and hand the same entries to remove()
 * once they are done with, so a row survives until it is removed or trimmed. Damage found on
 * opening or on an insert leads to recoverFromDamage(), while other errors leave the file alone.
 */
#include "services/analytics/EventQueue.h"

#include "services/ServicesLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace vistrel {

namespace {

QString nextConnectionName()
{
    // Qt connections are global and looked up by name, so each queue needs its own; a shared name
    // would replace the connection of another queue.
    static std::atomic<int> counter{0};
    return QStringLiteral("vistrel-event-queue-%1").arg(++counter);
}

// SQLITE_CORRUPT and SQLITE_NOTADB: the file is not a usable database, as opposed to a full disk
// or a busy lock, which must not cost the queued events.
bool isDamage(const QSqlError &error)
{
    bool ok = false;
    // SQLite's extended codes keep the primary code in the low byte, so 267 & 0xff gives 11 and
    // still counts as corruption. Without a numeric code, ok is false and the error is not taken
    // for damage.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 11 || code == 26);
}

} // namespace

EventQueue::EventQueue(QString databasePath, int capacity)
    : m_databasePath(std::move(databasePath))
    , m_connectionName(nextConnectionName())
    , m_capacity(std::max(1, capacity))
{
    switch (open()) {
    case OpenResult::ready: break;
    case OpenResult::damaged: recoverFromDamage(); break;
    case OpenResult::failed:
        close();
        qCWarning(servicesLog, "analytics queue database cannot be opened; events are not kept");
        break;
    }
}

EventQueue::~EventQueue() { close(); }

EventQueue::OpenResult EventQueue::open()
{
    QDir().mkpath(QFileInfo(m_databasePath).absolutePath());
    {
        // The block ends this handle's life before the connection can be removed; Qt expects no
        // QSqlDatabase copy to be left when removeDatabase() runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_databasePath);
        // Another running instance may hold the lock for a moment; never wait long for it.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        m_open = db.open();
    }
    return m_open ? prepareSchema() : OpenResult::failed;
}

EventQueue::OpenResult EventQueue::prepareSchema()
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return isDamage(query.lastError()) ? OpenResult::damaged : OpenResult::failed;
    // A sound database answers with the single row "ok"; otherwise the rows describe the problems
    // found.
    if (!query.next() || query.value(0).toString() != QStringLiteral("ok"))
        return OpenResult::damaged;
    // Write-ahead logging without a sync per commit keeps each event's insert short on the main
    // thread; a power cut may lose the last events but never damages the queue.
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (query.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, payload BLOB NOT NULL)")))
        return OpenResult::ready;
    return isDamage(query.lastError()) ? OpenResult::damaged : OpenResult::failed;
}

void EventQueue::close()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_open = false;
}

void EventQueue::recoverFromDamage()
{
    // The connection has to be closed before its file is moved or deleted.
    close();
    qCWarning(servicesLog, "analytics queue database is damaged; moving it aside and starting a new one");
    const QString aside = m_databasePath + QStringLiteral(".corrupt");
    // QFile::rename() does not overwrite, so an earlier set-aside copy has to go first; only the
    // latest damaged file is kept.
    QFile::remove(aside);
    if (!QFile::rename(m_databasePath, aside))
        QFile::remove(m_databasePath);
    // These side files belong to the old database, and SQLite could try to apply a leftover log to
    // the new one.
    for (const char *suffix : {"-wal", "-shm"})
        QFile::remove(m_databasePath + QLatin1String(suffix));
    // A second failure of either kind closes the queue instead of recovering again, so this cannot
    // loop.
    if (open() != OpenResult::ready) {
        close();
        qCWarning(servicesLog, "analytics queue database cannot be opened; events are not kept");
    }
}

bool EventQueue::append(const QByteArray &payload)
{
    // The second attempt stores the same payload in the fresh database after a recovery. If that
    // recovery could not open one, m_open is false and the loop ends.
    for (int attempt = 0; attempt < 2 && m_open; ++attempt) {
        QSqlQuery insert(QSqlDatabase::database(m_connectionName, false));
        insert.prepare(QStringLiteral("INSERT INTO events (payload) VALUES (?)"));
        insert.addBindValue(payload);
        if (insert.exec()) {
            QSqlQuery trim(QSqlDatabase::database(m_connectionName, false));
            // The subquery finds the newest row that is over the limit. With a capacity of 3 and
            // ids 1 to 4, skipping three from the newest lands on id 1, so rows up to 1 are
            // deleted. With no row over the limit it yields NULL and nothing matches.
            trim.prepare(QStringLiteral(
                "DELETE FROM events WHERE id <= (SELECT id FROM events ORDER BY id DESC LIMIT 1 OFFSET ?)"));
            trim.addBindValue(m_capacity);
            trim.exec();
            return true;
        }
        if (!isDamage(insert.lastError()))
            return false;
        recoverFromDamage();
    }
    return false;
}

std::vector<EventQueue::Entry> EventQueue::oldest(int count) const
{
    std::vector<Entry> entries;
    if (!m_open)
        return entries;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("SELECT id, payload FROM events ORDER BY id LIMIT ?"));
    query.addBindValue(count);
    if (!query.exec())
        return entries;
    while (query.next())
        entries.push_back({query.value(0).toLongLong(), query.value(1).toByteArray()});
    return entries;
}

void EventQueue::remove(const std::vector<Entry> &entries)
{
    if (!m_open || entries.empty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // One transaction means one commit for the whole batch rather than one per row. An id that was
    // trimmed in the meantime simply matches no row.
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM events WHERE id = ?"));
    for (const Entry &entry : entries) {
        query.addBindValue(entry.id);
        query.exec();
    }
    db.commit();
}

int EventQueue::count() const
{
    if (!m_open)
        return 0;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM events")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

} // namespace vistrel
