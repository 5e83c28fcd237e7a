/*
 * Turns each error handed to it into a JSON object and appends it to its log, with the last user
 * identifier it accepted. Both entry points do nothing while reporting is disabled, so an
 * identifier set before enabling is not remembered and has to be set again afterwards.
 */
#include "services/analytics/LocalCrashReporter.h"

#include "services/analytics/AnalyticsJson.h"

#include <QDateTime>

namespace vistrel {

LocalCrashReporter::LocalCrashReporter(JsonLinesLog log)
    : m_log(std::move(log))
{
}

void LocalCrashReporter::setUserId(const std::string &id)
{
    if (m_enabled)
        m_userId = id;
}

void LocalCrashReporter::recordError(const std::string &domain, std::int64_t code, const TextParameterMap &userInfo)
{
    if (!m_enabled)
        return;
    try {
        QJsonObject report{{QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                           {QStringLiteral("domain"), QString::fromStdString(domain)},
                           {QStringLiteral("code"), static_cast<qint64>(code)},
                           {QStringLiteral("user_info"), toJsonObject(userInfo)}};
        // Without an identifier the report has no "user_id" key at all, rather than an empty one.
        if (!m_userId.empty())
            report.insert(QStringLiteral("user_id"), QString::fromStdString(m_userId));
        m_log.append(report);
    } catch (...) {
        // A report that cannot be written is dropped; the caller is never disturbed.
    }
}

} // namespace vistrel
