#pragma once

#include "core/analytics/AnalyticsVocabulary.h"
#include "core/review/ReviewTrigger.h"
#include "core/review/ShareFeature.h"
#include "core/storage/PreferenceStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vistrel {

// A rating request that passed the version and 90-day rules and waits to be made.
struct ReviewRequest {
    std::string currentVersion;
    std::string lastRatedVersion;
    ShareFeature feature = ShareFeature::grid;
    ReviewTrigger trigger = ReviewTrigger::save;
};

// When the app may ask for a rating: at most once per version, and at least 90 calendar days
// after the previous request. The state is two plain values of the standard domain.
class ReviewPolicy {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<double()>;

    static constexpr int minimumDaysBetweenRequests = 90;

    ReviewPolicy(std::shared_ptr<PreferenceStore> standard, std::string currentVersion, Clock clock);

    // The request to schedule for this trigger, or none when a rule forbids one now.
    std::optional<ReviewRequest> evaluate(ShareFeature feature, ReviewTrigger trigger) const;

    // Stores the request as made now and returns the parameters of its "request_review" event.
    ParameterMap record(const ReviewRequest &request);

    const std::string &currentVersion() const { return m_currentVersion; }

private:
    std::shared_ptr<PreferenceStore> m_standard;
    std::string m_currentVersion;
    Clock m_clock;
};

// The wall clock, in seconds since 1970.
double systemClockSeconds();

} // namespace vistrel
