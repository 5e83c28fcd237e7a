#pragma once

#include "services/feedback/FeatureRequest.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vistrel {

// The feature-request board's records in an SQLite database: the requests, one vote per
// installation and request, and the outbox of proposals and votes waiting to be sent to a
// board server. Several windows and processes may use one database at once: it runs in
// write-ahead-log mode, waits for another writer's lock instead of failing, and writes each
// change with its outbox entry in one transaction, so a process killed mid-write leaves every
// committed record and nothing half-written. Nothing here throws; a store that cannot open its
// database holds nothing and refuses every write.
class FeatureRequestStore {
public:
    struct OutboxEntry {
        qint64 id = 0;
        QByteArray payload; // one JSON object
    };

    // ":memory:" keeps the board in memory for the life of the store. Without `keepsOutbox`
    // (no board server configured) proposals and votes stay on this machine only.
    explicit FeatureRequestStore(QString databasePath, bool keepsOutbox = false);
    static constexpr int outboxCapacity = 1000; // the oldest entries beyond this are dropped
    ~FeatureRequestStore();
    FeatureRequestStore(const FeatureRequestStore &) = delete;
    FeatureRequestStore &operator=(const FeatureRequestStore &) = delete;

    bool isOpen() const { return m_open; }
    const QString &databasePath() const { return m_databasePath; }

    // Every request, most votes first, then the older first. `voter` marks the ones it voted for.
    std::vector<FeatureRequest> requests(const QString &voter) const;

    // Checks a proposal's texts against the limits without storing anything.
    static ProposalResult check(const QString &title, const QString &description);
    // Adds a request with no votes; `proposer` is the installation identifier sent with it.
    // `createdId` receives the new request's id when it was added.
    ProposalResult propose(const QString &title, const QString &description, const QString &proposer,
                           QString *createdId = nullptr);
    VoteResult vote(const QString &requestId, const QString &voter);

    // The outbox, oldest first; entries are removed once a board server has taken them.
    std::vector<OutboxEntry> outbox(int count) const;
    void removeFromOutbox(const std::vector<OutboxEntry> &entries);
    int outboxCount() const;

private:
    bool open();
    void close();
    // Runs `write` inside BEGIN IMMEDIATE ... COMMIT, rolling back when it returns false.
    template <typename Write> bool inWriteTransaction(Write write);
    // Inside a write transaction: queues one payload, dropping the oldest beyond the capacity.
    bool appendToOutbox(const QByteArray &payload);

    QString m_databasePath;
    QString m_connectionName;
    bool m_keepsOutbox;
    bool m_open = false;
};

} // namespace vistrel
