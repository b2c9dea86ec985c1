// The runner playing game time as fast as it can, without screenshots: game seconds per real
// second over the tour, which walks every screen there is (launch, the loading scene, the menus,
// the activity list, the whole bath and the between-activities screen), and over the scripts of
// single activities. The JVM starts before timing, and each run's boot is left out of it.
#include "bench/script_lines.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void playScript(benchmark::State& state, const char* script, bool traced) {
    benchsupport::ScratchRunner scratch("runner-bench", script, traced);
    runner::Runner& r = scratch.runner();
    if (!r.prepare()) {
        state.SkipWithError(scratch.messages().c_str());
        return;
    }
    const std::vector<runner::Command> lines = benchsupport::playedLines(r.script().commands);
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scratch.forgetSettings();
        r.boot();
        if (!r.javaHalf()) {
            state.SkipWithError("no JVM");
            break;
        }
        state.ResumeTiming();
        bool played = true;
        for (const runner::Command& c : lines) played = played && r.play(c) == runner::exitPlayed;
        if (!played) {
            state.SkipWithError((std::string(script) + " failed: " + scratch.messages()).c_str());
            break;
        }
        frames += r.frame();
    }
    state.counters["game_s_per_real_s"] = benchmark::Counter(double(frames) / 60, benchmark::Counter::kIsRate);
}

void BM_RunnerPlaysTheTour(benchmark::State& state) { playScript(state, "tour.txt", false); }
void BM_RunnerPlaysTheTourTraced(benchmark::State& state) { playScript(state, "tour.txt", true); }
// Each activity's own walk from launch, as its script plays it.
void BM_RunnerPlaysAnActivity(benchmark::State& state, const char* script) { playScript(state, script, false); }

BENCHMARK(BM_RunnerPlaysTheTour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunnerPlaysTheTourTraced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunnerPlaysAnActivity, kitchen, "kitchen.txt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunnerPlaysAnActivity, colouring, "colouring.txt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunnerPlaysAnActivity, dentist, "dentist.txt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RunnerPlaysAnActivity, dressup, "dressup.txt")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
