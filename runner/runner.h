// The runner: boots the game on the virtual clock, plays a touch script against it frame by
// frame, and writes screenshots, dumps and the trace, with the exit codes the command line
// promises.
#pragma once

#include "runner/directories.h"
#include "runner/options.h"
#include "runner/screenshot.h"
#include "runner/script.h"
#include "runner/touch_path.h"
#include "runner/trace.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace runner {

class TraceRecorder;

// Makes the application whose launch handler starts the game; the pointer keeps it alive for
// the run (or does not own it, when the game's start-up entry keeps it).
using ApplicationFactory = std::function<std::shared_ptr<engine::Application>()>;
// The game, through its start-up entry, as the host's Java glue starts it.
ApplicationFactory defaultApplication();

enum class StopReason { None, Seconds, GameEnded };

class Runner {
public:
    // MESSAGES receives errors, warnings and the game's end; SUMMARY the closing line.
    Runner(Options options, std::ostream& messages, std::ostream& summary,
           ApplicationFactory application = defaultApplication());
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;
    ~Runner();

    // The whole run: prepare, boot, play the script, then the closing line. Returns the exit code.
    int run();

    // The steps of run(), for tests that look in between.
    // Reads the script and makes the directories and the trace; false (with the message written)
    // when any is bad, and then nothing may be played.
    bool prepare();
    // The engine afresh, the Java half, then the game as the device's glue starts it: the
    // application, its context attributes, the view with the device frame, the launch handler.
    void boot();
    // Plays one line; exitPlayed, or exitFailed with the message written and the failure shot.
    int play(const Command& command);
    // Runs one frame unless in the background or stopped; false once the run has stopped.
    bool stepFrame();
    // What run() does after the last line: the remaining frames, the closing line; the exit code.
    int finish(int code);

    const Script& script() const { return script_; }
    bool inBackground() const { return background_; }
    bool javaHalf() const { return java_; }
    std::int64_t frame() const;
    std::string screenClass() const;
    std::string summaryLine() const;

private:
    // "puppy: line N (SOURCE): " on the messages, for what follows.
    std::ostream& aboutLine(const Command& command);
    static std::ostream& aboutLine(std::ostream& out, const Command& command);
    int fail(const Command& command, const std::string& what);
    void queueTouches(const TouchPath& path);
    // Asks for NAME.png; false when it cannot even be started. Should it fail later, wait for
    // shots prints FAILURE (one line) and the run exits 1.
    bool writeShot(const std::string& name, std::string failure);
    // Waits for every picture asked for; false when any could not be written.
    bool waitForShots();
    bool atFrameLimit() const;
    void reportUnplayed(std::size_t next) const;

    Options options_;
    std::ostream& messages_;
    std::ostream& summary_;
    ApplicationFactory makeApplication_;
    Script script_;
    std::optional<int> frameLimit_;  // --seconds, or the default of a run without a script
    std::optional<TemporaryDirectory> temporaryData_;
    std::string data_;
    Trace trace_;
    std::unique_ptr<TraceRecorder> recorder_;
    std::shared_ptr<engine::Application> application_;
    bool java_ = false;
    bool background_ = false;
    StopReason stop_ = StopReason::None;
    int shots_ = 0;
    ShotWriter shotWriter_;
    std::vector<std::string> shotFailures_;  // by ticket: the line printed should that shot fail
    bool warnedNoRewards_ = false;
};

}  // namespace runner
