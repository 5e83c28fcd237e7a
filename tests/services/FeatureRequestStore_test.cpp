/*
 * Tests FeatureRequestStore directly on a SQLite file, without a client or a server. Proposals are
 * trimmed and checked against length limits, and votes are limited to one for each installation
 * and request. When the store is opened with its outbox on, each accepted change is also saved
 * there as JSON. Several tests close a store and open another on the same path, to show that a
 * rule or a count holds on disk and not only in memory.
 */
#include "services/feedback/FeatureRequestStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

class FeatureRequestStoreTest : public ::testing::Test {
protected:
    // Nothing here creates the "board" folder, so the store has to do it when it opens the
    // database.
    QString path() const { return m_folder.path() + QStringLiteral("/board/feature-requests.sqlite"); }

    // Keeps the order of the list, which is what the sorting checks compare.
    static QStringList titles(const std::vector<FeatureRequest> &requests)
    {
        QStringList result;
        for (const FeatureRequest &request : requests)
            result << request.title;
        return result;
    }

    QTemporaryDir m_folder;
};

TEST_F(FeatureRequestStoreTest, ProposalsAreCheckedAgainstTheLimitsAfterTrimming)
{
    // Titles may have 80 characters and descriptions 500; the table tests each limit exactly and
    // one past it. The title inside spaces is 85 characters long but 80 after trimming, so it is
    // accepted.
    const QString a80(80, QLatin1Char('a'));
    const QString d500(500, QLatin1Char('d'));
    const struct {
        const char *name;
        QString title;
        QString description;
        ProposalResult expected;
    } cases[] = {
        {"empty title", QString(), QStringLiteral("words"), ProposalResult::titleMissing},
        {"blank title", QStringLiteral("  \t\n "), QString(), ProposalResult::titleMissing},
        {"title at the limit", a80, QString(), ProposalResult::added},
        {"title at the limit inside spaces", QStringLiteral("   ") + a80 + QStringLiteral("  "), QString(),
         ProposalResult::added},
        {"title one past the limit", a80 + QLatin1Char('b'), QString(), ProposalResult::titleTooLong},
        {"description at the limit", QStringLiteral("Tiles"), d500, ProposalResult::added},
        {"description one past the limit", QStringLiteral("Tiles"), d500 + QLatin1Char('e'),
         ProposalResult::descriptionTooLong},
    };
    FeatureRequestStore store(path());
    ASSERT_TRUE(store.isOpen());
    int added = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // check() needs no database, and propose() must come to the same result for each case, or
        // a form could accept text that the store then refuses.
        EXPECT_EQ(FeatureRequestStore::check(c.title, c.description), c.expected);
        EXPECT_EQ(store.propose(c.title, c.description, QStringLiteral("PROPOSER")), c.expected);
        added += c.expected == ProposalResult::added ? 1 : 0;
    }
    // Only the accepted ones were stored, trimmed.
    const auto requests = store.requests(QStringLiteral("PROPOSER"));
    // Three cases are accepted. Two of them have the same title after trimming, so equal titles
    // are stored as separate requests.
    ASSERT_EQ(int(requests.size()), added);
    for (const FeatureRequest &request : requests)
        EXPECT_EQ(request.title, request.title.trimmed());
}

TEST_F(FeatureRequestStoreTest, EachInstallationVotesOnceAndTheListIsSortedByVotes)
{
    QString first, second, third;
    {
        FeatureRequestStore store(path());
        ASSERT_EQ(store.propose(QStringLiteral("First"), QString(), QStringLiteral("A"), &first),
                  ProposalResult::added);
        ASSERT_EQ(store.propose(QStringLiteral("Second"), QStringLiteral("more"), QStringLiteral("A"), &second),
                  ProposalResult::added);
        ASSERT_EQ(store.propose(QStringLiteral("Third"), QString(), QStringLiteral("B"), &third),
                  ProposalResult::added);
        // With no votes yet, every request ties.
        EXPECT_EQ(titles(store.requests(QStringLiteral("A"))), (QStringList{"First", "Second", "Third"}))
            << "ties keep the order of proposal";

        EXPECT_EQ(store.vote(third, QStringLiteral("A")), VoteResult::counted);
        // B proposed this request and can still vote for it: proposing does not count as a vote.
        EXPECT_EQ(store.vote(third, QStringLiteral("B")), VoteResult::counted);
        EXPECT_EQ(store.vote(second, QStringLiteral("A")), VoteResult::counted);
        EXPECT_EQ(store.vote(third, QStringLiteral("A")), VoteResult::alreadyVoted);
        EXPECT_EQ(store.vote(QStringLiteral("no-such-request"), QStringLiteral("A")), VoteResult::unknownRequest);
        // An empty voter gives failed, not unknownRequest, although the request exists.
        EXPECT_EQ(store.vote(first, QString()), VoteResult::failed) << "a vote needs a voter";
    }
    // Read back from disk by a new store.
    FeatureRequestStore reopened(path());
    // Read as B, who voted only for the third request. The votes are the same for every reader,
    // but votedByMe depends on the name passed here.
    const auto requests = reopened.requests(QStringLiteral("B"));
    // The third request has two votes, the second one and the first none, which reverses the order
    // of proposal.
    ASSERT_EQ(titles(requests), (QStringList{"Third", "Second", "First"}));
    EXPECT_EQ(requests[0].votes, 2) << "the refused second vote is not counted";
    EXPECT_EQ(requests[1].votes, 1);
    EXPECT_EQ(requests[2].votes, 0);
    EXPECT_TRUE(requests[0].votedByMe);
    EXPECT_FALSE(requests[1].votedByMe);
    EXPECT_EQ(requests[1].description, QStringLiteral("more"));
    // The voters are stored with the request, so opening the store again does not allow a second
    // vote.
    EXPECT_EQ(reopened.vote(third, QStringLiteral("B")), VoteResult::alreadyVoted);
}

