#include "app/ui/ToastPresenter.h"

namespace vistrel {

ToastPresenter::ToastPresenter(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultDurationMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { finishWait(m_waitingFor); });
}

void ToastPresenter::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
    if (message.isEmpty()) {
        m_timer.stop();
        m_waitingFor.clear();
        setShown(false);
        return;
    }
    m_waitingFor = message;
    m_timer.start();
    setShown(true);
}

void ToastPresenter::setDurationMs(int durationMs)
{
    if (durationMs == m_timer.interval() || durationMs < 0)
        return;
    m_timer.setInterval(durationMs);
    emit durationMsChanged();
}

void ToastPresenter::finishWait(const QString &text)
{
    if (text.isEmpty() || text != m_message)
        return; // a newer toast owns the screen
    m_timer.stop();
    m_waitingFor.clear();
    setShown(false);
    m_message.clear();
    emit messageChanged();
    emit cleared();
}

void ToastPresenter::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

} // namespace vistrel
