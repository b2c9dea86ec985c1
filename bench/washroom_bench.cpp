// The washroom's cost on the frame clock: building the whole screen (some 230 nodes with the top
// bar and the hint layer, and four skeletons), one frame while the basin water runs (16 drops
// looping, 26 hand bubbles fading, the tap water and the drips), and one frame while the tub is
// soaped (35 rectangles tested per move).
#include "activities/washroom/Toilet_View.h"
#include "app/GameGlobals.h"
#include "bench/bench_stage.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using benchstage::Stage;

// The washroom with every splash's loop started (16 s in); the steps before the one timed are
// skipped by the screen's own fields. Without a banner the layer's coordinates are the window's.
Toilet_View* washroomAfterTheDrops() {
    Stage::director()->runWithScene(Toilet_View::createScene());
    Toilet_View* w = Stage::running<Toilet_View>();
    Stage::frames(17 * 60);
    return w->dropCounter >= 16 ? w : nullptr;
}

void open(Layer* layer) {
    layer->setPosition(0, 0);
    layer->setScale(1);
}

void BM_BuildWashroomScene(benchmark::State& state) {
    Stage stage("washroom_bench");
    benchstage::timeSceneBuilds<Toilet_View>(state);
}
BENCHMARK(BM_BuildWashroomScene)->Unit(benchmark::kMillisecond);

void BM_WashroomFrameWhileBasinWaterRuns(benchmark::State& state) {
    Stage stage("washroom_bench");
    Toilet_View* w = washroomAfterTheDrops();
    if (!w) {
        state.SkipWithError("the splashes did not start");
        return;
    }
    open(w->basinLayer);
    for (auto& hand : w->handBubbles)
        for (Sprite* bubble : hand)
            if (bubble) bubble->setOpacity(255);
    w->touchState = 19;
    w->touchLock = 0;
    Stage::tap(w->basinTapHandle->getPosition());
    Stage::frames(1);
    if (w->touchState != 20) {
        state.SkipWithError("the water did not start");
        return;
    }
    for (auto _ : state) Stage::director()->mainLoop();
}
BENCHMARK(BM_WashroomFrameWhileBasinWaterRuns)->Unit(benchmark::kMicrosecond);

// The bubbles stand above 235, so every move tests all 35 and none counts: the bar never fills.
void BM_WashroomFrameWhileTubIsSoaped(benchmark::State& state) {
    Stage stage("washroom_bench");
    Toilet_View* w = washroomAfterTheDrops();
    if (!w) {
        state.SkipWithError("the splashes did not start");
        return;
    }
    open(w->bathLayer);
    for (Sprite* bubble : w->tubBubbles)
        if (bubble) bubble->setOpacity(240);
    w->soapThumb->setPosition(168, 108);
    w->touchState = 24;
    w->touchLock = 0;
    GLView* view = Stage::view();
    view->touchBegan(0, {168, 108});
    Stage::frames(1);
    if (w->touchState != 25) {
        state.SkipWithError("the soap was not picked");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        view->touchMoved(0, {450.f + static_cast<float>(frame % 2), 580});
        Stage::director()->mainLoop();
        ++frame;
    }
    if (w->touchState != 25) state.SkipWithError("the soap left the hand");
}
BENCHMARK(BM_WashroomFrameWhileTubIsSoaped)->Unit(benchmark::kMicrosecond);

}  // namespace
