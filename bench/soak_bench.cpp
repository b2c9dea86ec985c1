// A long run in one process: the runner walks into the bath once, then plays it lap after lap,
// each time to the between-activities screen and back into the bath through its strip. Resident
// memory and live engine objects are read as each lap enters the bath again; whatever grows
// with the laps shows as a difference between an early lap and the last.
#include "bench/script_lines.h"
#include "engine/ref.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

namespace {

// The strip lists the least played activity first, so the bath is last: three drags scroll the
// strip to its end, then the bath's icon opens it half a second after the tap.
constexpr const char* kBackIntoTheBath = R"(wait 0.5
drag 700 120 10 120 20
drag 700 120 10 120 20
drag 700 120 10 120 20
wait 0.5
tapnode "NewLvlKwy_Icon_1.png"
wait 2.2
expect screen bath_view
)";

double residentKiB() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1024;
}

void BM_BathLaps(benchmark::State& state) {
    const int laps = int(state.range(0));
    benchsupport::ScratchRunner scratch("soak-bench", "bath.txt");
    runner::Runner& r = scratch.runner();
    if (!r.prepare()) {
        state.SkipWithError(scratch.messages().c_str());
        return;
    }
    // bath.txt's walk up to the bath's first frame, and the bath itself from there on.
    const std::vector<runner::Command> all = benchsupport::playedLines(r.script().commands);
    auto inBath = all.begin();
    while (inBath != all.end() && !(inBath->kind == runner::CommandKind::ExpectScreen && inBath->name == "bath_view"))
        ++inBath;
    if (inBath == all.end()) {
        state.SkipWithError("bath.txt never expects the bath");
        return;
    }
    const std::vector<runner::Command> walk(all.begin(), inBath + 1);
    std::vector<runner::Command> lap(inBath + 1, all.end());
    const runner::Script back = runner::parseScript(kBackIntoTheBath);
    lap.insert(lap.end(), back.commands.begin(), back.commands.end());

    // An early lap, once the process has warmed up, and the last.
    const int early = std::min(10, laps / 2), last = laps;
    double earlyKiB = 0, lastKiB = 0, earlyLive = 0, lastLive = 0;
    const auto play = [&](const std::vector<runner::Command>& lines) {
        for (const runner::Command& c : lines)
            if (r.play(c) != runner::exitPlayed) return false;
        return true;
    };
    for (auto _ : state) {
        scratch.forgetSettings();
        r.boot();
        if (!r.javaHalf()) {
            state.SkipWithError("no JVM");
            break;
        }
        if (!play(walk)) {
            state.SkipWithError(("the walk into the bath failed: " + scratch.messages()).c_str());
            break;
        }
        for (int n = 1; n <= laps; ++n) {
            if (!play(lap)) {
                state.SkipWithError(("lap " + std::to_string(n) + " failed: " + scratch.messages()).c_str());
                return;
            }
            if (n == early) {
                earlyKiB = residentKiB();
                earlyLive = double(engine::Ref::liveCount());
            }
            if (n == last) {
                lastKiB = residentKiB();
                lastLive = double(engine::Ref::liveCount());
            }
        }
    }
    state.counters["early_lap"] = early;
    state.counters["rss_early_KiB"] = earlyKiB;
    state.counters["rss_last_KiB"] = lastKiB;
    state.counters["rss_growth_pct"] = earlyKiB > 0 ? 100 * (lastKiB - earlyKiB) / earlyKiB : 0;
    state.counters["live_early"] = earlyLive;
    state.counters["live_last"] = lastLive;
}
// A single pass each: one lap is over a minute of game time.
BENCHMARK(BM_BathLaps)->ArgName("laps")->Arg(2)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
