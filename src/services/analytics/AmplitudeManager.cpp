/*
 * Adapts the app's analytics calls to an EventUploadClient: typed events, visits and user
 * properties become names and JSON objects, which the client queues and uploads. The client is
 * created in start(), and while there is none the logging calls return at once. The overrides
 * reach the client through guarded(), so an exception ends as a warning in the log.
 */
#include "services/analytics/AmplitudeManager.h"

#include "services/analytics/AnalyticsJson.h"
#include "services/analytics/EventUploadClient.h"
#include "services/info/InfoDictionary.h"
#include "services/system/StateFolder.h"
#include "services/ServicesLog.h"

#include <QLocale>

namespace vistrel {

namespace {

// Back-end calls come from screens and must never fail them.
template <typename Call> void guarded(const char *what, Call &&call) noexcept
{
    // The function is noexcept, so an exception leaving it would end the program; the catch-all
    // covers types that do not derive from std::exception.
    try {
        call();
    } catch (const std::exception &error) {
        qCWarning(servicesLog, "analytics %s failed: %s", what, error.what());
    } catch (...) {
        qCWarning(servicesLog, "analytics %s failed", what);
    }
}

// Gives the English name for a language tag, so "de-DE" becomes "German". A tag Qt does not
// recognise parses to the C locale and gives an empty string, which setUserId() takes as nothing
// to report.
QString englishLanguageName(const QString &tag)
{
    const QLocale::Language language = QLocale(tag).language();
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return {};
    return QLocale::languageToString(language);
}

} // namespace

AmplitudeManager::AmplitudeManager(std::string apiKey, EventUploadOptions options)
    : m_apiKey(std::move(apiKey))
    , m_options(std::move(options))
    , m_languages([] { return QLocale::system().uiLanguages(); })
{
    // The key given to the constructor replaces one already present in the options.
    m_options.apiKey = QString::fromStdString(m_apiKey);
}

AmplitudeManager::~AmplitudeManager() = default;

EventUploadOptions AmplitudeManager::defaultOptions() { return defaultOptions(InfoDictionary::main()); }

EventUploadOptions AmplitudeManager::defaultOptions(const InfoDictionary &info)
{
    EventUploadOptions options;
    options.databasePath = stateFolder() + QStringLiteral("/analytics-queue.sqlite");
    QString address = qEnvironmentVariable("VISTREL_ANALYTICS_UPLOAD_URL");
    if (address.isEmpty())
        address = info.secret(AppSecret::analyticsUploadUrl);
    options.uploadUrl = address.isEmpty() ? EventUploadOptions::defaultUploadUrl() : QUrl(address);
    return options;
}

void AmplitudeManager::start()
{
    guarded("start", [&] {
        m_client.reset(); // the queue's database is released before the new client opens it
        // If this throws, m_client stays null and later calls are ignored, as before start().
        m_client = std::make_unique<EventUploadClient>(m_options);
    });
}

void AmplitudeManager::logEvent(AppEvent event, const ParameterMap &parameters)
{
    if (!m_client)
        return;
    guarded("event", [&] {
        m_client->track(QString::fromLatin1(rawValue(event).data(), qsizetype(rawValue(event).size())),
                        toJsonObject(textKeyed(parameters)));
    });
}

void AmplitudeManager::logVisit(VisitEvent screen, const ParameterMap &parameters)
{
    if (!m_client)
        return;
    guarded("visit", [&] {
        m_client->track(QString::fromStdString(visitEventName(screen)), toJsonObject(textKeyed(parameters)));
    });
}

void AmplitudeManager::setUserId(const std::string &id)
{
    if (!m_client)
        return;
    guarded("user id", [&] {
        // Set first, because the client stamps its current user id on an event while queuing it;
        // the identify event below then carries the new id.
        m_client->setUserId(QString::fromStdString(id));
        const QStringList languages = m_languages ? m_languages() : QStringList();
        if (languages.isEmpty())
            return;
        const QString name = englishLanguageName(languages.first());
        if (!name.isEmpty())
            m_client->identify({{QStringLiteral("language"), name}});
    });
}

void AmplitudeManager::setUserProperties(const UserProperties &properties)
{
    if (!m_client)
        return;
    guarded("user properties", [&] { m_client->identify(toJsonObject(properties)); });
}

} // namespace vistrel
