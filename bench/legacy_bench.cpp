// The legacy screens' cost on the frame clock: building each one, as nothing in the game does.
#include "bench/bench_stage.h"
#include "legacy/ColorPageSelection.h"
#include "legacy/loading_screen.h"

#include <benchmark/benchmark.h>

namespace {

using benchstage::Stage;

void BM_BuildLegacyLoadingScreen(benchmark::State& state) {
    Stage stage("legacy_bench");
    benchstage::timeSceneBuilds<loading_screen>(state);
}
BENCHMARK(BM_BuildLegacyLoadingScreen)->Unit(benchmark::kMillisecond);

void BM_BuildLegacyColorPageSelection(benchmark::State& state) {
    Stage stage("legacy_bench");
    benchstage::timeSceneBuilds<ColorPageSelection>(state);
}
BENCHMARK(BM_BuildLegacyColorPageSelection)->Unit(benchmark::kMillisecond);

}  // namespace
