/*
 * A Wait backed by one single-shot QTimer, whose timeout runs the stored callback.
 */
#include "app/shell/Wait.h"

#include <QTimer>

namespace vistrel {

namespace {

class TimerWait final : public Wait {
public:
    TimerWait()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_ended)
                m_ended();
        });
    }

    void start(int durationMs, std::function<void()> ended) override
    {
        // Replaces the earlier callback, and starting a running timer restarts it: start(4000)
        // called 1000 ms into a wait ends 4000 ms from now.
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

std::unique_ptr<Wait> makeTimerWait() { return std::make_unique<TimerWait>(); }

} // namespace vistrel
