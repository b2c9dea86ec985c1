// Encoding a frame takes several times longer than drawing it, so the frame thread only draws
// and the workers encode; frames go back to a spare list, so a run of many shots allocates a
// few frame buffers, not one per shot.
#include "runner/screenshot.h"

#include "engine/render.h"

#include <algorithm>

namespace runner {
namespace {

// Screenshots are flat placeholder art: the fastest level compresses them well.
constexpr int kShotZlibLevel = 1;

}  // namespace

int ShotWriter::defaultWorkers() {
    // A few: the machine is usually shared with builds, and the frame thread needs a core.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

ShotWriter::ShotWriter(int workers) : workers_(std::max(workers, 1)) {}

ShotWriter::~ShotWriter() {
    wait();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

engine::Image ShotWriter::takeFrame() {
    const std::lock_guard lock(mutex_);
    if (spareFrames_.empty()) return {};
    engine::Image frame = std::move(spareFrames_.back());
    spareFrames_.pop_back();
    return frame;
}

bool ShotWriter::write(const std::string& path, int ticket) {
    {
        // A second picture of one path must not be renamed into place before the first.
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return pendingPaths_.count(path) == 0 && queue_.size() < static_cast<std::size_t>(2 * workers_);
        });
    }
    engine::PngFile file(path);
    if (!file.opened()) return false;
    engine::Image frame = takeFrame();
    engine::renderScene(frame);
    {
        const std::lock_guard lock(mutex_);
        if (threads_.empty())
            for (int i = 0; i < workers_; ++i) threads_.emplace_back([this] { work(); });
        pendingPaths_.insert(path);
        queue_.push_back({std::move(file), std::move(frame), asked_++, ticket});
    }
    changed_.notify_all();
    return true;
}

void ShotWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        const bool ok = job.file.commit(job.frame, kShotZlibLevel, engine::PngDurability::RenameOnly);
        lock.lock();
        --busy_;
        if (!ok) failed_.emplace_back(job.order, job.ticket);
        pendingPaths_.erase(pendingPaths_.find(job.file.path()));
        spareFrames_.push_back(std::move(job.frame));
        changed_.notify_all();
    }
}

std::vector<int> ShotWriter::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    std::sort(failed_.begin(), failed_.end());
    std::vector<int> tickets;
    for (const auto& [order, ticket] : failed_) tickets.push_back(ticket);
    failed_.clear();
    return tickets;
}

}  // namespace runner
