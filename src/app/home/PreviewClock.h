#pragma once

#include "app/shell/Wait.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

// The one clock that turns the home screen's animated previews, every 2.5 seconds. It runs only
// while at least one preview listens.
class PreviewClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int intervalMs READ intervalMs CONSTANT)

public:
    static constexpr int defaultIntervalMs = 2500;

    // No default argument: Qt 6.4 would build QML's singleton with it instead of calling create().
    explicit PreviewClock(QObject *parent);
    // Ticks after each run of `wait`.
    PreviewClock(std::unique_ptr<Wait> wait, QObject *parent);

    // The instance composeApp() built; never a second one.
    static PreviewClock *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    int intervalMs() const { return defaultIntervalMs; }
    bool isRunning() const { return m_wait->isActive(); }
    int subscriberCount() const { return m_subscribers; }

    Q_INVOKABLE void subscribe();
    Q_INVOKABLE void unsubscribe();

signals:
    void tick();

private:
    void startWait();

    std::unique_ptr<Wait> m_wait;
    int m_subscribers = 0;
};

} // namespace vistrel
