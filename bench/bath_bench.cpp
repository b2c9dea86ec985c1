// The bath's cost on the frame clock: building the whole screen, and one frame while the child
// works the trimmer, with its cut-hair particles, sound loop, progress bar and the top bar alive.
#include "activities/bath/bath_view.h"
#include "app/GameGlobals.h"
#include "bench/bench_stage.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/view.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using namespace engine;

using benchstage::Stage;

bath_view* runningBath() { return Stage::running<bath_view>(); }

// Plays the toys and the comb and picks up the trimmer; without a banner the screen's own
// coordinates are the window's.
bath_view* bathWithTrimmerInHand() {
    Stage::director()->runWithScene(bath_view::createScene());
    bath_view* b = runningBath();
    GLView* view = Stage::view();
    for (int n = 1; n <= 5; ++n) {
        if (!Stage::until([b, n] { return b->toysFlag == 0 && b->touchLock == 0 && b->panelToys[n]->getNumberOfRunningActions() == 0; }))
            return nullptr;
        view->touchBegan(0, b->panelToys[n]->getPosition());
        view->touchMoved(0, b->tub->getPosition());
        view->touchEnded(0, b->tub->getPosition());
        Stage::frames(1);
    }
    if (!Stage::until([b] { return b->combTrimmerFlag == 0 && b->touchLock == 0; })) return nullptr;
    view->touchBegan(0, b->combPanel->getPosition());
    const Vec2 combAt = b->combHair->getPosition() - Vec2{30, 50};
    for (int i = 0; b->combTrimmerFlag == 1 || i == 0; ++i) {
        view->touchMoved(0, combAt + Vec2{(i % 2) ? -1.f : 1.f, 0});
        Stage::frames(1);
    }
    view->touchEnded(0, combAt);
    if (!Stage::until([b] { return b->combTrimmerFlag == 2 && b->touchLock == 0 && b->trimmerPanel->getNumberOfRunningActions() == 0; }))
        return nullptr;
    view->touchBegan(0, b->trimmerPanel->getPosition());
    Stage::frames(1);
    return b->combTrimmerFlag == 3 ? b : nullptr;
}

void BM_BuildBathScene(benchmark::State& state) {
    Stage stage("bath_bench");
    benchstage::timeSceneBuilds<bath_view>(state);
}
BENCHMARK(BM_BuildBathScene)->Unit(benchmark::kMillisecond);

// Each frame delivers one counted move of the trimmer over the hair; every 200 frames the hair
// grows back (untimed) so that the step never ends and every timed frame does the full work.
void BM_BathFrameWhileTrimming(benchmark::State& state) {
    Stage stage("bath_bench");
    bath_view* b = bathWithTrimmerInHand();
    if (!b) {
        state.SkipWithError("the walk to the trimmer failed");
        return;
    }
    const Vec2 at = b->trimHair->getPosition() - Vec2{-35, 100};
    GLView* view = Stage::view();
    int frame = 0;
    for (auto _ : state) {
        view->touchMoved(0, at + Vec2{(frame % 2) ? -1.f : 1.f, 0});
        Stage::director()->mainLoop();
        if (++frame % 200 == 0) {
            state.PauseTiming();
            b->trimHair->setOpacity(255);
            state.ResumeTiming();
        }
    }
    if (b->combTrimmerFlag != 3 || !b->hairParticle->isVisible() || b->hairParticle->getParticleCount() == 0)
        state.SkipWithError("the trimmer was not working");
    state.counters["particles"] = static_cast<double>(b->hairParticle->getParticleCount());
}
BENCHMARK(BM_BathFrameWhileTrimming)->Unit(benchmark::kMicrosecond);

}  // namespace
