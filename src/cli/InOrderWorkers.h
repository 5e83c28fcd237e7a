#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vistrel::cli {

// Runs work(i) for every i below count on `threads` threads, and hands each result to
// deliver(i, result) on the calling thread in the order of i, as soon as it and every one before
// it are done: a command that reads many files prints the first while the later ones are read.
// Results wait in memory only while an earlier one is still being worked on.
template <typename Work, typename Deliver>
void forEachInOrder(std::size_t count, unsigned threads, Work work, Deliver deliver)
{
    const unsigned workers = unsigned(std::min<std::size_t>(std::max(1u, threads), count));
    if (workers <= 1) {
        // One file or one thread: no worker to start (a thread's start costs a small photo's read).
        for (std::size_t i = 0; i < count; ++i)
            deliver(i, work(i));
        return;
    }
    using Result = decltype(work(std::size_t{}));
    std::vector<std::optional<Result>> results(count);
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            Result result = work(i);
            const std::lock_guard lock(mutex);
            results[i] = std::move(result);
            done.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < workers; ++t)
        pool.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return results[i].has_value(); });
        Result result = std::move(*results[i]);
        results[i].reset();
        lock.unlock();
        deliver(i, std::move(result));
    }
}

} // namespace vistrel::cli
