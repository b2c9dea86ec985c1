/*
 * Carries closures from the posting threads to the engine's thread: one mutex guards the list, and
 * a run takes the whole list before calling any task.
 */
#include "engine/tasks.h"

namespace engine {

TaskQueue& TaskQueue::instance() {
    static TaskQueue q;
    return q;
}

void TaskQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
}

void TaskQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // The lock is released by now, so a task may post again without deadlock.
    for (auto& t : batch) t();
}

std::size_t TaskQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void TaskQueue::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace engine
