/*
 * Keeps the board in SQLite through one named Qt connection per store, looked up by name at each
 * use instead of being held as a member. The constructor opens it and creates the tables; if that
 * fails, reads return nothing and writes are refused. Proposals, votes and outbox removals run
 * through inWriteTransaction(), so a change and its outbox entry are committed together or not at
 * all. An uploader reads entries with outbox() and hands the same ones to removeFromOutbox() when
 * it is done with them.
 */
#include "services/feedback/FeatureRequestStore.h"

#include "services/ServicesLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <atomic>

namespace vistrel {

namespace {

// Qt connection names are shared by the whole process, and adding a name again replaces the
// earlier connection. The atomic counter gives every store its own name, even when stores are
// created on different threads.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("vistrel-feature-board-%1").arg(++counter);
}

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Trimmed, and never null: SQLite stores a null QString as NULL, not as empty text.
QString cleaned(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

QByteArray compact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Logs a failure under the name in `what` and returns false, which the write lambdas pass on to
// have their transaction rolled back.
bool exec(QSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    qCWarning(servicesLog, "feature board: %s failed: %s", what, qPrintable(query.lastError().text()));
    return false;
}

} // namespace

FeatureRequestStore::FeatureRequestStore(QString databasePath, bool keepsOutbox)
    : m_databasePath(std::move(databasePath))
    , m_connectionName(nextConnectionName())
    , m_keepsOutbox(keepsOutbox)
{
    if (!open()) {
        qCWarning(servicesLog, "feature board database cannot be opened; the board is empty");
        // open() can also fail after the connection was made, while creating the tables; m_open is
        // then already true, and close() resets it.
        close();
    }
}

FeatureRequestStore::~FeatureRequestStore() { close(); }

bool FeatureRequestStore::open()
{
    // SQLite creates a missing database file but not the folders above it. An in-memory board has
    // no folder.
    if (m_databasePath != QLatin1String(":memory:"))
        QDir().mkpath(QFileInfo(m_databasePath).absolutePath());
    {
        // The connect options take effect only when the connection opens, so they are set before
        // open().
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_databasePath);
        // Another window or process may hold the write lock for a moment: wait for it.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        m_open = db.open();
    }
    if (!m_open)
        return false;
    // The `false` asks Qt not to open the connection by itself if it is closed.
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Readers never block the writer and a killed writer leaves only an unfinished log tail,
    // which SQLite discards on the next open. Full sync: these are the user's own words.
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // Two processes starting together take turns here, and the second finds the tables already
    // made.
    return inWriteTransaction([this] {
        QSqlQuery schema(QSqlDatabase::database(m_connectionName, false));
        // The key over request and voter is what limits an installation to one vote per request.
        // AUTOINCREMENT keeps outbox ids from being used again after a deletion, so removing a
        // batch by id cannot hit a later entry.
        for (const char *statement : {
                 "CREATE TABLE IF NOT EXISTS requests (id TEXT PRIMARY KEY, title TEXT NOT NULL, "
                 "description TEXT NOT NULL, proposer TEXT NOT NULL, created_ms INTEGER NOT NULL)",
                 "CREATE TABLE IF NOT EXISTS votes (request_id TEXT NOT NULL REFERENCES requests(id), "
                 "voter TEXT NOT NULL, created_ms INTEGER NOT NULL, PRIMARY KEY (request_id, voter))",
                 "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, payload BLOB NOT NULL)",
             }) {
            schema.prepare(QLatin1String(statement));
            if (!exec(schema, "creating the tables"))
                return false;
        }
        return true;
    });
}

void FeatureRequestStore::close()
{
    // The check lets close() run twice, as it does when the constructor fails to open and the
    // destructor follows.
    if (QSqlDatabase::contains(m_connectionName)) {
        // The temporary handle ends with this statement; Qt expects no handle to be in use when
        // the connection is removed.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_open = false;
}

// Returns true only once the commit has succeeded. Calls must not be nested, because SQLite
// refuses a BEGIN inside a transaction.
template <typename Write> bool FeatureRequestStore::inWriteTransaction(Write write)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        return false;
    QSqlQuery control(db);
    // IMMEDIATE takes the write lock at once (waiting for another writer through the busy
    // timeout); a deferred transaction that reads first could not upgrade while another
    // process writes.
    control.prepare(QStringLiteral("BEGIN IMMEDIATE"));
    if (!exec(control, "starting a write"))
        return false;
    if (write()) {
        control.prepare(QStringLiteral("COMMIT"));
        if (exec(control, "committing"))
            return true;
    }
    // Reached when `write` gave up and also when COMMIT failed. In the second case the transaction
    // can still be open, and the next BEGIN would fail if it were left so.
    control.prepare(QStringLiteral("ROLLBACK"));
    control.exec();
    return false;
}

