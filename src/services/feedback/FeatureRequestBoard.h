#pragma once

#include <QString>
#include <QUrl>

namespace vistrel {

// The feature-request board's client settings: its key, the board server's address and the
// installation's user identifier, set once at launch and read when the board is built. Without a
// key and an address the board is kept on this machine only.
class FeatureRequestBoard {
public:
    void configure(const QString &apiKey, const QUrl &uploadUrl = {})
    {
        m_apiKey = apiKey;
        m_uploadUrl = uploadUrl;
    }
    void setUserId(const QString &userId) { m_userId = userId; }

    const QString &apiKey() const { return m_apiKey; }
    const QUrl &uploadUrl() const { return m_uploadUrl; }
    const QString &userId() const { return m_userId; }
    bool isConfigured() const { return !m_userId.isEmpty(); }

private:
    QString m_apiKey;
    QUrl m_uploadUrl;
    QString m_userId;
};

} // namespace vistrel
