// What the trace sees: the engine's listeners (sounds, audio, Java calls, analytics, settings,
// the debug log) wired into the trace, and what is read after every frame (the running screen,
// the files written into the data directory).
#pragma once

#include "runner/file_watch.h"
#include "runner/trace.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
struct AudioCall;
struct JavaCall;
class Scene;
}  // namespace engine

namespace runner {

class TraceRecorder {
public:
    // Hooks every listener for as long as this lives; TRACE must outlive it.
    explicit TraceRecorder(Trace& trace);
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;
    ~TraceRecorder();

    // Reports files written under this directory from now on.
    void watchFiles(std::unique_ptr<FileWatch> watch) { files_ = std::move(watch); }
    // Log lines name files in the data directory relative to it, so the same run traces the
    // same bytes wherever its data directory lies.
    void setDataDirectory(std::string dirWithSlash) { dataPrefix_ = std::move(dirWithSlash); }

    // The frame whose time the next lines carry.
    void setFrame(std::int64_t frame);
    // After a frame has run (and once after launch): a `scene` line when a new screen runs
    // (another scene, or another screen class in it), a `file` line for every file written.
    void afterFrame();
    void end();
    bool flush();

    // Whether the game called Java since the last time this was asked.
    bool takeJavaCalled() { return javaCalled_.exchange(false); }

    const std::string& currentScreen() const { return screen_; }
    // Every screen class that ran, in the order first seen.
    const std::vector<std::string>& screensSeen() const { return seen_; }

private:
    void onAudio(const engine::AudioCall& call);
    void onJava(const engine::JavaCall& call);
    void refreshSounds();

    Trace& trace_;
    // The Java call log may come from any thread.
    std::mutex mutex_;
    std::atomic<bool> javaCalled_ = false;
    std::unique_ptr<FileWatch> files_;
    std::uint64_t logSink_ = 0;
    std::string dataPrefix_;
    const engine::Scene* scene_ = nullptr;  // compared, never used
    std::string screen_;
    std::vector<std::string> seen_;
    // The live sounds of each player as of the last audio call or frame, to tell which ids an
    // all-sounds operation changed.
    std::map<int, bool> enginePaused_;
    std::map<int, bool> effectsPaused_;
};

}  // namespace runner
