#pragma once

#include <condition_variable>
#include <mutex>

namespace vistrel {

// Rows published by the decoder to the encoders. Waking encoders on every row halves the speed,
// so rows are published in batches.
class RowBoard {
public:
    void publish(int rows)
    {
        {
            std::lock_guard lock(m_mutex);
            m_ready = rows;
        }
        m_changed.notify_all();
    }
    void fail()
    {
        {
            std::lock_guard lock(m_mutex);
            m_failed = true;
        }
        m_changed.notify_all();
    }
    // Waits until `row` exists; false when it never will.
    bool waitFor(int row)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_failed || m_ready > row; });
        return m_ready > row;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_ready = 0;
    bool m_failed = false;
};

// How many decoded rows make one batch.
inline constexpr int publishEvery = 128;

} // namespace vistrel
