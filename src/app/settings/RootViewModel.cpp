/*
 * Delays a rating request and makes it only if the app is active when the wait ends.
 * requestReviewIfAppropriate() asks the policy, keeps the request in m_pending and starts the
 * wait; finishWait() takes it out, checks for an active window, then records, logs and announces
 * it.
 */
#include "app/settings/RootViewModel.h"

#include "app/shell/QmlSingleton.h"
#include "core/analytics/AnalyticsManager.h"

#include <QGuiApplication>

namespace vistrel {

RootViewModel::RootViewModel(std::shared_ptr<ReviewPolicy> policy, std::function<bool()> hasActiveWindow, int delayMs,
                             AnalyticsManager &analytics, QObject *parent, std::unique_ptr<Wait> wait)
    : QObject(parent)
    , m_policy(std::move(policy))
    , m_hasActiveWindow(std::move(hasActiveWindow))
    , m_delayMs(delayMs)
    , m_analytics(analytics)
    , m_reviewRequestTask(wait ? std::move(wait) : makeTimerWait())
{
}

RootViewModel::~RootViewModel() = default;

RootViewModel *RootViewModel::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<RootViewModel>(qmlEngine);
}

void RootViewModel::requestReviewIfAppropriate(const QString &feature, const QString &trigger)
{
    const auto decodedFeature = enumFromRawValue<ShareFeature>(feature.toStdString());
    const auto decodedTrigger = enumFromRawValue<ReviewTrigger>(trigger.toStdString());
    if (decodedFeature && decodedTrigger)
        requestReviewIfAppropriate(*decodedFeature, *decodedTrigger);
}

void RootViewModel::requestReviewIfAppropriate(ShareFeature feature, ReviewTrigger trigger)
{
    if (!m_policy)
        return;
    auto request = m_policy->evaluate(feature, trigger);
    if (!request)
        return; // a pending request stays as it is
    // Read before start() changes it: when a newer request replaces a waiting one, reviewPending
    // stays true and no signal is due.
    const bool wasPending = m_reviewRequestTask->isActive();
    m_pending = std::move(request);
    m_reviewRequestTask->start(m_delayMs, [this] { finishWait(); }); // restarting cancels the older wait
    if (!wasPending)
        emit reviewPendingChanged();
}

void RootViewModel::finishWait()
{
    // Emptied before the signal, so a request that a slot starts in response is not wiped
    // afterwards.
    const auto request = std::exchange(m_pending, std::nullopt);
    emit reviewPendingChanged();
    if (!request)
        return;
    // Without a callback, the application's own state decides.
    const bool active =
        m_hasActiveWindow ? m_hasActiveWindow() : QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (!active)
        return; // the app went to the background: nothing stored, the next trigger tries again
    // The policy records the request only here, once the window check has passed.
    m_analytics.logEvent(AppEvent::request_review, m_policy->record(*request));
    emit reviewRequested();
}

} // namespace vistrel