std::vector<FeatureRequest> FeatureRequestStore::requests(const QString &voter) const
{
    std::vector<FeatureRequest> result;
    if (!m_open)
        return result;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Counting in subqueries keeps requests without votes in the list. Requests with 2, 5 and 2
    // votes created at 10, 20 and 5 ms come out as the one with 5 votes, then the one from 5 ms,
    // then the one from 10 ms. The rowid settles requests made in the same millisecond.
    query.prepare(QStringLiteral("SELECT r.id, r.title, r.description, r.created_ms, "
                                 "(SELECT COUNT(*) FROM votes v WHERE v.request_id = r.id) AS total, "
                                 "EXISTS (SELECT 1 FROM votes v WHERE v.request_id = r.id AND v.voter = ?) AS mine "
                                 "FROM requests r ORDER BY total DESC, r.created_ms ASC, r.rowid ASC"));
    query.addBindValue(voter);
    if (!exec(query, "reading the requests"))
        return result;
    while (query.next()) {
        FeatureRequest request;
        request.id = query.value(0).toString();
        request.title = query.value(1).toString();
        request.description = query.value(2).toString();
        request.createdMs = query.value(3).toLongLong();
        request.votes = query.value(4).toInt();
        request.votedByMe = query.value(5).toBool();
        result.push_back(std::move(request));
    }
    return result;
}

// Here `added` only means that the texts pass. Lengths are taken after trimming, so 80 characters
// between spaces are accepted and 81 are not. The title is checked first, so its problem is the
// one reported when both texts are wrong.
ProposalResult FeatureRequestStore::check(const QString &title, const QString &description)
{
    const QString trimmedTitle = title.trimmed();
    if (trimmedTitle.isEmpty())
        return ProposalResult::titleMissing;
    if (trimmedTitle.size() > featureTitleLimit)
        return ProposalResult::titleTooLong;
    if (description.trimmed().size() > featureDescriptionLimit)
        return ProposalResult::descriptionTooLong;
    return ProposalResult::added;
}

ProposalResult FeatureRequestStore::propose(const QString &title, const QString &description, const QString &proposer,
                                            QString *createdId)
{
    if (const ProposalResult checked = check(title, description); checked != ProposalResult::added)
        return checked;
    // The id and the time are fixed once, before the transaction, so the stored row and the outbox
    // entry carry the same values.
    const QString id = newId();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool written = inWriteTransaction([&] {
        QSqlQuery insert(QSqlDatabase::database(m_connectionName, false));
        insert.prepare(QStringLiteral(
            "INSERT INTO requests (id, title, description, proposer, created_ms) VALUES (?, ?, ?, ?, ?)"));
        insert.addBindValue(id);
        insert.addBindValue(cleaned(title));
        insert.addBindValue(cleaned(description));
        insert.addBindValue(proposer);
        insert.addBindValue(now);
        if (!exec(insert, "adding a request"))
            return false;
        if (!m_keepsOutbox)
            return true;
        // "id" names this outbox entry, while "request_id" names the request, the value that later
        // votes refer to. Returning false here also undoes the insert above.
        return appendToOutbox(compact({{QStringLiteral("type"), QStringLiteral("proposal")},
                                       {QStringLiteral("id"), newId()},
                                       {QStringLiteral("request_id"), id},
                                       {QStringLiteral("title"), cleaned(title)},
                                       {QStringLiteral("description"), cleaned(description)},
                                       {QStringLiteral("installation_id"), proposer},
                                       {QStringLiteral("time"), now}}));
    });
    if (!written)
        return ProposalResult::failed;
    // Left untouched when the proposal is refused or cannot be written.
    if (createdId)
        *createdId = id;
    return ProposalResult::added;
}

