/*
 * Converts analytics values and their keyed maps to Qt JSON; both map overloads pass each value
 * through toJsonValue().
 */
#include "services/analytics/AnalyticsJson.h"

namespace vistrel {

QJsonValue toJsonValue(const AnalyticsValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    // The cast selects the qint64 constructor: where std::int64_t is long, QJsonValue has no exact
    // match and the call would be ambiguous.
    if (const auto *number = std::get_if<std::int64_t>(&value))
        return static_cast<qint64>(*number);
    return std::get<bool>(value);
}

QJsonObject toJsonObject(const TextParameterMap &parameters)
{
    QJsonObject object;
    for (const auto &[key, value] : parameters)
        object.insert(QString::fromStdString(key), toJsonValue(value));
    return object;
}

QJsonObject toJsonObject(const UserProperties &properties)
{
    QJsonObject object;
    for (const auto &[key, value] : properties)
        object.insert(QString::fromLatin1(rawValue(key).data(), qsizetype(rawValue(key).size())), toJsonValue(value));
    return object;
}

} // namespace vistrel
