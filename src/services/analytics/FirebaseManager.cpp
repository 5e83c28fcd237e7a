/*
 * Writes analytics to a local JSON-lines log, with crash reports going to a second log in the same
 * folder. Events, visits and user properties all become one JSON object each and pass through
 * write(), which adds the time and the user id. Until start() is called, entries are dropped and
 * the user id is not stored.
 */
#include "services/analytics/FirebaseManager.h"

#include "services/analytics/AnalyticsJson.h"
#include "services/system/StateFolder.h"

#include <QDateTime>

namespace vistrel {

FirebaseManager::FirebaseManager()
    : FirebaseManager(stateFolder())
{
}

// The size limit is passed to each log separately, so it is not a total for both.
FirebaseManager::FirebaseManager(const QString &folder, qint64 maxLogBytes)
    : m_log(folder + QStringLiteral("/analytics.jsonl"), maxLogBytes)
    , m_crashReporter(std::make_shared<LocalCrashReporter>(
          JsonLinesLog(folder + QStringLiteral("/crash-reports.jsonl"), maxLogBytes)))
{
}

void FirebaseManager::start()
{
    m_started = true;
    // Other holders of this shared reporter see it enabled too.
    m_crashReporter->setEnabled(true);
}

void FirebaseManager::write(QJsonObject entry)
{
    if (!m_started)
        return;
    try {
        entry.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        // The key is left out while no id is set, rather than written as an empty string.
        if (!m_userId.empty())
            entry.insert(QStringLiteral("user_id"), QString::fromStdString(m_userId));
        m_log.append(entry);
    } catch (...) {
        // Local analytics is best effort: a line that cannot be written is dropped.
    }
}

void FirebaseManager::logEvent(AppEvent event, const ParameterMap &parameters)
{
    write({{QStringLiteral("event"), QString::fromLatin1(rawValue(event).data(), qsizetype(rawValue(event).size()))},
           {QStringLiteral("parameters"), toJsonObject(textKeyed(parameters))}});
}

void FirebaseManager::logVisit(VisitEvent screen, const ParameterMap &parameters)
{
    write({{QStringLiteral("event"), QString::fromStdString(visitEventName(screen))},
           {QStringLiteral("parameters"), toJsonObject(textKeyed(parameters))}});
}

void FirebaseManager::setUserId(const std::string &id)
{
    if (!m_started)
        return;
    // Affects later lines only; those already written keep the id they had.
    m_userId = id;
}

void FirebaseManager::setUserProperties(const UserProperties &properties)
{
    // The service keeps user properties as text.
    QJsonObject texts;
    for (const auto &[key, value] : properties)
        texts.insert(QString::fromLatin1(rawValue(key).data(), qsizetype(rawValue(key).size())),
                     QString::fromStdString(analyticsValueText(value)));
    write({{QStringLiteral("user_properties"), texts}});
}

} // namespace vistrel
