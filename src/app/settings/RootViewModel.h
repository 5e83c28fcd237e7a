#pragma once

#include "core/review/ReviewPolicy.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vistrel {

class AppEnvironment;

// The model every screen reaches from the root view. It decides whether a save or a share may
// lead to a rating request and, if so, makes it two seconds later when a window is still active:
// the request is stored, reported as "request_review" and shown as the rating dialog. A newer
// trigger within the wait replaces the pending one; destroying the model cancels the wait.
class RootViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool reviewPending READ isReviewPending NOTIFY reviewPendingChanged)

public:
    explicit RootViewModel(QObject *parent = nullptr);
    // A model with its services given directly (tests, or C++ owners).
    RootViewModel(std::shared_ptr<ReviewPolicy> policy, std::function<bool()> hasActiveWindow, int delayMs,
                  QObject *parent = nullptr);
    ~RootViewModel() override;

    void requestReviewIfAppropriate(ShareFeature feature, ReviewTrigger trigger);
    // Takes the raw values of ShareFeature and ReviewTrigger; unknown ones are ignored.
    Q_INVOKABLE void requestReviewIfAppropriate(const QString &feature, const QString &trigger);

    bool isReviewPending() const { return m_reviewRequestTask.isActive(); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void reviewPendingChanged();
    // The rating request is made: the root view shows its rating dialog.
    void reviewRequested();

private:
    void configure(std::shared_ptr<ReviewPolicy> policy, std::function<bool()> hasActiveWindow, int delayMs);
    void finishWait();

    std::shared_ptr<ReviewPolicy> m_policy;
    std::function<bool()> m_hasActiveWindow;
    QTimer m_reviewRequestTask;
    std::optional<ReviewRequest> m_pending;
};

} // namespace vistrel
