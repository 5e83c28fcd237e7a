#pragma once

#include "app/shell/AppServices.h"
#include "core/onboarding/OnboardingFlow.h"
#include "core/onboarding/OnboardingProgress.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vistrel {

class HapticManager;

// The introduction's screen model: its pages as step raw values, the page on screen (bound both
// ways to the pager), the main button and the end of the flow. Every page change plays the
// selection haptic; what is reported and stored is the flow's. The screen makes it with the app's
// services; its pages are the ones pending when it is complete, and stay so.
class OnboardingViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Set once, as the screen makes the model.
    Q_PROPERTY(vistrel::AppServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    // A design preview: pages and haptics work, nothing is reported or stored. Fixed once the
    // model is complete.
    Q_PROPERTY(bool isDebugPreview READ isDebugPreview WRITE setDebugPreview NOTIFY flowChanged)
    Q_PROPERTY(QStringList steps READ steps NOTIFY flowChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY flowChanged)
    Q_PROPERTY(int currentStepIndex READ currentStepIndex WRITE setCurrentStepIndex NOTIFY currentStepIndexChanged)
    Q_PROPERTY(bool onLastStep READ isOnLastStep NOTIFY currentStepIndexChanged)
    Q_PROPERTY(bool hasFinished READ hasFinished NOTIFY finished)

public:
    // With services, the flow starts at once; QML sets them, and the flow starts once the model
    // is complete.
    explicit OnboardingViewModel(AppServices *services = nullptr, bool isDebugPreview = false,
                                 QObject *parent = nullptr);

    AppServices *services() const { return m_services; }
    void setServices(AppServices *services);
    bool isDebugPreview() const { return m_isDebugPreview; }
    void setDebugPreview(bool preview);

    QStringList steps() const;
    int stepCount() const { return m_flow ? m_flow->stepCount() : 0; }
    int currentStepIndex() const { return m_flow ? m_flow->currentStepIndex() : 0; }
    // The pager or a key moved to a page; an index outside the pages is ignored.
    void setCurrentStepIndex(int index);
    bool isOnLastStep() const { return m_flow && m_flow->isOnLastStep(); }
    bool hasFinished() const { return m_flow && m_flow->hasFinished(); }

    // The view came on screen; with no pages this ends the flow at once.
    Q_INVOKABLE void appeared();
    // The main button: the next page, or the end on the last one.
    Q_INVOKABLE void advance();
    // Moves by whole pages (arrow keys, Page Up/Down, the wheel), stopping at the first and last.
    Q_INVOKABLE void step(int pages);

    // None until the flow has started.
    const OnboardingFlow *flow() const { return m_flow ? &*m_flow : nullptr; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void servicesChanged();
    void flowChanged();
    void currentStepIndexChanged();
    // The flow ended; emitted once.
    void finished();

private:
    // The pages pending now, over the services' stored progress.
    void start();

    AppServices *m_services = nullptr;
    bool m_isDebugPreview = false;
    QPointer<HapticManager> m_haptics;
    std::optional<OnboardingProgress> m_progress;
    std::optional<OnboardingFlow> m_flow;
};

} // namespace vistrel
