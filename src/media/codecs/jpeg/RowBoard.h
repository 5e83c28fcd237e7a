#pragma once

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace vistrel {

// Rows published by the decoder to the encoders. Waking encoders on every row halves the speed,
// so rows are published in batches. When the rows live in a ring of a fixed number of rows, the
// readers hand rows back (release) and the decoder waits for room before it overwrites one. A
// waiter is woken only when what it waits for may have come: an encoder of a lower tile sleeps
// through the batches above it, and the encoders never wake for rows handed back.
class RowBoard {
public:
    void publish(int rows)
    {
        std::unique_lock lock(m_mutex);
        publishLocked(rows, lock);
    }
    void fail()
    {
        {
            std::lock_guard lock(m_mutex);
            m_failed = true;
        }
        m_rowsReady.notify_all();
        m_roomMade.notify_all();
    }
    // Waits until `row` exists; false when it never will.
    bool waitFor(int row)
    {
        std::unique_lock lock(m_mutex);
        while (!m_failed && m_ready <= row) {
            m_lowestWanted = std::min(m_lowestWanted, row);
            m_rowsReady.wait(lock);
        }
        return m_ready > row;
    }

    // The readers are done with every row before `rows`.
    void release(int rows)
    {
        bool wake = false;
        {
            std::lock_guard lock(m_mutex);
            if (rows <= m_released)
                return;
            m_released = rows;
            wake = m_released > m_roomWanted;
        }
        if (wake)
            m_roomMade.notify_all();
    }
    // For the decoder of a ring of `capacity` rows, `decoded` rows in: waits until `row` may be
    // written, publishing the rows decoded so far first when it has to wait (a reader may need
    // them to finish). False when the readers gave up.
    bool waitForRoom(int row, int capacity, int decoded)
    {
        std::unique_lock lock(m_mutex);
        if (row < m_released + capacity)
            return !m_failed;
        if (m_ready < decoded)
            publishLocked(decoded, lock);
        while (!m_failed && row >= m_released + capacity) {
            m_roomWanted = row - capacity; // room comes once every row up to this one is released
            m_roomMade.wait(lock);
        }
        m_roomWanted = std::numeric_limits<int>::max();
        return !m_failed;
    }

private:
    // Called with the lock held; leaves it held.
    void publishLocked(int rows, std::unique_lock<std::mutex> &lock)
    {
        m_ready = rows;
        if (m_lowestWanted >= rows)
            return; // no reader waits for any of these rows
        // Every reader wakes: those still short of their row say again what they wait for.
        m_lowestWanted = std::numeric_limits<int>::max();
        lock.unlock();
        m_rowsReady.notify_all();
        lock.lock();
    }

    std::mutex m_mutex;
    std::condition_variable m_rowsReady;
    std::condition_variable m_roomMade;
    int m_ready = 0;
    int m_released = 0;
    bool m_failed = false;
    int m_lowestWanted = std::numeric_limits<int>::max(); // the lowest row a waiting reader wants
    int m_roomWanted = std::numeric_limits<int>::max();   // the decoder waits until m_released exceeds it
};

// How many decoded rows make one batch.
inline constexpr int publishEvery = 128;

} // namespace vistrel