TEST_F(FeatureRequestStoreTest, TheOutboxHoldsEachCountedChangeOnlyWhenItIsKept)
{
    {
        // The second argument turns the outbox off: changes are saved on the board but not queued
        // for sending.
        FeatureRequestStore local(path(), false);
        QString id;
        local.propose(QStringLiteral("Local"), QString(), QStringLiteral("A"), &id);
        local.vote(id, QStringLiteral("A"));
        EXPECT_EQ(local.outboxCount(), 0);
    }
    // Same database, now with the outbox on. The local proposal and vote made before are not added
    // to it afterwards, so only changes from here on are expected.
    FeatureRequestStore store(path(), true);
    QString id;
    ASSERT_EQ(store.propose(QStringLiteral("Shared"), QStringLiteral("Why"), QStringLiteral("A"), &id),
              ProposalResult::added);
    ASSERT_EQ(store.vote(id, QStringLiteral("B")), VoteResult::counted);
    ASSERT_EQ(store.vote(id, QStringLiteral("B")), VoteResult::alreadyVoted);
    // One character past the title limit, to add a refused proposal to the refused vote above.
    ASSERT_EQ(store.propose(QString(81, QLatin1Char('x')), QString(), QStringLiteral("A")),
              ProposalResult::titleTooLong);

    const auto entries = store.outbox(10);
    // Two accepted changes, oldest first: the proposal, then the vote.
    ASSERT_EQ(entries.size(), 2u) << "refused changes are not sent";
    const QJsonObject proposal = QJsonDocument::fromJson(entries[0].payload).object();
    EXPECT_EQ(proposal[QStringLiteral("type")].toString(), QStringLiteral("proposal"));
    EXPECT_EQ(proposal[QStringLiteral("request_id")].toString(), id);
    EXPECT_EQ(proposal[QStringLiteral("title")].toString(), QStringLiteral("Shared"));
    EXPECT_EQ(proposal[QStringLiteral("description")].toString(), QStringLiteral("Why"));
    EXPECT_EQ(proposal[QStringLiteral("installation_id")].toString(), QStringLiteral("A"));
    const QJsonObject vote = QJsonDocument::fromJson(entries[1].payload).object();
    EXPECT_EQ(vote[QStringLiteral("type")].toString(), QStringLiteral("vote"));
    EXPECT_EQ(vote[QStringLiteral("installation_id")].toString(), QStringLiteral("B"));
    // Each change has an id of its own, apart from the request_id, so a proposal and a vote on it
    // can be told apart.
    EXPECT_NE(vote[QStringLiteral("id")].toString(), proposal[QStringLiteral("id")].toString());

    // Removes only the entries passed in, so a change added during an upload would stay for the
    // next one.
    store.removeFromOutbox({entries[0]});
    ASSERT_EQ(store.outbox(10).size(), 1u);
    EXPECT_EQ(store.outbox(10).front().id, entries[1].id);
}

TEST_F(FeatureRequestStoreTest, ADatabaseThatCannotBeOpenedHoldsNothingAndRefusesWrites)
{
    // A plain file where the board's folder should be.
    QFile blocker(m_folder.path() + QStringLiteral("/board"));
    // Opening for writing creates the file. A folder of the same name then cannot be made, so the
    // database cannot be opened.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FeatureRequestStore store(path(), true);
    EXPECT_FALSE(store.isOpen());
    // The title is valid, so the result is failed and not one of the limit errors. The calls below
    // give empty results instead of throwing.
    EXPECT_EQ(store.propose(QStringLiteral("Lost"), QString(), QStringLiteral("A")), ProposalResult::failed);
    EXPECT_TRUE(store.requests(QStringLiteral("A")).empty());
    EXPECT_EQ(store.outboxCount(), 0);
}

} // namespace
} // namespace vistrel
