#pragma once

#include "core/analytics/AnalyticsVocabulary.h"

#include <string>
#include <vector>

namespace vistrel {

// A back-end that receives the app's analytics vocabulary.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void start() = 0;
    virtual void logEvent(AppEvent event, const ParameterMap &parameters) = 0;
    virtual void logVisit(VisitEvent screen, const ParameterMap &parameters) = 0;
    virtual void setUserId(const std::string &id) = 0;
    virtual void setUserProperties(const UserProperties &properties) = 0;
    virtual std::vector<AppEvent> ignoredEvents() const { return {}; }
    virtual std::vector<VisitEvent> ignoredVisits() const { return {}; }
};

// Where non-fatal error reports go (the crash-report side of the analytics back-ends).
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void setUserId(const std::string &id) = 0;
    virtual void recordError(const std::string &domain, std::int64_t code, const TextParameterMap &userInfo) = 0;
};

} // namespace vistrel
