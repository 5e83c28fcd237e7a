/*
 * Follows a change from FeatureBoardClient through the store's outbox to the uploader and a
 * loopback HTTP server. An accepted proposal or vote is saved on the board and, if the board is
 * shared, also placed in the outbox. A successful or refused upload clears its outbox entries,
 * while a server error leaves them for a retry or the next launch. The board's own list is not
 * affected by how an upload ends. Uploads are asynchronous, so tests wait for the outbox to empty
 * before they look at the requests.
 */
#include "services/feedback/FeatureBoardClient.h"
#include "services/feedback/FeatureBoardUploader.h"
#include "services/feedback/FeatureRequestStore.h"
#include "LoopbackHttpServer.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

class FeatureBoardUploaderTest : public ::testing::Test {
protected:
    FeatureBoardUploadOptions options(const QString &key = QStringLiteral("board-key")) const
    {
        FeatureBoardUploadOptions result;
        result.apiKey = key;
        result.uploadUrl = m_server.url();
        // Keeps the wait short in the test that needs a second attempt.
        result.firstRetryDelay = 50ms;
        return result;
    }
    QString path() const { return m_folder.path() + QStringLiteral("/feature-requests.sqlite"); }

    // Keeps the order in the body, so a test can check that a proposal goes out before a vote on
    // it.
    static QStringList changeTypes(const QJsonObject &body)
    {
        QStringList types;
        for (const auto &change : body[QStringLiteral("changes")].toArray())
            types << change.toObject()[QStringLiteral("type")].toString();
        return types;
    }

    QTemporaryDir m_folder;
    test::LoopbackHttpServer m_server;
};

TEST_F(FeatureBoardUploaderTest, ProposalsAndVotesGoToTheBoardWithTheKeyAndTheInstallation)
{
    FeatureBoardClient board(path(), QStringLiteral("0123456789ABCDEF0123"), options());
    ASSERT_TRUE(board.isShared());
    ASSERT_EQ(board.propose(QStringLiteral("RAW support"), QStringLiteral("DNG files")), ProposalResult::added);
    const QString id = board.requests().front().id;
    ASSERT_EQ(board.vote(id), VoteResult::counted);
    // The board votes as its own installation, so the second vote is refused and must leave
    // nothing in the outbox.
    ASSERT_EQ(board.vote(id), VoteResult::alreadyVoted);

    ASSERT_TRUE(waitUntil([&] { return board.store().outboxCount() == 0 && !board.uploader().isUploading(); }));
    QStringList sent;
    // The proposal and the vote may share a request or go separately, depending on when the first
    // upload starts. The types are therefore collected over all bodies, and the key and
    // installation are checked in each.
    for (const QJsonObject &body : m_server.requests) {
        EXPECT_EQ(body[QStringLiteral("api_key")].toString(), QStringLiteral("board-key"));
        EXPECT_EQ(body[QStringLiteral("installation_id")].toString(), QStringLiteral("0123456789ABCDEF0123"));
        sent << changeTypes(body);
    }
    EXPECT_EQ(sent, (QStringList{"proposal", "vote"})) << "the refused vote is not sent";
    const QJsonObject proposal = m_server.requests.front()[QStringLiteral("changes")].toArray()[0].toObject();
    EXPECT_EQ(proposal[QStringLiteral("title")].toString(), QStringLiteral("RAW support"));
    EXPECT_EQ(proposal[QStringLiteral("request_id")].toString(), id);
    // The installation is named in the change itself as well as in the body around it.
    EXPECT_EQ(proposal[QStringLiteral("installation_id")].toString(), QStringLiteral("0123456789ABCDEF0123"));
}

TEST_F(FeatureBoardUploaderTest, AFailedUploadIsRetriedAndWhatIsLeftIsSentOnTheNextLaunch)
{
    m_server.setStatus(503);
    {
        // Leaving this scope destroys the client with its change unsent, which stands for quitting
        // the app.
        FeatureBoardClient board(path(), QStringLiteral("A"), options());
        ASSERT_EQ(board.propose(QStringLiteral("Kept"), QString()), ProposalResult::added);
        // Two requests prove a retry, since there is only one change to send.
        ASSERT_TRUE(waitUntil([&] { return m_server.requests.size() >= 2; })) << "retried after the first failure";
        EXPECT_EQ(board.store().outboxCount(), 1) << "a failed upload keeps its changes";
        EXPECT_EQ(changeTypes(m_server.requests[1]), QStringList{"proposal"});
    }
    // The app quit with the change unsent; the next launch sends it first.
    m_server.requests.clear();
    // Set before the new client is created, because it sends what is left in the outbox without
    // any further call.
    m_server.setStatus(200);
    FeatureBoardClient again(path(), QStringLiteral("A"), options());
    ASSERT_TRUE(waitUntil([&] { return again.store().outboxCount() == 0; }));
    // The waiting change is sent once, in one request.
    ASSERT_EQ(m_server.requests.size(), 1u);
    EXPECT_EQ(m_server.requests.front()[QStringLiteral("changes")].toArray()[0].toObject()[QStringLiteral("title")],
              QStringLiteral("Kept"));
}

TEST_F(FeatureBoardUploaderTest, ARefusedUploadIsDroppedSoLaterChangesStillGo)
{
    // Only the first upload is refused; the next one gets the server's normal answer.
    m_server.answerNext(400);
    FeatureBoardClient board(path(), QStringLiteral("A"), options());
    ASSERT_EQ(board.propose(QStringLiteral("Malformed for the server"), QString()), ProposalResult::added);
    // Waits for the refused upload to end completely, so that the next proposal goes out in a
    // request of its own.
    ASSERT_TRUE(waitUntil([&] { return board.store().outboxCount() == 0 && !board.uploader().isUploading(); }));
    ASSERT_EQ(board.propose(QStringLiteral("Next"), QString()), ProposalResult::added);
    ASSERT_TRUE(waitUntil([&] { return m_server.requests.size() == 2 && board.store().outboxCount() == 0; }));
    EXPECT_EQ(m_server.requests[1][QStringLiteral("changes")].toArray()[0].toObject()[QStringLiteral("title")],
              QStringLiteral("Next"));
    EXPECT_EQ(board.requests().size(), 2u) << "the board keeps both either way";
}

TEST_F(FeatureBoardUploaderTest, WithoutAKeyOrASafeAddressTheBoardStaysLocal)
{
    FeatureBoardUploadOptions plainHttp = options();
    plainHttp.uploadUrl = QUrl(QStringLiteral("http://boards.example.com/changes"));
    FeatureBoardUploadOptions noAddress = options();
    noAddress.uploadUrl = QUrl();
    const struct {
        const char *name;
        FeatureBoardUploadOptions options;
    } cases[] = {
        {"no key", options(QString())},
        {"http to another machine", plainHttp},
        {"no address", noAddress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so the first request on the board is the one proposed here
        // and the outbox starts empty.
        QTemporaryDir folder;
        FeatureBoardClient board(folder.path() + QStringLiteral("/board.sqlite"), QStringLiteral("A"), c.options);
        EXPECT_FALSE(board.isShared());
        ASSERT_EQ(board.propose(QStringLiteral("Local"), QString()), ProposalResult::added);
        EXPECT_EQ(board.vote(board.requests().front().id), VoteResult::counted);
        // Changes on a local board never enter the outbox, although the proposal and the vote
        // themselves succeed.
        EXPECT_EQ(board.store().outboxCount(), 0);
    }
    // Gives a connection that was wrongly opened a chance to reach the server before the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_server.requests.empty());
}

} // namespace
} // namespace vistrel
