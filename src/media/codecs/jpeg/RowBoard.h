#pragma once

#include <condition_variable>
#include <mutex>

namespace vistrel {

// Rows published by the decoder to the encoders. Waking encoders on every row halves the speed,
// so rows are published in batches. When the rows live in a ring of a fixed number of rows, the
// readers hand rows back (release) and the decoder waits for room before it overwrites one.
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

    // The readers are done with every row before `rows`.
    void release(int rows)
    {
        {
            std::lock_guard lock(m_mutex);
            if (rows <= m_released)
                return;
            m_released = rows;
        }
        m_changed.notify_all();
    }
    // For the decoder of a ring of `capacity` rows, `decoded` rows in: waits until `row` may be
    // written, publishing the rows decoded so far first when it has to wait (a reader may need
    // them to finish). False when the readers gave up.
    bool waitForRoom(int row, int capacity, int decoded)
    {
        std::unique_lock lock(m_mutex);
        if (row < m_released + capacity)
            return !m_failed;
        if (m_ready < decoded) {
            m_ready = decoded;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [&] { return m_failed || row < m_released + capacity; });
        return !m_failed;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_ready = 0;
    int m_released = 0;
    bool m_failed = false;
};

// How many decoded rows make one batch.
inline constexpr int publishEvery = 128;

} // namespace vistrel
