// The garden's cost on the frame clock: building the whole screen (about 320 nodes), and one
// frame while the nails fly in, the sun's rays turn, the Done buttons pulse and the marker blinks.
#include "activities/garden/PuppyMessyGardenView.h"
#include "bench/bench_stage.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using benchstage::Stage;

std::size_t nodesBelow(const Node* n) {
    std::size_t count = 1;
    for (const Node* c : n->getChildren()) count += nodesBelow(c);
    return count;
}

void BM_BuildGardenScene(benchmark::State& state) {
    Stage stage("garden_bench");
    Scene* first = PuppyMessyGardenView::createScene();  // pictures load once, not timed
    state.counters["nodes"] = static_cast<double>(nodesBelow(first));
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PuppyMessyGardenView::createScene());
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildGardenScene)->Unit(benchmark::kMillisecond);

// Every eight seconds of game time the nails go back up (untimed) and fly again, so that every
// timed frame has a nail in flight.
void BM_GardenFrameDuringNailFlight(benchmark::State& state) {
    Stage stage("garden_bench");
    Stage::director()->runWithScene(PuppyMessyGardenView::createScene());
    Stage::frames(1);
    PuppyMessyGardenView* g = Stage::running<PuppyMessyGardenView>();
    if (!g) {
        state.SkipWithError("the garden did not open");
        return;
    }
    Stage::frames(120);
    auto fly = [g] {
        for (int k = 1; k <= 8; ++k) {
            g->nail[k]->stopAllActions();
            g->nail[k]->setPosition(PuppyMessyGardenView::kNailPlaces[k] + Vec2{0, 1000});
        }
        g->ToolCome(23);
    };
    fly();
    int frame = 0;
    for (auto _ : state) {
        Stage::director()->mainLoop();
        if (++frame % 470 == 0) {
            state.PauseTiming();
            fly();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GardenFrameDuringNailFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
