#pragma once

#include "core/analytics/AnalyticsVocabulary.h"

#include <QJsonObject>
#include <QJsonValue>

namespace vistrel {

// Analytics values as JSON: text as strings (invalid UTF-8 replaced, never thrown on), integers
// as numbers, Booleans as true or false.
QJsonValue toJsonValue(const AnalyticsValue &value);
QJsonObject toJsonObject(const TextParameterMap &parameters);
QJsonObject toJsonObject(const UserProperties &properties);

} // namespace vistrel
