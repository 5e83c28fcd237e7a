#pragma once

#include "services/feedback/FeatureBoardUploadOptions.h"
#include "services/feedback/FeatureRequestStore.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

namespace vistrel {

// Sends the board's outbox to the board server as JSON: {"api_key", "installation_id",
// "changes": [...]}, oldest first, one batch at a time. A failed upload keeps its entries and is
// tried again after a growing delay; a request the server refuses as malformed is dropped. Each
// entry carries its own "id", so a server can ignore one that two app processes both sent.
class FeatureBoardUploader final : public QObject {
    Q_OBJECT

public:
    FeatureBoardUploader(FeatureBoardUploadOptions options, FeatureRequestStore &store, QString installationId,
                         QObject *parent = nullptr);
    ~FeatureBoardUploader() override;

    bool sends() const { return m_sends; }
    bool isUploading() const { return !m_reply.isNull(); }
    bool isWaitingToRetry() const { return m_retryTimer.isActive(); }

    // Starts an upload of the oldest waiting entries unless one is running or a retry is pending.
    void flush();

private:
    void uploadFinished(QNetworkReply *reply, const std::vector<FeatureRequestStore::OutboxEntry> &batch);

    FeatureBoardUploadOptions m_options;
    FeatureRequestStore &m_store;
    QString m_installationId;
    bool m_sends = false;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_retryTimer;
    std::chrono::milliseconds m_retryDelay{0};
};

} // namespace vistrel
