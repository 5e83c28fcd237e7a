#pragma once
// A clock the test drives: the waits it makes run out only when advance() moves the clock past
// their end, in the order they end, including waits started again while it advances.

#include "app/shell/Wait.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vistrel::test {

class ManualClock {
public:
    // Waits on this clock, to hand to what is tested (AppDependencies::waits, a constructor).
    WaitFactory waits()
    {
        return [this]() -> std::unique_ptr<Wait> { return std::make_unique<ClockWait>(*this); };
    }
    std::unique_ptr<Wait> wait() { return waits()(); }

    long long now() const { return m_now; }

    // Moves the clock on by `ms`, ending every wait that runs out on the way at its own moment.
    void advance(long long ms)
    {
        const long long until = m_now + ms;
        while (true) {
            ClockWait *next = nullptr;
            for (ClockWait *wait : m_waits) {
                if (wait->active && wait->end <= until && (!next || wait->end < next->end))
                    next = wait;
            }
            if (!next)
                break;
            m_now = next->end;
            next->active = false;
            const auto ended = next->ended; // the call may start the wait again, or destroy it
            if (ended)
                ended();
        }
        m_now = until;
    }

    // How many waits run now.
    int running() const
    {
        return int(std::count_if(m_waits.begin(), m_waits.end(), [](const ClockWait *w) { return w->active; }));
    }

private:
    struct ClockWait final : Wait {
        explicit ClockWait(ManualClock &clock)
            : clock(clock)
        {
            clock.m_waits.push_back(this);
        }
        ~ClockWait() override { std::erase(clock.m_waits, this); }
        void start(int durationMs, std::function<void()> endedCall) override
        {
            end = clock.m_now + durationMs;
            ended = std::move(endedCall);
            active = true;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }

        ManualClock &clock;
        long long end = 0;
        bool active = false;
        std::function<void()> ended;
    };

    long long m_now = 0;
    std::vector<ClockWait *> m_waits;
};

} // namespace vistrel::test
