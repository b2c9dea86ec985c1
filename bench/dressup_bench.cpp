// The dress-up's cost on the frame clock: building the whole screen (sixty thumbnails, carpets,
// bowls, badges, the pop-up and the puppy's 41 slots), and one frame while items pop in and fly.
#include "activities/dressup/PuppyDressup.h"
#include "bench/bench_stage.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using benchstage::Stage;
using namespace engine;

void BM_BuildDressupScene(benchmark::State& state) {
    Stage stage("dressup_bench");
    PuppyDressup::createScene();  // pictures load once, not timed
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PuppyDressup::createScene());
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDressupScene)->Unit(benchmark::kMillisecond);

// A cycle of 150 frames: a category tap pops its five thumbnails in, and once they are whole an
// item tap sends the flying copy, the trail and then a praise burst; the lock is let go untimed
// so that the cycle repeats. Bursts stay children for the screen's life, so after twelve items,
// about two visits' worth, a fresh screen is opened untimed.
void BM_DressupFrameWhileItemsPopAndFly(benchmark::State& state) {
    Stage stage("dressup_bench");
    Stage::director()->runWithScene(Scene::create());
    PuppyDressup* d = nullptr;
    auto open = [&d] {
        Stage::director()->replaceScene(PuppyDressup::createScene());
        Stage::frames(1);
        d = Stage::running<PuppyDressup>();
        return d && Stage::until([d] { return d->touchLock == 0; });
    };
    if (!open()) {
        state.SkipWithError("the dress-up did not open");
        return;
    }
    int frame = 0;
    int flights = 0;
    for (auto _ : state) {
        const int at = frame++ % 150;
        if (frame % 1800 == 0) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
        if (at == 0 || at == 110) {
            state.PauseTiming();
            d->touchLock = 0;
            const int c = 1 + (frame / 150) % 6;
            Stage::tap(at == 0 ? d->categoryButtons[c]->getPosition() : d->itemThumbs[c][1 + (frame / 150) % 5]->getPosition());
            state.ResumeTiming();
        }
        Stage::director()->mainLoop();
        flights += d->flyingThumb->isVisible() && at == 111;
    }
    if (flights == 0 && frame > 150) state.SkipWithError("no item flew");
    state.counters["flights"] = flights;
}
BENCHMARK(BM_DressupFrameWhileItemsPopAndFly)->Unit(benchmark::kMicrosecond);

}  // namespace
