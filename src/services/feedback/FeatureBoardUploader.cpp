/*
 * Drains the store's outbox over HTTP, one POST at a time. A flush reads a batch and posts it;
 * when the reply finishes, an accepted or refused batch is removed and another flush is scheduled,
 * until the outbox is empty. Any other failure leaves the batch queued and starts the retry timer,
 * which calls flush again.
 */
#include "services/feedback/FeatureBoardUploader.h"

#include "services/ServicesLog.h"
#include "services/analytics/EventUploadOptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vistrel {

bool FeatureBoardUploadOptions::sends() const
{
    // The key travels with every upload: only over TLS, or in the clear to this machine alone.
    return !apiKey.isEmpty() && EventUploadOptions::isAcceptableUploadUrl(uploadUrl);
}

FeatureBoardUploader::FeatureBoardUploader(FeatureBoardUploadOptions options, FeatureRequestStore &store,
                                           QString installationId, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_store(store)
    , m_installationId(std::move(installationId))
{
    // A batch size of 0 would read no entries and send nothing, and SQLite takes a negative LIMIT
    // as no limit.
    m_options.batchSize = std::max(1, m_options.batchSize);
    m_sends = m_options.sends();
    if (!m_options.apiKey.isEmpty() && !m_sends)
        qCWarning(servicesLog, "feature board address is missing or not https; the board stays on this machine");
    if (!m_sends)
        return;
    m_network = new QNetworkAccessManager(this);
    // A single-shot timer is already inactive when it emits timeout, so the flush it triggers gets
    // past the isActive() check.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &FeatureBoardUploader::flush);
    // What an earlier run left unsent goes first.
    QTimer::singleShot(0, this, &FeatureBoardUploader::flush);
}

FeatureBoardUploader::~FeatureBoardUploader()
{
    // An upload cut short here leaves its entries queued; the next launch sends them again.
    if (m_reply) {
        // abort() emits finished at once; still connected, it would run uploadFinished() on an
        // object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void FeatureBoardUploader::flush()
{
    // A change made during a retry delay does not cut the delay short; it stays queued until the
    // timer fires.
    if (!m_sends || m_reply || m_retryTimer.isActive())
        return;
    const auto batch = m_store.outbox(m_options.batchSize);
    if (batch.empty())
        return;

    QJsonArray changes;
    for (const auto &entry : batch) {
        const QJsonDocument change = QJsonDocument::fromJson(entry.payload);
        // A payload that is not a JSON object is left out of the body but stays in the batch, so
        // it leaves the outbox with the others.
        if (change.isObject())
            changes.append(change.object());
    }
    const QJsonObject body{{QStringLiteral("api_key"), m_options.apiKey},
                           {QStringLiteral("installation_id"), m_installationId},
                           {QStringLiteral("changes"), changes}};
    QNetworkRequest request(m_options.uploadUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(int(m_options.uploadTimeout.count()));
    QNetworkReply *reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    m_reply = reply;
    // The lambda keeps its own copy of the batch, so exactly the entries read for this upload are
    // removed, not ones queued meanwhile.
    connect(reply, &QNetworkReply::finished, this, [this, reply, batch] { uploadFinished(reply, batch); });
}

void FeatureBoardUploader::uploadFinished(QNetworkReply *reply,
                                          const std::vector<FeatureRequestStore::OutboxEntry> &batch)
{
    reply->deleteLater();
    // deleteLater() has not deleted the reply yet, so the pointer must be cleared by hand or the
    // next flush would see an upload still running.
    m_reply.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        m_store.removeFromOutbox(batch);
        m_retryDelay = std::chrono::milliseconds(0);
        QTimer::singleShot(0, this, &FeatureBoardUploader::flush);
        return;
    }
    // A request refused as malformed will never be accepted and would hold back every later
    // change; anything else (no network, server trouble, too many requests) is tried again.
    if (status >= 400 && status < 500 && status != 408 && status != 429) {
        qCWarning(servicesLog, "feature board upload refused with HTTP status %d; %d changes dropped", status,
                  int(batch.size()));
        m_store.removeFromOutbox(batch);
        QTimer::singleShot(0, this, &FeatureBoardUploader::flush);
        return;
    }
    // With the default times, repeated failures wait 30, 60, 120, 240 and 480 seconds, then 600
    // each time, since twice 480 is over the limit. A success sets the delay back to 0, so the
    // next failure starts at 30 again.
    m_retryDelay =
        m_retryDelay.count() == 0 ? m_options.firstRetryDelay : std::min(m_retryDelay * 2, m_options.longestRetryDelay);
    m_retryTimer.start(m_retryDelay);
}

} // namespace vistrel
