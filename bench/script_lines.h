// What the runner benchmarks share: a runner over a scratch directory of its own, and the lines
// of a script that play game time (shots and dumps measure the disk, not the game).
#pragma once

#include "runner/runner.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace benchsupport {

inline std::vector<runner::Command> playedLines(const std::vector<runner::Command>& commands) {
    std::vector<runner::Command> lines;
    for (const runner::Command& c : commands)
        if (c.kind != runner::CommandKind::Shot && c.kind != runner::CommandKind::Dump) lines.push_back(c);
    return lines;
}

// A Runner of SCRIPT (a path under the repository's runner/scripts/) with shots and data in a
// scratch directory named after NAME and this process, removed with it.
class ScratchRunner {
public:
    ScratchRunner(const std::string& name, const std::string& script, bool traced = false)
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
          runner_(options(script, traced), messages_, summary_) {}
    ~ScratchRunner() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchRunner(const ScratchRunner&) = delete;
    ScratchRunner& operator=(const ScratchRunner&) = delete;

    runner::Runner& runner() { return runner_; }
    std::string messages() const { return messages_.str(); }
    // Every run starts with no stored settings, as a first launch.
    void forgetSettings() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / "data", ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    runner::Options options(const std::string& script, bool traced) const {
        runner::Options o;
        o.script = std::string(PUPPY_SOURCE_DIR "/runner/scripts/") + script;
        o.shots = (dir_ / "shots").string();
        o.data = (dir_ / "data").string();
        if (traced) o.trace = (dir_ / "trace.jsonl").string();
        return o;
    }

    std::filesystem::path dir_;
    std::ostringstream messages_, summary_;
    runner::Runner runner_;
};

}  // namespace benchsupport
