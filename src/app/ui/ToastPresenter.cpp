/*
 * Drives a toast through showing, waiting and hiding. Setting a message starts the wait, whose end
 * comes back through finishWait(), while an empty message cancels it.
 */
#include "app/ui/ToastPresenter.h"

namespace vistrel {

ToastPresenter::ToastPresenter(QObject *parent)
    : ToastPresenter(makeTimerWait(), parent)
{
}

ToastPresenter::ToastPresenter(std::unique_ptr<Wait> wait, QObject *parent)
    : QObject(parent)
    , m_wait(wait ? std::move(wait) : makeTimerWait())
{
}

void ToastPresenter::startWait()
{
    // m_waitingFor is read when the wait ends, not when it starts.
    m_wait->start(m_durationMs, [this] { finishWait(m_waitingFor); });
}

void ToastPresenter::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
    if (message.isEmpty()) {
        // Emptied by the screen: gone at once, with no slide.
        m_wait->stop();
        m_waitingFor.clear();
        setLeaving(false);
        setShown(false);
        return;
    }
    m_waitingFor = message;
    startWait();
    setLeaving(false);
    setShown(true);
}

void ToastPresenter::setDurationMs(int durationMs)
{
    if (durationMs == m_durationMs || durationMs < 0)
        return;
    m_durationMs = durationMs;
    if (m_wait->isActive())
        startWait();
    emit durationMsChanged();
}

void ToastPresenter::finishWait(const QString &text)
{
    if (text.isEmpty() || text != m_message)
        return; // a newer toast owns the screen
    m_wait->stop();
    // The wait passes m_waitingFor itself by reference, so this empties text too; it must not be
    // read below.
    m_waitingFor.clear();
    // Set before shown changes, so that a slot on shownChanged already knows to slide.
    setLeaving(true);
    setShown(false);
    // Cleared directly: setMessage() with an empty text would reset leaving and cancel the slide.
    m_message.clear();
    emit messageChanged();
    emit cleared();
}

void ToastPresenter::setLeaving(bool leaving)
{
    if (leaving == m_leaving)
        return;
    m_leaving = leaving;
    emit leavingChanged();
}

void ToastPresenter::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

} // namespace vistrel
