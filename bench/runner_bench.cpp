// The runner playing game time as fast as it can, without screenshots: game seconds per real
// second over the tour, which walks every screen there is (launch, the loading scene, the menus,
// the activity list, the whole bath and the between-activities screen), and over the scripts of
// single activities. The JVM starts before timing, and each run's boot is left out of it.
#include "runner/runner.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void playScript(benchmark::State& state, const char* script, bool traced) {
    const fs::path dir = fs::temp_directory_path() / ("runner-bench-" + std::to_string(::getpid()));
    runner::Options o;
    o.script = std::string(PUPPY_SOURCE_DIR "/runner/scripts/") + script;
    o.shots = (dir / "shots").string();
    o.data = (dir / "data").string();
    if (traced) o.trace = (dir / "trace.jsonl").string();
    std::ostringstream messages, summary;
    runner::Runner r(o, messages, summary);
    if (!r.prepare()) {
        state.SkipWithError(messages.str().c_str());
        return;
    }
    std::vector<runner::Command> lines;
    for (const runner::Command& c : r.script().commands)
        if (c.kind != runner::CommandKind::Shot && c.kind != runner::CommandKind::Dump) lines.push_back(c);
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every run starts with no stored settings, as the tour expects of a first launch.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(o.data, ec)) fs::remove_all(entry.path(), ec);
        r.boot();
        if (!r.javaHalf()) {
            state.SkipWithError("no JVM");
            break;
        }
        state.ResumeTiming();
        bool played = true;
        for (const runner::Command& c : lines) played = played && r.play(c) == runner::exitPlayed;
        if (!played) {
            state.SkipWithError((std::string(script) + " failed: " + messages.str()).c_str());
            break;
        }
        frames += r.frame();
    }
    state.counters["game_s_per_real_s"] = benchmark::Counter(double(frames) / 60, benchmark::Counter::kIsRate);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_RunnerPlaysTheTour(benchmark::State& state) { playScript(state, "tour.txt", false); }
void BM_RunnerPlaysTheTourTraced(benchmark::State& state) { playScript(state, "tour.txt", true); }
// Each activity's own walk from launch, as its script plays it.
void BM_RunnerPlaysAnActivity(benchmark::State& state, const char* script) { playScript(state, script, false); }

BENCHMARK(BM_RunnerPlaysTheTour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunnerPlaysTheTourTraced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunnerPlaysAnActivity, dressup, "dressup.txt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunnerPlaysAnActivity, colouring, "colouring.txt")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
