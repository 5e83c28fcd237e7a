#pragma once

#include <QString>

namespace vistrel {

// The feature-request board's client settings: its key and the installation's user identifier,
// set once at launch and read by the board's screen.
class FeatureRequestBoard {
public:
    void configure(const QString &apiKey) { m_apiKey = apiKey; }
    void setUserId(const QString &userId) { m_userId = userId; }

    const QString &apiKey() const { return m_apiKey; }
    const QString &userId() const { return m_userId; }
    bool isConfigured() const { return !m_userId.isEmpty(); }

private:
    QString m_apiKey;
    QString m_userId;
};

} // namespace vistrel
