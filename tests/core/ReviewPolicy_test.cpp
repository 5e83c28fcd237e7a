/*
 * The tests check when a review prompt is allowed, what recording it stores, and how calendar days
 * are counted. evaluate looks at the stored version and prompt time and gives a request or
 * nothing; record then takes that request, writes the current version and time, and returns the
 * analytics parameters. The fixture supplies store and clock, and the time zone is pinned because
 * the 90-day wait counts local days.
 */
#include "core/review/CalendarDays.h"
#include "core/review/ReviewPolicy.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "core/storage/UserDefaultKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace vistrel {
namespace {

constexpr double day = 86400.0;
constexpr double start = 1'780'000'000.0; // a May 2026 instant

// Pins the local time zone to Europe/Berlin for its life, so calendar days mean the same on every
// machine. Without the zone file the C library silently falls back to UTC, which would make the
// cases pass or fail for the wrong reason: loaded() says whether the zone really is in force.
class BerlinTime {
public:
    BerlinTime()
    {
        const char *zone = std::getenv("TZ");
        // Copied before setenv, which may invalidate the pointer from getenv. An empty optional
        // means TZ was not set, so the destructor removes it instead of leaving an empty value.
        m_saved = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Europe/Berlin", 1);
        // localtime_r is not required to read TZ again, so tzset has to follow the change.
        tzset();
    }
    ~BerlinTime()
    {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // CET in winter, CEST in summer: only the real zone file gives both.
    static ::testing::AssertionResult loaded()
    {
        const auto offset = [](std::time_t instant) {
            std::tm local{};
            localtime_r(&instant, &local);
            return std::pair<long, std::string>(local.tm_gmtoff, local.tm_zone ? local.tm_zone : "");
        };
        const auto winter = offset(1'767'268'800); // 2026-01-01 12:00 UTC
        const auto summer = offset(1'782'907'200); // 2026-07-01 12:00 UTC
        if (winter == std::pair<long, std::string>(3600, "CET") && summer == std::pair<long, std::string>(7200, "CEST"))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the Europe/Berlin zone did not load (is tzdata installed? /usr/share/zoneinfo/Europe/Berlin): "
               << "winter " << winter.second << " " << winter.first << " s, summer " << summer.second << " "
               << summer.first << " s";
    }

private:
    std::optional<std::string> m_saved;
};

class ReviewPolicyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BerlinTime::loaded()); }

    ReviewPolicy policy(const std::string &version)
    {
        // The lambda reads the fixture's now when it is called, so a test can move time after the
        // policy has been built.
        return ReviewPolicy(store, version, [this] { return now; });
    }

    // As a member it is constructed before SetUp runs, so the loaded() check there already sees
    // the pinned zone.
    BerlinTime m_zone;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    double now = start;
};

TEST_F(ReviewPolicyTest, FirstSaveIsAllowedAndRecordingStoresVersionAndTime)
{
    auto rules = policy("1.0");
    const auto request = rules.evaluate(ShareFeature::shotCard, ReviewTrigger::save);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->lastRatedVersion, "");

    // Two seconds pass between evaluate and record, which shows that the stored date is the time
    // of recording.
    now = start + 2;
    const ParameterMap parameters = rules.record(*request);
    EXPECT_EQ(store->text(StandardDefaultsKey::lastRatedVersion), "1.0");
    EXPECT_EQ(store->real(StandardDefaultsKey::lastReviewPromptDate), start + 2);
    EXPECT_EQ(std::get<std::string>(parameters.at(AppParameterKey::current_version)), "1.0");
    // The request keeps the version from before recording, so this parameter is empty although the
    // store now says 1.0.
    EXPECT_EQ(std::get<std::string>(parameters.at(AppParameterKey::last_rated_version)), "");
    EXPECT_EQ(std::get<std::string>(parameters.at(AppParameterKey::trigger)), "save_completed");
    EXPECT_EQ(std::get<std::string>(parameters.at(AppParameterKey::feature_name)), "shotcard");

    EXPECT_FALSE(rules.evaluate(ShareFeature::grid, ReviewTrigger::share)) << "same version asks once";
}

TEST_F(ReviewPolicyTest, AfterAnUpdateWaitsNinetyCalendarDays)
{
    struct Case {
        const char *name;
        double elapsed;
        bool allowed;
    };
    // One second less than 90 days makes 89 whole days and is refused. A clock set back puts the
    // last prompt in the future, which is refused too.
    const Case cases[] = {
        {"30 days", 30 * day, false},        {"one second short of 90 days", 90 * day - 1, false},
        {"90 days", 90 * day, true},         {"200 days", 200 * day, true},
        {"clock set back", -5 * day, false},
    };
    for (const auto &c : cases) {
        // Both values are set again so that no case depends on the one before.
        store->setText(StandardDefaultsKey::lastRatedVersion, "1.0");
        store->setReal(StandardDefaultsKey::lastReviewPromptDate, start);
        now = start + c.elapsed;
        const auto request = policy("1.1").evaluate(ShareFeature::grid, ReviewTrigger::share);
        EXPECT_EQ(request.has_value(), c.allowed) << c.name;
        if (request) {
            EXPECT_EQ(request->lastRatedVersion, "1.0") << c.name;
        }
    }
}

TEST(CalendarDaysTest, CountsLocalDaysAcrossDaylightSavingChanges)
{
    const BerlinTime zone;
    ASSERT_TRUE(BerlinTime::loaded());
    // 2026-03-28 12:00 CET to 2026-03-29 12:00 CEST is one calendar day but only 23 hours.
    const double before = 1'774'695'600.0;
    EXPECT_EQ(wholeCalendarDays(before, before + 23 * 3600), 1);
    EXPECT_EQ(wholeCalendarDays(before, before + 22 * 3600), 0);
    EXPECT_EQ(wholeCalendarDays(before, before - 86400), -1);
    // An optional that holds 0 would be true here, so this shows that there is no count at all.
    EXPECT_FALSE(wholeCalendarDays(before, std::numeric_limits<double>::infinity()));
}

} // namespace
} // namespace vistrel
