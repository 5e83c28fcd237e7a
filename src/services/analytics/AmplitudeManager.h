#pragma once

#include "core/analytics/AnalyticsService.h"
#include "services/analytics/EventUploadOptions.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace vistrel {

class EventUploadClient;
class InfoDictionary;

// The product-analytics back-end: the app's events, visits and user properties go to our event
// client, which queues them on disk and uploads them in batches. Calls before start() are
// ignored, and no call throws.
class AmplitudeManager final : public AnalyticsService {
public:
    // The user's preferred languages, most preferred first (BCP 47 tags).
    using LanguageSource = std::function<QStringList()>;

    explicit AmplitudeManager(std::string apiKey, EventUploadOptions options = defaultOptions());
    ~AmplitudeManager() override;

    // The app's client settings: the queue in the XDG state folder and the upload address from
    // VISTREL_ANALYTICS_UPLOAD_URL, else "ANALYTICS_UPLOAD_URL" in APP_SECRETS, else the default.
    static EventUploadOptions defaultOptions();
    static EventUploadOptions defaultOptions(const InfoDictionary &info);

    void start() override;
    void logEvent(AppEvent event, const ParameterMap &parameters) override;
    void logVisit(VisitEvent screen, const ParameterMap &parameters) override;
    void setUserId(const std::string &id) override;
    void setUserProperties(const UserProperties &properties) override;

    const std::string &apiKey() const { return m_apiKey; }
    EventUploadClient *client() const { return m_client.get(); }
    void setLanguageSource(LanguageSource source) { m_languages = std::move(source); }

private:
    std::string m_apiKey;
    EventUploadOptions m_options;
    std::unique_ptr<EventUploadClient> m_client;
    LanguageSource m_languages;
};

} // namespace vistrel
