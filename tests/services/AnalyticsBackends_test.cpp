/*
 * Drives two analytics back ends through their public calls and checks what comes out: JSON bodies
 * received by a loopback HTTP server for AmplitudeManager, and JSON lines in a temporary folder
 * for FirebaseManager. Both ignore calls made before start(). Uploads are asynchronous, so the
 * test that expects one waits with test::waitUntil, while the log files are read straight after
 * the calls that write them. Two tests give no key, so that events stay in the SQLite queue where
 * they can be counted or read back.
 */
#include "core/analytics/AnalyticsManager.h"
#include "services/analytics/AmplitudeManager.h"
#include "services/analytics/EventQueue.h"
#include "services/analytics/EventUploadClient.h"
#include "services/analytics/FirebaseManager.h"
#include "services/info/InfoDictionary.h"
#include "LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace std::chrono_literals;

// Skips empty pieces, because splitting a file that ends in a newline leaves one at the end. A
// line that does not parse as an object still adds an empty QJsonObject, so it counts towards the
// size the tests check.
std::vector<QJsonObject> jsonLines(const QString &path)
{
    std::vector<QJsonObject> lines;
    for (const QByteArray &line : test::readFile(path).split('\n')) {
        if (!line.isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

// The folder and the server belong to the fixture and the managers are locals of each test, so a
// manager is destroyed before the queue folder and the server it uses.
class AmplitudeManagerTest : public ::testing::Test {
protected:
    // Returns a manager that has not been started. With an empty key nothing is uploaded, so
    // queuedCount() then shows every event recorded so far.
    AmplitudeManager makeManager(const std::string &key = "key")
    {
        EventUploadOptions options;
        options.uploadUrl = m_server.url();
        options.databasePath = m_folder.path() + QStringLiteral("/queue.sqlite");
        // Short enough for the timer to send a handful of events that would not fill a batch.
        options.flushInterval = 50ms;
        return AmplitudeManager(key, options);
    }
    // Joins the events of all requests in order of arrival, so a test can index them without
    // knowing how the timer split them into batches.
    QJsonArray sentEvents()
    {
        QJsonArray all;
        for (const auto &body : m_server.requests) {
            for (const auto &event : body[QStringLiteral("events")].toArray())
                all.append(event);
        }
        return all;
    }

    QTemporaryDir m_folder;
    test::LoopbackHttpServer m_server;
};

TEST_F(AmplitudeManagerTest, CallsBeforeStartAreIgnored)
{
    AmplitudeManager manager = makeManager();
    manager.logEvent(AppEvent::share, {});
    manager.setUserId("0123456789ABCDEF0123");
    // There is no client until start(), so tests may use client() only after that call.
    EXPECT_EQ(manager.client(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(m_folder.path() + QStringLiteral("/queue.sqlite")));
}

TEST_F(AmplitudeManagerTest, SendsEventsVisitsAndTheUsersLanguage)
{
    AmplitudeManager manager = makeManager();
    // Set before start() and setUserId(), so the list is in place when the language is reported.
    // The first entry decides: de-CH gives "German", and en-US is not used.
    manager.setLanguageSource([] { return QStringList{QStringLiteral("de-CH"), QStringLiteral("en-US")}; });
    manager.start();
    manager.setUserId("0123456789ABCDEF0123");
    manager.logEvent(AppEvent::save, {{AppParameterKey::feature_name, std::string("grid")},
                                      {AppParameterKey::error_code, std::int64_t(90109)}});
    manager.logVisit(VisitEvent::home, {{AppParameterKey::current, std::string("home")}});
    manager.setUserProperties({{AppUserProperty::is_admin, true}});
    // A batch leaves the queue only after the server has answered, so an empty queue means that
    // all the bodies can be inspected.
    ASSERT_TRUE(test::waitUntil([&] { return manager.client()->queuedCount() == 0 && !m_server.requests.empty(); }));

    const QJsonArray events = sentEvents();
    // Four events come from three logging calls: the language is sent as an $identify event of its
    // own, ahead of the save, the visit and the is_admin property.
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0][QStringLiteral("event_type")].toString(), QStringLiteral("$identify"));
    EXPECT_EQ(
        events[0][QStringLiteral("user_properties")][QStringLiteral("$set")][QStringLiteral("language")].toString(),
        QStringLiteral("German"));
    EXPECT_EQ(events[1][QStringLiteral("event_type")].toString(), QStringLiteral("save"));
    EXPECT_EQ(events[1][QStringLiteral("event_properties")][QStringLiteral("feature_name")].toString(),
              QStringLiteral("grid"));
    // toInt() gives 0 for a JSON string, so this also checks that the 64-bit parameter was sent as
    // a number.
    EXPECT_EQ(events[1][QStringLiteral("event_properties")][QStringLiteral("error_code")].toInt(), 90109);
    EXPECT_EQ(events[1][QStringLiteral("user_id")].toString(), QStringLiteral("0123456789ABCDEF0123"));
    EXPECT_EQ(events[2][QStringLiteral("event_type")].toString(), QStringLiteral("visit_home"));
    EXPECT_EQ(events[3][QStringLiteral("user_properties")][QStringLiteral("$set")][QStringLiteral("is_admin")].toBool(),
              true);
}

TEST_F(AmplitudeManagerTest, NoLanguageIsSentWhenItCannotBeNamed)
{
    // An empty list, a code with no known language and an empty code. The cases share one database
    // file, so an event queued by an earlier case would also raise the count in the later ones.
    for (const QStringList &languages : {QStringList(), QStringList{QStringLiteral("zz-Qq")}, QStringList{QString()}}) {
        AmplitudeManager manager = makeManager("");
        manager.setLanguageSource([&] { return languages; });
        manager.start();
        manager.setUserId("0123456789ABCDEF0123");
        EXPECT_EQ(manager.client()->queuedCount(), 0) << languages.join(',').toStdString();
    }
}

TEST_F(AmplitudeManagerTest, TextThatIsNotUtf8IsQueuedWithReplacementCharacters)
{
    {
        AmplitudeManager manager = makeManager("");
        manager.start();
        // The bytes 0xFF and 0xFE never occur in UTF-8. The space after \xfe matters: it ends the
        // hex escape, which would otherwise take in a following letter from a to f.
        EXPECT_NO_THROW(
            manager.logEvent(AppEvent::app_error, {{AppParameterKey::error, std::string("bad \xff\xfe bytes")}}));
        EXPECT_EQ(manager.client()->queuedCount(), 1);
    }
    // The queue on disk, as the next launch reads it: valid JSON, each stray byte one U+FFFD.
    EventQueue queue(m_folder.path() + QStringLiteral("/queue.sqlite"), 10);
    const auto entries = queue.oldest(10);
    ASSERT_EQ(entries.size(), 1u);
    QJsonParseError error;
    const QJsonObject event = QJsonDocument::fromJson(entries[0].payload, &error).object();
    // A failed parse gives an empty object, so the error is checked before any field is read.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << entries[0].payload.toStdString();
    EXPECT_EQ(event[QStringLiteral("event_type")].toString(), QStringLiteral("app_error"));
    EXPECT_EQ(event[QStringLiteral("event_properties")][QStringLiteral("error")].toString(),
              QStringLiteral("bad \uFFFD\uFFFD bytes"));
}

TEST_F(AmplitudeManagerTest, TheUploadAddressComesFromTheEnvironmentThenTheSecretsThenTheDefault)
{
    const auto info = InfoDictionary::fromJson(R"({"APP_SECRETS": {"ANALYTICS_UPLOAD_URL": "https://example.org/x"}})");
    // Cleared first, since a value inherited from the shell would win over the one in the
    // dictionary.
    qunsetenv("VISTREL_ANALYTICS_UPLOAD_URL");
    EXPECT_EQ(AmplitudeManager::defaultOptions(info).uploadUrl, QUrl(QStringLiteral("https://example.org/x")));
    EXPECT_EQ(AmplitudeManager::defaultOptions(InfoDictionary()).uploadUrl, EventUploadOptions::defaultUploadUrl());
    qputenv("VISTREL_ANALYTICS_UPLOAD_URL", "https://override.example.org/y");
    EXPECT_EQ(AmplitudeManager::defaultOptions(info).uploadUrl, QUrl(QStringLiteral("https://override.example.org/y")));
    // The environment is shared by the whole process, so the override must be gone before other
    // tests run.
    qunsetenv("VISTREL_ANALYTICS_UPLOAD_URL");
    EXPECT_TRUE(AmplitudeManager::defaultOptions(info).databasePath.endsWith(
        QStringLiteral("/vistrel/analytics-queue.sqlite")));
}

class FirebaseManagerTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_folder.path() + QLatin1Char('/') + QLatin1String(name); }
    QTemporaryDir m_folder;
};

TEST_F(FirebaseManagerTest, CallsBeforeStartAreIgnoredAlsoByTheCrashReporter)
{
    FirebaseManager manager(m_folder.path());
    manager.logEvent(AppEvent::share, {});
    manager.setUserId("0123456789ABCDEF0123");
    // The crash reporter can be fetched before start(), but it obeys the same rule as the manager
    // and creates no file.
    manager.crashReporter()->recordError("memory_warning", 90109, {});
    EXPECT_FALSE(QFileInfo::exists(path("analytics.jsonl")));
    EXPECT_FALSE(QFileInfo::exists(path("crash-reports.jsonl")));
}

TEST_F(FirebaseManagerTest, EventsAndErrorReportsBecomeJsonLinesReadableOnlyByTheUser)
{
    FirebaseManager manager(m_folder.path());
    manager.start();
    AnalyticsManager fanOut;
    fanOut.setConsoleSink({});
    // The manager lives on the stack, so the shared_ptr gets a deleter that does nothing.
    // Declaring the manager before fanOut makes it outlive the pointer held there.
    fanOut.addService(std::shared_ptr<AnalyticsService>(&manager, [](auto *) {}));
    fanOut.setCrashReporter(manager.crashReporter());
    fanOut.setUserId("0123456789ABCDEF0123");
    fanOut.logVisit(VisitEvent::home);
    fanOut.setUserProperties({{AppUserProperty::device_width, std::int64_t(400)}});
    fanOut.logError("export_mismatch", 90109, {{AppParameterKey::feature_name, std::string("grid")}});

    const auto lines = jsonLines(path("analytics.jsonl"));
    // The visit, the user property and the error give one line each. Setting the user id writes no
    // line; the id is attached to the lines that follow.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][QStringLiteral("event")].toString(), QStringLiteral("visit_home"));
    // The call passed no parameters, so "current" was filled in from the visit itself.
    EXPECT_EQ(lines[0][QStringLiteral("parameters")][QStringLiteral("current")].toString(), QStringLiteral("home"));
    EXPECT_EQ(lines[0][QStringLiteral("user_id")].toString(), QStringLiteral("0123456789ABCDEF0123"));
    // User properties are written as text, so 400 becomes "400", unlike the numeric error_code
    // below.
    EXPECT_EQ(lines[1][QStringLiteral("user_properties")][QStringLiteral("device_width")].toString(),
              QStringLiteral("400"));
    EXPECT_EQ(lines[2][QStringLiteral("event")].toString(), QStringLiteral("app_error"));
    EXPECT_EQ(lines[2][QStringLiteral("parameters")][QStringLiteral("error_code")].toInt(), 90109);

    const auto reports = jsonLines(path("crash-reports.jsonl"));
    // One logError() call reaches both files: an app_error event in the analytics log and a report
    // here.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][QStringLiteral("domain")].toString(), QStringLiteral("export_mismatch"));
    EXPECT_EQ(reports[0][QStringLiteral("code")].toInt(), 90109);
    EXPECT_EQ(reports[0][QStringLiteral("user_info")][QStringLiteral("feature_name")].toString(),
              QStringLiteral("grid"));
    EXPECT_EQ(reports[0][QStringLiteral("user_id")].toString(), QStringLiteral("0123456789ABCDEF0123"));
    EXPECT_EQ(test::posixMode(path("crash-reports.jsonl")), 0600);
    EXPECT_EQ(test::posixMode(path("analytics.jsonl")), 0600);
}

TEST_F(FirebaseManagerTest, LogsAreRotatedBySizeKeepingOneOldFile)
{
    FirebaseManager manager(m_folder.path(), 2000);
    manager.start();
    // Each line takes at least 50 bytes, so 200 events come to more than 10,000 bytes and force
    // several rotations at a limit of 2000.
    for (int i = 0; i < 200; ++i)
        manager.logEvent(AppEvent::share, {{AppParameterKey::panorama_parts, std::to_string(i)}});
    EXPECT_LE(QFileInfo(path("analytics.jsonl")).size(), 2000);
    EXPECT_LE(QFileInfo(path("analytics.jsonl.1")).size(), 2000);
    // The lower bound shows that a file is rotated when it is nearly full, not long before.
    EXPECT_GT(QFileInfo(path("analytics.jsonl.1")).size(), 1000);
    EXPECT_FALSE(QFileInfo::exists(path("analytics.jsonl.2")));
    const auto lines = jsonLines(path("analytics.jsonl"));
    ASSERT_FALSE(lines.empty());
    // The newest event is in the current file, so the line that causes a rotation is not left
    // behind in the old one.
    EXPECT_EQ(lines.back()[QStringLiteral("parameters")][QStringLiteral("panorama_parts")].toString(),
              QStringLiteral("199"));
}

} // namespace
} // namespace vistrel
