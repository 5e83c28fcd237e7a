#pragma once

#include "app/shell/Wait.h"
#include "core/review/ReviewPolicy.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

class AnalyticsManager;

// The model every screen reaches, one for the app. It decides whether a save or a share may
// lead to a rating request and, if so, makes it two seconds later when a window is still active:
// the request is stored, reported as "request_review" and shown as the rating dialog. A newer
// trigger within the wait replaces the pending one; destroying the model cancels the wait.
class RootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reviewPending READ isReviewPending NOTIFY reviewPendingChanged)

public:
    // The request waits delayMs on `wait` (none: a QTimer); "request_review" goes to analytics.
    RootViewModel(std::shared_ptr<ReviewPolicy> policy, std::function<bool()> hasActiveWindow, int delayMs,
                  AnalyticsManager &analytics, QObject *parent = nullptr, std::unique_ptr<Wait> wait = nullptr);
    ~RootViewModel() override;

    // The instance composeApp() built; never a second one.
    static RootViewModel *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    void requestReviewIfAppropriate(ShareFeature feature, ReviewTrigger trigger);
    // Takes the raw values of ShareFeature and ReviewTrigger; unknown ones are ignored.
    Q_INVOKABLE void requestReviewIfAppropriate(const QString &feature, const QString &trigger);

    bool isReviewPending() const { return m_reviewRequestTask->isActive(); }

signals:
    void reviewPendingChanged();
    // The rating request is made: the root view shows its rating dialog.
    void reviewRequested();

private:
    void finishWait();

    std::shared_ptr<ReviewPolicy> m_policy;
    std::function<bool()> m_hasActiveWindow;
    int m_delayMs;
    AnalyticsManager &m_analytics;
    std::unique_ptr<Wait> m_reviewRequestTask;
    std::optional<ReviewRequest> m_pending;
};

} // namespace vistrel
