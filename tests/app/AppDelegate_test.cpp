/*
 * Launches an AppDelegate against a temporary folder and analytics back-ends that only write to a
 * log, then checks what the launch did and in which order. The fixture's environment() supplies
 * the info JSON, the identifier folder, the fonts and a back-end factory; the calls that follow
 * from didFinishLaunching() land in one shared vector, which the tests compare with literal lines.
 * The last test is the exception: it takes the desktop environment and the shared manager, and
 * looks at the files in the state folder.
 */
#include "app/AppDelegate.h"
#include "core/analytics/AnalyticsManager.h"
#include "media/BundledFonts.h"
#include "services/identity/InstallationIdentifier.h"
#include "services/system/StateFolder.h"

#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::app {
namespace {

// A back-end that writes every call, with its own name, into a log shared with the others, so
// that the order across back-ends shows.
class LoggingBackend final : public AnalyticsService, public CrashReporter {
public:
    // The log is held by reference, so the vector has to outlive the back-end. The fixture's m_log
    // does: the managers and delegates that may keep a back-end are locals of the test bodies.
    LoggingBackend(std::string name, std::vector<std::string> &log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void start() override { m_log.push_back(m_name + ".start"); }
    void logEvent(AppEvent event, const ParameterMap &parameters) override
    {
        // Parameters follow the event name in the map's own iteration order, as in
        // "amplitude.event app_error error_domain=memory_warning error_code=90109", so the
        // expected strings depend on that order.
        std::string line = m_name + ".event " + std::string(rawValue(event));
        for (const auto &[key, value] : parameters)
            line += " " + std::string(rawValue(key)) + "=" + analyticsValueText(value);
        m_log.push_back(line);
    }
    void logVisit(VisitEvent screen, const ParameterMap &) override
    {
        m_log.push_back(m_name + ".visit " + visitEventName(screen));
    }
    void setUserId(const std::string &id) override { m_log.push_back(m_name + ".user " + id); }
    void setUserProperties(const UserProperties &) override { m_log.push_back(m_name + ".properties"); }
    void recordError(const std::string &domain, std::int64_t code, const TextParameterMap &userInfo) override
    {
        // Just the number of user-info entries is written, which is why the memory warning's line
        // ends in 2 without naming them.
        m_log.push_back(m_name + ".report " + domain + " " + std::to_string(code) + " " +
                        std::to_string(userInfo.size()));
    }

private:
    std::string m_name;
    std::vector<std::string> &m_log;
};

class AppDelegateTest : public ::testing::Test {
protected:
    AppDelegate::Environment environment(const QByteArray &info)
    {
        AppDelegate::Environment result;
        result.info = InfoDictionary::fromJson(info);
        // The folder is the same for each environment made within one test; this is what lets a
        // second delegate find the identifier that the first one stored.
        result.identifierFolder = m_folder.path() + QStringLiteral("/vistrel");
        result.fonts = registerBundledFonts();
        // The factory logs its own call, so a test sees both the key it was given and that
        // creation comes before any start. It captures the fixture, so it must not run after the
        // test has ended.
        result.makeAnalyticsBackends = [this](const std::string &key) {
            m_log.push_back("create analytics " + key);
            auto crashes = std::make_shared<LoggingBackend>("crashes", m_log);
            return AnalyticsBackends{std::make_shared<LoggingBackend>("amplitude", m_log),
                                     std::make_shared<LoggingBackend>("firebase", m_log), crashes};
        };
        return result;
    }

    // With an empty sink the manager adds nothing to standard output, which the memory-warning
    // test compares character for character.
    AnalyticsManager makeManager()
    {
        AnalyticsManager manager;
        manager.setConsoleSink({});
        return manager;
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty folder, no
    // stored identifier and an empty log.
    QTemporaryDir m_folder;
    std::vector<std::string> m_log;
};

TEST_F(AppDelegateTest, LaunchRegistersStartsAndIdentifiesInOrder)
{
    AnalyticsManager manager = makeManager();
    AppDelegate delegate(environment(R"({"APP_SECRETS": {"AMPLITUDE_API_KEY": "amp-key",
                                                         "FEATURE_BOARD_API_KEY": "board-key",
                                                         "FEATURE_BOARD_URL": "https://board.test/changes"}})"),
                         manager);
    ASSERT_TRUE(delegate.didFinishLaunching());

