#pragma once

#include "core/onboarding/OnboardingFlow.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

class HapticManager;

// The introduction's screen model: its pages as step raw values, the page on screen (bound both
// ways to the pager), the main button and the end of the flow. Every page change plays the
// selection haptic; what is reported and stored is the flow's.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OnboardingModels.flow()")
    Q_PROPERTY(QStringList steps READ steps CONSTANT)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(int currentStepIndex READ currentStepIndex WRITE setCurrentStepIndex NOTIFY currentStepIndexChanged)
    Q_PROPERTY(bool onLastStep READ isOnLastStep NOTIFY currentStepIndexChanged)
    Q_PROPERTY(bool hasFinished READ hasFinished NOTIFY finished)
    Q_PROPERTY(bool isDebugPreview READ isDebugPreview CONSTANT)

public:
    OnboardingViewModel(OnboardingFlow flow, HapticManager *haptics, QObject *parent = nullptr);

    QStringList steps() const;
    int stepCount() const { return m_flow.stepCount(); }
    int currentStepIndex() const { return m_flow.currentStepIndex(); }
    // The pager or a key moved to a page; an index outside the pages is ignored.
    void setCurrentStepIndex(int index);
    bool isOnLastStep() const { return m_flow.isOnLastStep(); }
    bool hasFinished() const { return m_flow.hasFinished(); }
    bool isDebugPreview() const { return m_flow.isDebugPreview(); }

    // The view came on screen; with no pages this ends the flow at once.
    Q_INVOKABLE void appeared();
    // The main button: the next page, or the end on the last one.
    Q_INVOKABLE void advance();
    // Moves by whole pages (arrow keys, Page Up/Down, the wheel), stopping at the first and last.
    Q_INVOKABLE void step(int pages);

    const OnboardingFlow &flow() const { return m_flow; }

signals:
    void currentStepIndexChanged();
    // The flow ended; emitted once.
    void finished();

private:
    OnboardingFlow m_flow;
    QPointer<HapticManager> m_haptics;
};

} // namespace vistrel
