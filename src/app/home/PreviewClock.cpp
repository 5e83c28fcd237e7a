/*
 * Repeats a wait for as long as the subscriber count is above zero: the first subscriber starts
 * it, each run starts the next, and the last one to leave stops it.
 */
#include "app/home/PreviewClock.h"

#include "app/shell/QmlSingleton.h"

namespace vistrel {

PreviewClock::PreviewClock(QObject *parent)
    : PreviewClock(makeTimerWait(), parent)
{
}

PreviewClock::PreviewClock(std::unique_ptr<Wait> wait, QObject *parent)
    : QObject(parent)
    , m_wait(wait ? std::move(wait) : makeTimerWait())
{
}

void PreviewClock::startWait()
{
    // The next wait starts before the tick, so that the ticks keep their pace.
    m_wait->start(defaultIntervalMs, [this] {
        startWait();
        // A slot may drop the last subscription here; the stop then reaches the wait already
        // started, and the clock does not run on.
        emit tick();
    });
}

PreviewClock *PreviewClock::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<PreviewClock>(qmlEngine);
}

void PreviewClock::subscribe()
{
    if (m_subscribers++ == 0)
        startWait();
}

void PreviewClock::unsubscribe()
{
    if (m_subscribers == 0)
        return;
    if (--m_subscribers == 0)
        m_wait->stop();
}

} // namespace vistrel
