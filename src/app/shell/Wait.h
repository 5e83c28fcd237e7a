#pragma once

#include <functional>
#include <memory>

namespace vistrel {

// A wait that the app's timed behaviour runs on (the toast's four seconds, the rating request's
// two, the home previews' paging). start() starts it again from the beginning and calls `ended`
// once it runs out; stop() cancels it. The app's waits run on a QTimer; tests give waits on a
// clock they drive.
class Wait {
public:
    virtual ~Wait() = default;
    virtual void start(int durationMs, std::function<void()> ended) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

using WaitFactory = std::function<std::unique_ptr<Wait>()>;

// A wait on a precise QTimer of the calling thread.
std::unique_ptr<Wait> makeTimerWait();

} // namespace vistrel
