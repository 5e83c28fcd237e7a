/*
 * Runs EventUploadClient against a loopback HTTP server, with its SQLite queue in a temporary
 * folder. Events pass from track() or identify() into the queue, and go out when a batch is full,
 * when the timer fires or on flush(). A successful or refused upload removes them; a server error
 * keeps them for a later retry. Because an upload starts within track() or not at all, a test can
 * show that nothing is sent by checking isUploading() right after the call, and needs waitUntil
 * only when it expects an answer.
 */
#include "services/analytics/EventUploadClient.h"
#include "LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

class EventUploadClientTest : public ::testing::Test {
protected:
    // Every call within a test gives the same database path, so a second client finds what the
    // first one left in the queue. The batch size keeps its default unless a test changes it.
    EventUploadOptions options(const QString &key = QStringLiteral("test-key")) const
    {
        EventUploadOptions result;
        result.apiKey = key;
        result.uploadUrl = m_server.url();
        result.databasePath = m_folder.path() + QStringLiteral("/queue.sqlite");
        // Long enough that the timer never fires during a test; tests about the timer shorten it.
        result.flushInterval = 1h;
        result.firstRetryDelay = 50ms;
        return result;
    }

    // Keeps the order in the body, which is the order in which the events were tracked.
    static QStringList eventTypes(const QJsonObject &body)
    {
        QStringList types;
        for (const auto &event : body.value(QStringLiteral("events")).toArray())
            types << event.toObject().value(QStringLiteral("event_type")).toString();
        return types;
    }

    QTemporaryDir m_folder;
    test::LoopbackHttpServer m_server;
};

TEST_F(EventUploadClientTest, SendsABatchOnceThirtyAreWaiting)
{
    EventUploadClient client(options());
    client.setUserId(QStringLiteral("0123456789ABCDEF0123"));
    // One event short of the default batch of 30, so nothing may start yet.
    for (int i = 0; i < 29; ++i)
        client.track(QStringLiteral("share"), {{QStringLiteral("n"), i}});
    EXPECT_FALSE(client.isUploading()); // an upload starts within track(), or not at all
    EXPECT_EQ(client.queuedCount(), 29);

    client.track(QStringLiteral("save"), {});
    ASSERT_TRUE(waitUntil([&] { return client.queuedCount() == 0; }));
    // All thirty events travel in a single request.
    ASSERT_EQ(m_server.requests.size(), 1u);
    const QJsonObject body = m_server.requests.front();
    EXPECT_EQ(body.value(QStringLiteral("api_key")).toString(), QStringLiteral("test-key"));
    const QJsonArray events = body.value(QStringLiteral("events")).toArray();
    ASSERT_EQ(events.size(), 30);
    const QJsonObject first = events.first().toObject();
    EXPECT_EQ(first.value(QStringLiteral("event_type")).toString(), QStringLiteral("share"));
    EXPECT_EQ(first.value(QStringLiteral("event_properties")).toObject().value(QStringLiteral("n")).toInt(), 0);
    EXPECT_EQ(first.value(QStringLiteral("user_id")).toString(), QStringLiteral("0123456789ABCDEF0123"));
    EXPECT_GT(first.value(QStringLiteral("time")).toDouble(), 1.7e12);
    EXPECT_FALSE(first.value(QStringLiteral("insert_id")).toString().isEmpty());
    EXPECT_EQ(events.last().toObject().value(QStringLiteral("event_type")).toString(), QStringLiteral("save"));
}

TEST_F(EventUploadClientTest, TheTimerSendsWhatIsWaiting)
{
    auto settings = options();
    // Two events are far below a full batch, so only the timer can send them. It cannot fire
    // before waitUntil runs the event loop, so both are queued by then and share the first
    // request.
    settings.flushInterval = 100ms;
    EventUploadClient client(settings);
    client.track(QStringLiteral("share"), {});
    client.identify({{QStringLiteral("language"), QStringLiteral("German")}});
    ASSERT_TRUE(waitUntil([&] { return !m_server.requests.empty() && client.queuedCount() == 0; }));
    EXPECT_EQ(eventTypes(m_server.requests.front()), (QStringList{"share", "$identify"}));
    const QJsonObject identify = m_server.requests.front()[QStringLiteral("events")].toArray()[1].toObject();
    EXPECT_EQ(
        identify[QStringLiteral("user_properties")][QStringLiteral("$set")][QStringLiteral("language")].toString(),
        QStringLiteral("German"));
}

