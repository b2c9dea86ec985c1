// The runner playing game time as fast as it can, without screenshots: game seconds per real
// second through the busiest screens there are (launch, the loading scene, its hand-over).
// The JVM starts before timing, and each run's boot is left out of it.
#include "runner/runner.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void playGameTime(benchmark::State& state, bool traced) {
    const fs::path dir = fs::temp_directory_path() / ("runner-bench-" + std::to_string(::getpid()));
    runner::Options o;
    o.shots = (dir / "shots").string();
    o.data = (dir / "data").string();
    if (traced) o.trace = (dir / "trace.jsonl").string();
    o.secondsFrames = INT_MAX;
    std::ostringstream messages, summary;
    runner::Runner r(o, messages, summary);
    if (!r.prepare()) {
        state.SkipWithError(messages.str().c_str());
        return;
    }
    const int seconds = int(state.range(0));
    const runner::Command wait = runner::parseScript("wait " + std::to_string(seconds)).commands.at(0);
    for (auto _ : state) {
        state.PauseTiming();
        r.boot();
        if (!r.javaHalf()) {
            state.SkipWithError("no JVM");
            break;
        }
        state.ResumeTiming();
        r.play(wait);
    }
    state.counters["game_s_per_real_s"] =
        benchmark::Counter(double(state.iterations()) * seconds, benchmark::Counter::kIsRate);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_RunnerPlaysTheGame(benchmark::State& state) { playGameTime(state, false); }
void BM_RunnerPlaysTheGameTraced(benchmark::State& state) { playGameTime(state, true); }

// Nine seconds take the game from launch through the loading scene into the main menu.
BENCHMARK(BM_RunnerPlaysTheGame)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerPlaysTheGameTraced)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
