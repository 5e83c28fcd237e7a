#include "core/review/CalendarDays.h"
#include "core/review/ReviewPolicy.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "core/storage/UserDefaultKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vistrel {
namespace {

constexpr double day = 86400.0;
constexpr double start = 1'780'000'000.0; // a May 2026 instant

class ReviewPolicyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Calendar days are counted in local time: pin the zone so the cases mean the same everywhere.
        const char *zone = std::getenv("TZ");
        m_savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    ReviewPolicy policy(const std::string &version)
    {
        return ReviewPolicy(store, version, [this] { return now; });
    }

    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    double now = start;

private:
    std::optional<std::string> m_savedZone;
};

TEST_F(ReviewPolicyTest, FirstSaveIsAllowedAndRecordingStoresVersionAndTime)
{
    auto rules = policy("1.0");
    const auto request = rules.evaluate(ShareFeature::shotCard, ReviewTrigger::save);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->lastRatedVersion, "");

    now = start + 2;
    const ParameterMap parameters = rules.record(*request);
    EXPECT_EQ(store->text(StandardDefaultsKey::lastRatedVersion), "1.0");
    EXPECT_EQ(store->real(StandardDefaultsKey::lastReviewPromptDate), start + 2);
    EXPECT_EQ(std::get<std::string>(parameters.at(AppParameterKey::current_version)), "1.0");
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
    const Case cases[] = {
        {"30 days", 30 * day, false},        {"one second short of 90 days", 90 * day - 1, false},
        {"90 days", 90 * day, true},         {"200 days", 200 * day, true},
        {"clock set back", -5 * day, false},
    };
    for (const auto &c : cases) {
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
    const char *zone = std::getenv("TZ");
    const std::optional<std::string> saved = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // 2026-03-28 12:00 CET to 2026-03-29 12:00 CEST is one calendar day but only 23 hours.
    const double before = 1'774'695'600.0;
    EXPECT_EQ(wholeCalendarDays(before, before + 23 * 3600), 1);
    EXPECT_EQ(wholeCalendarDays(before, before + 22 * 3600), 0);
    EXPECT_EQ(wholeCalendarDays(before, before - 86400), -1);
    EXPECT_FALSE(wholeCalendarDays(before, std::numeric_limits<double>::infinity()));
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace vistrel
