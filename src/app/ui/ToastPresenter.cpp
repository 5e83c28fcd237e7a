/*
 * Shows a toast, waits, then clears it. setMessage starts the wait and notes its text in
 * m_waitingFor; when the wait ends, finishWait compares that text with the current message before
 * clearing anything.
 */
#include "app/ui/ToastPresenter.h"

#include <QTimer>

namespace vistrel {

namespace {

class TimerToastWait final : public ToastWait {
public:
    TimerToastWait()
    {
        m_timer.setSingleShot(true);
        // The connection ends with m_timer, a member, so the captured pointer cannot outlive this
        // object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_ended)
                m_ended();
        });
    }

    void start(int durationMs, std::function<void()> ended) override
    {
        m_ended = std::move(ended);
        m_timer.start(durationMs);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_ended;
};

} // namespace

ToastPresenter::ToastPresenter(QObject *parent)
    : ToastPresenter(std::make_unique<TimerToastWait>(), parent)
{
}

ToastPresenter::ToastPresenter(std::unique_ptr<ToastWait> wait, QObject *parent)
    : QObject(parent)
    , m_wait(wait ? std::move(wait) : std::make_unique<TimerToastWait>())
{
}

void ToastPresenter::startWait()
{
    m_wait->start(m_durationMs, [this] { finishWait(m_waitingFor); });
}

void ToastPresenter::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
    if (message.isEmpty()) {
        m_wait->stop();
        // With no text noted, a late end of the wait is ignored by finishWait.
        m_waitingFor.clear();
        setShown(false);
        return;
    }
    m_waitingFor = message;
    startWait();
    setShown(true);
}

void ToastPresenter::setDurationMs(int durationMs)
{
    if (durationMs == m_durationMs || durationMs < 0)
        return;
    m_durationMs = durationMs;
    // The full new duration runs from now: changing to 6000 ms after 3000 ms shows the toast for
    // 9000 ms in all.
    if (m_wait->isActive())
        startWait();
    emit durationMsChanged();
}

void ToastPresenter::finishWait(const QString &text)
{
    if (text.isEmpty() || text != m_message)
        return; // a newer toast owns the screen
    m_wait->stop();
    // The text parameter may refer to m_waitingFor itself, so it must not be read after this.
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
