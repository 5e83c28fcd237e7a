/*
 * Stamps each event with user, time and a unique id, stores it in the EventQueue and posts the
 * oldest ones as one JSON body. Uploads start from a full batch, the repeating flush timer or the
 * single-shot retry timer, and all of these go through flush(), which allows one upload at a time.
 * Rows stay in the queue during an upload; uploadFinished() removes them on success or refusal and
 * otherwise schedules a retry. Without a key or an acceptable address, events are queued only.
 */
#include "services/analytics/EventUploadClient.h"

#include "services/ServicesLog.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

namespace vistrel {

QUrl EventUploadOptions::defaultUploadUrl() { return QUrl(QStringLiteral("https://api2.amplitude.com/2/httpapi")); }

bool EventUploadOptions::isAcceptableUploadUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    // A host name does not parse as an address and gives a null one, so apart from localhost only
    // a literal loopback address may use plain http.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

EventUploadClient::EventUploadClient(EventUploadOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_queue(m_options.databasePath, m_options.capacity)
{
    // At least 1, since a limit of zero would make flush() read an empty batch and never send.
    m_options.batchSize = std::max(1, m_options.batchSize);
    m_sends = !m_options.apiKey.isEmpty() && EventUploadOptions::isAcceptableUploadUrl(m_options.uploadUrl);
    if (!m_options.apiKey.isEmpty() && !m_sends)
        qCWarning(servicesLog, "analytics upload address is not https; events are kept on this machine");
    // Past this point sending is enabled; otherwise there is no network manager and no timer runs,
    // which is why flush() tests m_sends first.
    if (!m_sends)
        return;

    m_network = new QNetworkAccessManager(this);
    m_flushTimer.setInterval(m_options.flushInterval);
    connect(&m_flushTimer, &QTimer::timeout, this, &EventUploadClient::flush);
    m_flushTimer.start();
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &EventUploadClient::flush);
    // Events left from an earlier run may already fill a batch. The zero timer delays the upload
    // until the event loop runs, after construction.
    if (m_queue.count() >= m_options.batchSize)
        QTimer::singleShot(0, this, &EventUploadClient::flush);
}

EventUploadClient::~EventUploadClient()
{
    // An upload cut short here leaves its events queued; the next launch sends them again.
    if (m_reply) {
        // Disconnecting comes first because abort() emits finished(), which would otherwise call
        // uploadFinished() on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void EventUploadClient::track(const QString &eventType, const QJsonObject &eventProperties)
{
    QJsonObject event{{QStringLiteral("event_type"), eventType}};
    if (!eventProperties.isEmpty())
        event.insert(QStringLiteral("event_properties"), eventProperties);
    enqueue(std::move(event));
}

void EventUploadClient::identify(const QJsonObject &userProperties)
{
    enqueue({{QStringLiteral("event_type"), QStringLiteral("$identify")},
             {QStringLiteral("user_properties"), QJsonObject{{QStringLiteral("$set"), userProperties}}}});
}

void EventUploadClient::enqueue(QJsonObject event)
{
    // The id is fixed at queuing time, so a later setUserId() does not change events that are
    // already waiting.
    if (!m_userId.isEmpty())
        event.insert(QStringLiteral("user_id"), m_userId);
    event.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
    // Stored with the event, so a repeated upload sends the same id and the server can recognise a
    // duplicate.
    event.insert(QStringLiteral("insert_id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_queue.append(QJsonDocument(event).toJson(QJsonDocument::Compact));
    if (m_sends && m_queue.count() >= m_options.batchSize)
        flush();
}

void EventUploadClient::flush()
{
    // A second upload during a running one would read and send the same oldest rows, and an active
    // retry timer means the delay after a failure must still pass.
    if (!m_sends || m_reply || m_retryTimer.isActive())
        return;
    const auto batch = m_queue.oldest(m_options.batchSize);
    if (batch.empty())
        return;

    QJsonArray events;
    for (const auto &entry : batch) {
        const QJsonDocument event = QJsonDocument::fromJson(entry.payload);
        // An entry that does not parse is left out of the body but stays in the batch, so it is
        // removed with the others and cannot block the queue.
        if (event.isObject())
            events.append(event.object());
    }
    const QJsonObject body{{QStringLiteral("api_key"), m_options.apiKey}, {QStringLiteral("events"), events}};

    QNetworkRequest request(m_options.uploadUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "*/*");
    request.setTransferTimeout(int(m_options.uploadTimeout.count()));
    QNetworkReply *reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    m_reply = reply;
    // The lambda keeps its own copy of the batch, so exactly the rows that were read are removed
    // later, even if new events arrive meanwhile.
    connect(reply, &QNetworkReply::finished, this, [this, reply, batch] { uploadFinished(reply, batch); });
}

void EventUploadClient::uploadFinished(QNetworkReply *reply, const std::vector<EventQueue::Entry> &batch)
{
    reply->deleteLater();
    m_reply.clear();
    // Without an HTTP response the attribute is empty and gives 0, which is neither success nor
    // refusal and so leads to a retry.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        m_queue.remove(batch);
        m_retryDelay = std::chrono::milliseconds(0);
        // Works through a backlog batch by batch; a remainder smaller than a batch waits for the
        // flush timer or more events.
        if (m_queue.count() >= m_options.batchSize)
            QTimer::singleShot(0, this, &EventUploadClient::flush);
        return;
    }
    // A request the server refuses as malformed will never be accepted: keeping it would hold
    // back every later event. Anything else (no network, server trouble, too many requests) is
    // tried again later with the same events.
    const bool refused = status >= 400 && status < 500 && status != 408 && status != 429;
    if (refused) {
        qCWarning(servicesLog, "analytics upload refused with HTTP status %d; %d events dropped", status,
                  int(batch.size()));
        m_queue.remove(batch);
        return;
    }
    scheduleRetry();
}

void EventUploadClient::scheduleRetry()
{
    // With the default options the delays run 30, 60, 120, 240 and 480 seconds, then stay at 600,
    // because 960 exceeds the limit. A successful upload sets the delay back to zero.
    m_retryDelay =
        m_retryDelay.count() == 0 ? m_options.firstRetryDelay : std::min(m_retryDelay * 2, m_options.longestRetryDelay);
    m_retryTimer.start(m_retryDelay);
}

} // namespace vistrel
