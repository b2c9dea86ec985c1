// The `shot` pictures of the running scene: drawn on the frame thread when the line plays, so a
// file shows that frame whatever the timing, and encoded by a few worker threads meanwhile.
#pragma once

#include "engine/image.h"
#include "engine/png_io.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace runner {

class ShotWriter {
public:
    // WORKERS threads (at least one) start with the first picture asked for.
    explicit ShotWriter(int workers = defaultWorkers());
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;
    // Waits for every picture asked for.
    ~ShotWriter();

    static int defaultWorkers();

    // Draws the running scene now and writes it as a 768 x 1024 PNG at PATH in the background.
    // False, with nothing left behind, when the file cannot be made at once (a missing or
    // unwritable directory); a failure later on (a full disk, a name taken by a directory) is
    // reported by wait() under TICKET. Pictures of one path land in the order asked, and no
    // more than a few frames wait in memory: past that this waits for a worker.
    bool write(const std::string& path, int ticket);

    // Waits until every picture asked for has been written or has failed; the tickets of
    // those that failed since the last call, in the order they were asked for.
    std::vector<int> wait();

private:
    struct Job {
        engine::PngFile file;
        engine::Image frame;
        std::uint64_t order = 0;
        int ticket = 0;
    };

    void work();
    engine::Image takeFrame();

    const int workers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::multiset<std::string> pendingPaths_;  // queued or being written
    std::vector<engine::Image> spareFrames_;   // drawn into again instead of allocated afresh
    std::vector<std::pair<std::uint64_t, int>> failed_;  // order asked, ticket
    std::uint64_t asked_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
};

}  // namespace runner