TEST_F(EventUploadClientTest, NothingIsSentWithoutAKeyAndTheQueueStaysBounded)
{
    auto settings = options(QString());
    settings.flushInterval = 20ms;
    settings.capacity = 10;
    EventUploadClient client(settings);
    for (int i = 0; i < 45; ++i)
        client.track(QStringLiteral("share"), {{QStringLiteral("n"), i}});
    client.flush(); // what the timer would do
    EXPECT_FALSE(client.isUploading());
    EXPECT_FALSE(client.sendsEvents());
    // Of the 45 events only 10 remain: the capacity holds even though no upload ever empties the
    // queue.
    EXPECT_EQ(client.queuedCount(), 10);
}

TEST_F(EventUploadClientTest, TheQueueDropsTheOldestBeyondItsCapacity)
{
    auto settings = options();
    settings.capacity = 5;
    // Larger than the capacity, so the first client never has a full batch and sends nothing.
    settings.batchSize = 100;
    {
        // The inner scope destroys this client, and so ends its use of the database, before the
        // second one opens the same file.
        EventUploadClient client(settings);
        for (int i = 0; i < 12; ++i)
            client.track(QStringLiteral("share"), {{QStringLiteral("n"), i}});
        EXPECT_EQ(client.queuedCount(), 5);
    }
    settings.batchSize = 5; // the next launch finds a full batch waiting and sends it at once
    EventUploadClient client(settings);
    ASSERT_TRUE(waitUntil([&] { return m_server.requests.size() == 1u; }));
    const QJsonArray events = m_server.requests.front()[QStringLiteral("events")].toArray();
    ASSERT_EQ(events.size(), 5);
    // Events 0 to 11 were tracked and five were kept, so 0 to 6 were dropped and 7 to 11 remain.
    EXPECT_EQ(events.first()[QStringLiteral("event_properties")][QStringLiteral("n")].toInt(), 7);
    EXPECT_EQ(events.last()[QStringLiteral("event_properties")][QStringLiteral("n")].toInt(), 11);
}

TEST_F(EventUploadClientTest, AFailedUploadKeepsItsEventsAndNothingIsSentBeforeTheRetry)
{
    m_server.setStatus(500);
    auto settings = options();
    settings.batchSize = 3;
    settings.firstRetryDelay = 1h; // the retry never comes during the test
    EventUploadClient client(settings);
    for (int i = 0; i < 3; ++i)
        client.track(QStringLiteral("share"), {});
    // The server records a request before the client has handled the answer, so the test also
    // waits for the upload to end; only then is the back-off in force.
    ASSERT_TRUE(waitUntil([&] { return m_server.requests.size() == 1u && !client.isUploading(); }));
    EXPECT_EQ(client.queuedCount(), 3);

    client.track(QStringLiteral("save"), {}); // a full batch waits, but the client is backing off
    EXPECT_FALSE(client.isUploading());
    // An explicit flush does not cut the back-off short either.
    client.flush();
    EXPECT_FALSE(client.isUploading());
    EXPECT_EQ(client.queuedCount(), 4);
    EXPECT_EQ(m_server.requests.size(), 1u);
}

TEST_F(EventUploadClientTest, AFailedUploadIsTriedAgainWithTheSameEvents)
{
    // Only the next request fails; the retry after it gets the server's normal answer.
    m_server.answerNext(500);
    auto settings = options();
    settings.batchSize = 3;
    EventUploadClient client(settings);
    for (int i = 0; i < 3; ++i)
        client.track(QStringLiteral("share"), {});
    // The failed attempt keeps its events, so the queue can reach zero only through the retry.
    ASSERT_TRUE(waitUntil([&] { return client.queuedCount() == 0; }));
    ASSERT_EQ(m_server.requests.size(), 2u);
    const auto ids = [](const QJsonObject &body) {
        QStringList result;
        for (const auto &event : body[QStringLiteral("events")].toArray())
            result << event[QStringLiteral("insert_id")].toString();
        return result;
    };
    // Without this check, two empty lists would also compare as equal below.
    EXPECT_EQ(ids(m_server.requests[0]).size(), 3);
    // The ids are fixed when an event is queued, not when it is sent, so a receiver can recognise
    // a batch that arrives twice.
    EXPECT_EQ(ids(m_server.requests[0]), ids(m_server.requests[1]));
}