// The transaction helper reports only success or failure, so the lambda leaves the reason in
// `result`. It starts as `failed`, which also covers a transaction that never began.
VoteResult FeatureRequestStore::vote(const QString &requestId, const QString &voter)
{
    // Stored as it is, an empty identifier would make all installations without one share a single
    // vote.
    if (voter.isEmpty())
        return VoteResult::failed;
    VoteResult result = VoteResult::failed;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool committed = inWriteTransaction([&] {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        QSqlQuery known(db);
        known.prepare(QStringLiteral("SELECT 1 FROM requests WHERE id = ?"));
        known.addBindValue(requestId);
        if (!exec(known, "finding a request"))
            return false;
        // Looking first gives an unknown request its own answer. OR IGNORE does not cover foreign
        // keys, so the insert alone would end as a plain failure.
        if (!known.next()) {
            result = VoteResult::unknownRequest;
            return false;
        }
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT OR IGNORE INTO votes (request_id, voter, created_ms) VALUES (?, ?, ?)"));
        insert.addBindValue(requestId);
        insert.addBindValue(voter);
        insert.addBindValue(now);
        if (!exec(insert, "adding a vote"))
            return false;
        // OR IGNORE skips a row whose request and voter are already there and reports no error;
        // zero affected rows is how a second vote shows. Returning false rolls back a transaction
        // that changed nothing.
        if (insert.numRowsAffected() == 0) {
            result = VoteResult::alreadyVoted;
            return false;
        }
        if (m_keepsOutbox && !appendToOutbox(compact({{QStringLiteral("type"), QStringLiteral("vote")},
                                                      {QStringLiteral("id"), newId()},
                                                      {QStringLiteral("request_id"), requestId},
                                                      {QStringLiteral("installation_id"), voter},
                                                      {QStringLiteral("time"), now}})))
            return false;
        result = VoteResult::counted;
        return true;
    });
    // A vote whose commit failed is not counted.
    if (result == VoteResult::counted && !committed)
        return VoteResult::failed;
    return result;
}

bool FeatureRequestStore::appendToOutbox(const QByteArray &payload)
{
    QSqlQuery insert(QSqlDatabase::database(m_connectionName, false));
    insert.prepare(QStringLiteral("INSERT INTO outbox (payload) VALUES (?)"));
    insert.addBindValue(payload);
    if (!exec(insert, "queueing for upload"))
        return false;
    QSqlQuery trim(QSqlDatabase::database(m_connectionName, false));
    // Newest first, OFFSET 1000 lands on the 1001st entry, and that one and all older ones go.
    // With ids 1 to 1001 the subquery gives 1, and 2 to 1001 stay. With 1000 entries or fewer it
    // gives NULL, which no id compares to, so nothing is deleted. Counting rows instead of
    // subtracting ids keeps this right when the ids have gaps.
    trim.prepare(
        QStringLiteral("DELETE FROM outbox WHERE id <= (SELECT id FROM outbox ORDER BY id DESC LIMIT 1 OFFSET ?)"));
    trim.addBindValue(outboxCapacity);
    return exec(trim, "trimming the upload queue");
}

// Reading does not claim the entries: until they are removed, another call or another process gets
// the same ones.
std::vector<FeatureRequestStore::OutboxEntry> FeatureRequestStore::outbox(int count) const
{
    std::vector<OutboxEntry> entries;
    if (!m_open)
        return entries;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("SELECT id, payload FROM outbox ORDER BY id LIMIT ?"));
    query.addBindValue(count);
    if (!exec(query, "reading the upload queue"))
        return entries;
    while (query.next())
        entries.push_back({query.value(0).toLongLong(), query.value(1).toByteArray()});
    return entries;
}

void FeatureRequestStore::removeFromOutbox(const std::vector<OutboxEntry> &entries)
{
    if (entries.empty())
        return;
    // One transaction for the batch: if a deletion fails, all its entries stay queued and are read
    // again later.
    inWriteTransaction([&] {
        QSqlQuery remove(QSqlDatabase::database(m_connectionName, false));
        remove.prepare(QStringLiteral("DELETE FROM outbox WHERE id = ?"));
        // The statement is prepared once; after each exec() Qt binds from the first placeholder
        // again. An id that is already gone, trimmed or removed by another process, deletes no row
        // and is no error.
        for (const OutboxEntry &entry : entries) {
            remove.addBindValue(entry.id);
            if (!exec(remove, "removing sent entries"))
                return false;
        }
        return true;
    });
}

// A result of 0 can mean an empty queue, a closed store or a failed query.
int FeatureRequestStore::outboxCount() const
{
    if (!m_open)
        return 0;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM outbox"));
    if (!exec(query, "counting the upload queue") || !query.next())
        return 0;
    return query.value(0).toInt();
}

} // namespace vistrel
