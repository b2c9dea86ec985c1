// Closures posted from any thread, run on the engine's thread at the start of the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class TaskQueue {
public:
    static TaskQueue& instance();
    // Safe from any thread; never blocks for long and never runs the task itself.
    void post(std::function<void()> task);
    // Engine thread only: runs what was posted before this call, in the order posted.
    // Tasks posted while running wait for the next frame.
    void runPending();
    std::size_t pending() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
