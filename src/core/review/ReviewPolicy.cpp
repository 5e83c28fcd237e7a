/*
 * Decides whether a rating may be requested and remembers when one was made. evaluate() only reads
 * the stored version and time, so asking has no effect on later answers; record() writes both, and
 * from then on evaluate() refuses the same version. Without a store no request is granted, though
 * record() still builds its event parameters.
 */
#include "core/review/ReviewPolicy.h"

#include "core/review/CalendarDays.h"
#include "core/storage/UserDefaultKey.h"

#include <chrono>
#include <utility>

namespace vistrel {

ReviewPolicy::ReviewPolicy(std::shared_ptr<PreferenceStore> standard, std::string currentVersion, Clock clock)
    : m_standard(std::move(standard))
    , m_currentVersion(std::move(currentVersion))
    , m_clock(clock ? std::move(clock) : Clock(systemClockSeconds))
{
}

std::optional<ReviewRequest> ReviewPolicy::evaluate(ShareFeature feature, ReviewTrigger trigger) const
{
    if (!m_standard)
        return std::nullopt;
    const std::string lastRated = m_standard->text(StandardDefaultsKey::lastRatedVersion).value_or(std::string());
    if (lastRated == m_currentVersion)
        return std::nullopt;
    // A missing date reads as 0, which stands for no earlier request and skips the interval rule.
    const double lastPrompt = m_standard->real(StandardDefaultsKey::lastReviewPromptDate).value_or(0.0);
    if (lastPrompt != 0.0) {
        const auto days = wholeCalendarDays(lastPrompt, m_clock());
        // A stored time later than the clock gives a negative count, so it blocks the request as
        // well.
        if (!days || *days < minimumDaysBetweenRequests)
            return std::nullopt;
    }
    return ReviewRequest{m_currentVersion, lastRated, feature, trigger};
}

ParameterMap ReviewPolicy::record(const ReviewRequest &request)
{
    if (m_standard) {
        m_standard->setText(StandardDefaultsKey::lastRatedVersion, request.currentVersion);
        // The interval starts when the request is recorded, not when it was evaluated.
        m_standard->setReal(StandardDefaultsKey::lastReviewPromptDate, m_clock());
    }
    // last_rated_version comes from the request, because the store already holds the new version
    // by now.
    return {
        {AppParameterKey::current_version, request.currentVersion},
        {AppParameterKey::last_rated_version, request.lastRatedVersion},
        {AppParameterKey::trigger, std::string(analyticsName(request.trigger))},
        {AppParameterKey::feature_name, std::string(analyticsName(request.feature))},
    };
}

double systemClockSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace vistrel
