/*
 * Shares one repeating timer among all previews by counting subscribers, so each subscribe() needs
 * a matching unsubscribe().
 */
#include "app/home/PreviewClock.h"

#include "app/shell/QmlSingleton.h"

namespace vistrel {

PreviewClock::PreviewClock(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(defaultIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PreviewClock::tick);
}

PreviewClock *PreviewClock::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<PreviewClock>(qmlEngine);
}

void PreviewClock::subscribe()
{
    // Only the step from 0 to 1 starts the timer; later subscribers join the running interval
    // without restarting it.
    if (m_subscribers++ == 0)
        m_timer.start();
}

void PreviewClock::unsubscribe()
{
    // A surplus call is ignored, which keeps the count from going negative.
    if (m_subscribers == 0)
        return;
    if (--m_subscribers == 0)
        m_timer.stop();
}

} // namespace vistrel