    const std::string id = delegate.installationIdentifier().toStdString();
    EXPECT_TRUE(InstallationIdentifier::isValid(delegate.installationIdentifier()));
    // There is no "crashes.start" line: the crash back-end is handed the user identifier but is
    // not started through this log, and it is not counted among the manager's two services below.
    EXPECT_EQ(m_log, (std::vector<std::string>{"create analytics amp-key", "amplitude.start", "firebase.start",
                                               "amplitude.user " + id, "firebase.user " + id, "crashes.user " + id}));
    ASSERT_EQ(manager.services().size(), 2u);
    EXPECT_EQ(delegate.featureRequestBoard().apiKey(), QStringLiteral("board-key"));
    EXPECT_EQ(delegate.featureRequestBoard().uploadUrl(), QUrl(QStringLiteral("https://board.test/changes")));
    EXPECT_EQ(delegate.featureRequestBoard().userId(), delegate.installationIdentifier());
}

TEST_F(AppDelegateTest, ASecondLaunchPassesTheSameIdentifier)
{
    AnalyticsManager first = makeManager();
    AppDelegate firstLaunch(environment("{}"), first);
    firstLaunch.didFinishLaunching();
    AnalyticsManager second = makeManager();
    AppDelegate secondLaunch(environment("{}"), second);
    secondLaunch.didFinishLaunching();
    EXPECT_EQ(secondLaunch.installationIdentifier(), firstLaunch.installationIdentifier());
    EXPECT_EQ(m_log.back(), "crashes.user " + firstLaunch.installationIdentifier().toStdString());
}

TEST_F(AppDelegateTest, WithoutSecretsTheServicesStartWithEmptyKeys)
{
    // Four kinds of unusable info: no bytes at all, an empty object, secrets that are a string
    // instead of an object, and a key that is a number. Each has to end in an empty key, not in a
    // failed launch.
    for (const QByteArray &info : {QByteArray(), QByteArray("{}"), QByteArray(R"({"APP_SECRETS": "nope"})"),
                                   QByteArray(R"({"APP_SECRETS": {"AMPLITUDE_API_KEY": 42}})")}) {
        // Cleared in each round, so that the first two lines checked below belong to this round's
        // launch.
        m_log.clear();
        AnalyticsManager manager = makeManager();
        AppDelegate delegate(environment(info), manager);
        EXPECT_TRUE(delegate.didFinishLaunching());
        ASSERT_FALSE(m_log.empty());
        EXPECT_EQ(m_log.front(), "create analytics ") << info.constData();
        EXPECT_EQ(m_log[1], "amplitude.start") << info.constData();
        EXPECT_TRUE(delegate.featureRequestBoard().apiKey().isEmpty()) << info.constData();
    }
}

TEST_F(AppDelegateTest, AMemoryWarningPrintsThreeLinesAndReportsOneError)
{
    AnalyticsManager manager = makeManager();
    AppDelegate delegate(environment("{}"), manager);
    delegate.didFinishLaunching();
    // Drops the lines of the launch, so that the comparison below sees the warning's calls alone.
    m_log.clear();

    ::testing::internal::CaptureStdout();
    delegate.handleMemoryWarning();
    const std::string output = ::testing::internal::GetCapturedStdout();

    const std::string stars(27, '*');
    EXPECT_EQ(output, stars + "\nDID RECEIVE MEMORY WARNING\n" + stars + "\n");
    // The crash report comes first and once; the app_error event then goes to both analytics
    // back-ends.
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"crashes.report memory_warning 90109 2",
                                        "amplitude.event app_error error_domain=memory_warning error_code=90109",
                                        "firebase.event app_error error_domain=memory_warning error_code=90109"}));
}

TEST_F(AppDelegateTest, NavigationBarTitlesUseTheBundledHeadlineFace)
{
    AnalyticsManager manager = makeManager();
    AppDelegate delegate(environment("{}"), manager);
    delegate.didFinishLaunching();
    const NavigationBarFonts &fonts = delegate.navigationBarFonts();
    EXPECT_TRUE(fonts.usesHeadlineFace);
    EXPECT_EQ(fonts.largeTitle.family(), QStringLiteral("Syne"));
    EXPECT_EQ(fonts.largeTitle.pixelSize(), 34);
    EXPECT_EQ(fonts.largeTitle.weight(), QFont::Bold);
    EXPECT_EQ(fonts.inlineTitle.pixelSize(), 22);

    // With the first family empty, resolve() falls back to the second, Inter, and uses DemiBold in
    // place of Bold; the inline title stays at 22 pixels either way.
    const NavigationBarFonts fallback = NavigationBarFonts::resolve(BundledFonts{QString(), QStringLiteral("Inter")});
    EXPECT_FALSE(fallback.usesHeadlineFace);
    EXPECT_EQ(fallback.largeTitle.family(), QStringLiteral("Inter"));
    EXPECT_EQ(fallback.largeTitle.weight(), QFont::DemiBold);
    EXPECT_EQ(fallback.inlineTitle.pixelSize(), 22);
}

TEST_F(AppDelegateTest, MemoryPressureIsSilentlyAbsentWhereTheKernelDoesNotOfferIt)
{
    AnalyticsManager manager = makeManager();
    auto settings = environment("{}");
    // Nothing creates this file, so the result does not depend on what the kernel of the test
    // machine offers.
    settings.memoryPressureFile = m_folder.path() + QStringLiteral("/no-such-pressure-file");
    AppDelegate delegate(settings, manager);
    EXPECT_TRUE(delegate.didFinishLaunching());
    EXPECT_FALSE(delegate.watchesMemoryPressure());
}

TEST(AppDelegateOnTheDesktop, LaunchWiresTheRealBackEndsWithoutSendingAnything)
{
    // Whatever key this build carries, nothing may leave the machine from a test.
    qputenv("VISTREL_ANALYTICS_UPLOAD_URL", "http://upload.invalid/");
    AnalyticsManager &manager = AnalyticsManager::shared();
    manager.setConsoleSink({});
    AppDelegate delegate(AppDelegate::Environment::desktop(), manager);
    ASSERT_TRUE(delegate.didFinishLaunching());
    ASSERT_EQ(manager.services().size(), 2u);

    manager.logEvent(AppEvent::share, {{AppParameterKey::feature_name, std::string("grid")}});
    manager.logError("memory_warning", 90109);
    const QString folder = stateFolder();
    QFile analytics(folder + QStringLiteral("/analytics.jsonl"));
    ASSERT_TRUE(analytics.open(QIODevice::ReadOnly));
    // One line for the event and one for the error. The exact count holds only if the state folder
    // had no earlier lines and the launch itself adds none.
    EXPECT_EQ(analytics.readAll().count('\n'), 2);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/crash-reports.jsonl")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/analytics-queue.sqlite")));
    EXPECT_TRUE(QFile::exists(InstallationIdentifier().filePath()));
    // The environment belongs to the whole process, so the variable would otherwise reach tests
    // that run later.
    qunsetenv("VISTREL_ANALYTICS_UPLOAD_URL");
}

} // namespace
} // namespace vistrel::app