TEST_F(EventUploadClientTest, ARefusedBatchIsDroppedSoLaterEventsStillGo)
{
    // Unlike the 500 in the tests above, a 400 is final: sending the same batch again would block
    // the queue behind it.
    m_server.setStatus(400);
    auto settings = options();
    settings.batchSize = 2;
    EventUploadClient client(settings);
    client.track(QStringLiteral("share"), {});
    client.track(QStringLiteral("share"), {});
    ASSERT_TRUE(waitUntil([&] { return m_server.requests.size() == 1u && !client.isUploading(); }));
    EXPECT_EQ(client.queuedCount(), 0);
}

// Plain http passes only for a loopback host, given by name, IPv4 or IPv6 address. Another scheme
// fails even on loopback, as do text that is no address and an empty one.
TEST_F(EventUploadClientTest, TheAddressRuleAcceptsHttpsAndLoopbackHttpOnly)
{
    const struct {
        const char *url;
        bool acceptable;
    } cases[] = {
        {"https://api.example.com/batch", true},
        {"http://127.0.0.1:8080/batch", true},
        {"http://localhost/batch", true},
        {"http://[::1]:9/batch", true},
        {"http://api.example.com/batch", false},
        {"ftp://127.0.0.1/batch", false},
        {"not a url", false},
        {"", false},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(EventUploadOptions::isAcceptableUploadUrl(QUrl(QString::fromLatin1(entry.url))), entry.acceptable)
            << entry.url;
}

TEST_F(EventUploadClientTest, TheClientStartsNoRequestToAnAddressThatIsNotHttpsOrLoopback)
{
    // The refused cases that name this port use the real one, so that a wrong request could reach
    // the server and be counted.
    const int port = m_server.url().port();
    const struct {
        QString url;
        bool sends;
    } cases[] = {
        // 0.0.0.0 reaches this machine, so a request that should not be made would arrive here.
        {QStringLiteral("http://0.0.0.0:%1/batch").arg(port), false},
        {QStringLiteral("http://api.example.com/batch"), false},
        {QStringLiteral("http://192.168.1.10:%1/batch").arg(port), false},
        {QStringLiteral("ftp://127.0.0.1:%1/batch").arg(port), false},
        {QStringLiteral("http://localhost:%1/batch").arg(port), true},
        {QStringLiteral("http://127.0.0.1:%1/batch").arg(port), true},
    };
    std::size_t expectedRequests = 0;
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.url.toStdString());
        auto settings = options();
        settings.uploadUrl = QUrl(entry.url);
        // Makes every track() call fill a batch, so an upload would start at once wherever it is
        // allowed.
        settings.batchSize = 1;
        // Each case needs an empty queue. Otherwise events kept by the refused cases would add up,
        // breaking the count of 1, and would be sent by the first accepted case.
        QFile::remove(settings.databasePath);
        EventUploadClient client(settings);
        EXPECT_EQ(client.sendsEvents(), entry.sends);
        client.track(QStringLiteral("share"), {});
        client.flush();
        EXPECT_EQ(client.isUploading(), entry.sends) << "an upload starts within track(), or not at all";
        if (entry.sends) {
            ++expectedRequests;
            ASSERT_TRUE(waitUntil([&] { return client.queuedCount() == 0; }));
        } else {
            EXPECT_EQ(client.queuedCount(), 1) << "the event stays on this machine";
        }
        // The server's list is not cleared between cases, so the expected number is a running
        // total: 0 through the four refused cases, then 1 and 2.
        EXPECT_EQ(m_server.requests.size(), expectedRequests);
    }
}

TEST_F(EventUploadClientTest, ADamagedQueueIsMovedAsideAndANewOneStarted)
{
    const QString path = options().databasePath;
    // A SQLite file starts with a fixed header, so a run of x is recognised as damaged.
    const QByteArray garbage(4096, 'x');
    test::writeFile(path, garbage);
    // No key, so both events stay in the new queue and can be counted.
    auto settings = options(QString());
    EventUploadClient client(settings);
    client.track(QStringLiteral("share"), {});
    client.track(QStringLiteral("save"), {});
    EXPECT_EQ(client.queuedCount(), 2);
    // The old bytes are kept unchanged beside the new queue, not deleted.
    EXPECT_EQ(test::readFile(path + QStringLiteral(".corrupt")), garbage);
}

} // namespace
} // namespace vistrel
