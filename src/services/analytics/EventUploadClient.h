#pragma once

#include "services/analytics/EventQueue.h"
#include "services/analytics/EventUploadOptions.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace vistrel {

// Our analytics event client: tracked events go into a queue on disk and are uploaded as JSON
// in batches, once `batchSize` are waiting or every `flushInterval`, without blocking the
// caller. A failed upload keeps its events for a later attempt, after a growing delay.
class EventUploadClient final : public QObject {
    Q_OBJECT

public:
    explicit EventUploadClient(EventUploadOptions options, QObject *parent = nullptr);
    ~EventUploadClient() override;

    void setUserId(const QString &userId) { m_userId = userId; }
    const QString &userId() const { return m_userId; }

    void track(const QString &eventType, const QJsonObject &eventProperties);
    // Sets user properties ("$set") through an identify event.
    void identify(const QJsonObject &userProperties);

    // Starts an upload of the oldest waiting events unless one is running or a retry is pending.
    void flush();

    int queuedCount() const { return m_queue.count(); }
    bool isUploading() const { return !m_reply.isNull(); }
    bool sendsEvents() const { return m_sends; }
    const EventUploadOptions &options() const { return m_options; }

private:
    void enqueue(QJsonObject event);
    void uploadFinished(QNetworkReply *reply, const std::vector<EventQueue::Entry> &batch);
    void scheduleRetry();

    EventUploadOptions m_options;
    EventQueue m_queue;
    bool m_sends = false;
    QString m_userId;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_flushTimer;
    QTimer m_retryTimer;
    std::chrono::milliseconds m_retryDelay{0};
};

} // namespace vistrel
