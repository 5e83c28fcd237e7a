#pragma once
// Drives every animation of the process (Qt Quick's Behaviors and animations, QPropertyAnimation)
// from a clock the test moves, instead of from the screen's frames: what an animation shows after
// 140 ms is what it shows at 140 ms, give or take the frame in which it starts. Qt's animation
// timer keeps time across a stop of its driver badly, so a test makes one driver for each stretch
// of animations it measures, before it starts them.

#include <QAnimationDriver>
#include <QCoreApplication>

#include <algorithm>

namespace vistrel::test {

class ManualAnimationDriver final : public QAnimationDriver {
public:
    ManualAnimationDriver() { install(); }
    ~ManualAnimationDriver() override { uninstall(); }
    ManualAnimationDriver(const ManualAnimationDriver &) = delete;
    ManualAnimationDriver &operator=(const ManualAnimationDriver &) = delete;

    // Moves the animations' clock on in steps of at most a frame, as a screen would. Animations
    // start on the next turn of the event loop, which each step takes first.
    void advance(qint64 ms)
    {
        const qint64 until = m_elapsed + ms;
        while (m_elapsed < until) {
            QCoreApplication::processEvents();
            m_elapsed = std::min(until, m_elapsed + 16);
            QAnimationDriver::advance();
        }
        QCoreApplication::processEvents();
    }
    // Since the animations last started, as Qt's own driver counts.
    qint64 elapsed() const override { return m_elapsed - m_startedAt; }

protected:
    void start() override
    {
        m_startedAt = m_elapsed;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
    qint64 m_startedAt = 0;
};

} // namespace vistrel::test
