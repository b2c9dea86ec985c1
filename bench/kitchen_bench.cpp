// The kitchen's cost on the frame clock: building the whole screen with every dish's nodes,
// and one frame while a cookie is dragged and eaten with its burst, stacked hint gestures and
// the puppy's animation running.
#include "activities/kitchen/Eating_View.h"
#include "app/GameGlobals.h"
#include "bench/bench_stage.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using benchstage::Stage;

Eating_View* runningKitchen() {
    Scene* scene = Stage::director()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Eating_View*>(scene->getChildren().front()) : nullptr;
}

// Asks for the cookies and waits until the plate's pieces can be picked; without a banner the
// screen's own coordinates are the window's.
Eating_View* kitchenAtTheCookies() {
    Random::script(1, 6, {1});
    Stage::director()->runWithScene(Eating_View::createScene());
    Eating_View* k = runningKitchen();
    if (!k || !Stage::until([k] { return k->touchState == 0 && k->touchLock == 0; })) return nullptr;
    GLView* view = Stage::view();
    view->touchBegan(0, k->dishButtons[1]->getPosition());
    view->touchEnded(0, k->dishButtons[1]->getPosition());
    Stage::frames(1);
    if (!Stage::until([k] { return k->touchState == 1 && k->touchLock == 0 && !k->cookieThumbs[1]->isMoving(); }))
        return nullptr;
    return k;
}

void BM_BuildKitchenScene(benchmark::State& state) {
    Stage stage("kitchen_bench");
    Eating_View::createScene();  // pictures load once, not timed
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Eating_View::createScene());
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildKitchenScene)->Unit(benchmark::kMillisecond);

// Each frame delivers one move of the held cookie; every 90 frames (untimed) the cookie is
// eaten at the mouth, which starts its jump, shrink and burst, and the next is picked up, so
// that a burst, the eating mood and three stacked hint gestures keep running.
void BM_KitchenFrameWhileEating(benchmark::State& state) {
    Stage stage("kitchen_bench");
    Eating_View* k = kitchenAtTheCookies();
    if (!k) {
        state.SkipWithError("the walk to the cookies failed");
        return;
    }
    GLView* view = Stage::view();
    int round = 0;
    // A different cookie each round: the last one eaten is still jumping into the mouth.
    auto pickUp = [k, view, &round] {
        const int n = round++ % 5 + 1;
        k->cookieThumbs[n]->setTag(-1);
        k->cookieUses[n]->setScale(1);
        k->itemIndex = 0;
        k->touchState = 1;
        k->touchLock = 0;
        view->touchBegan(0, k->cookieThumbs[n]->getPosition());
        Stage::frames(1);
        k->OneWayHand(2);
        k->OneWayHand(16);
        k->OneWayHand(1);
    };
    ParticleSystemQuad* lastBurst = nullptr;
    auto eatAndPickUp = [&] {
        view->touchMoved(0, {313, 443});
        Stage::frames(1);
        view->touchEnded(0, {313, 443});
        Stage::frames(1);
        // A dish leaves five bursts in the layer, not thousands: the one before goes.
        if (lastBurst) lastBurst->removeFromParent();
        lastBurst = k->toolParticle;
        pickUp();
    };
    pickUp();
    eatAndPickUp();
    int frame = 0;
    for (auto _ : state) {
        view->touchMoved(0, Vec2{200, 300} + Vec2{(frame % 2) ? -1.f : 1.f, 0});
        Stage::director()->mainLoop();
        if (++frame % 90 == 0) {
            state.PauseTiming();
            eatAndPickUp();
            state.ResumeTiming();
        }
    }
    if (!k->toolParticle || k->touchState != 2) state.SkipWithError("no cookie was eaten or none is held");
    state.counters["nodes"] = static_cast<double>(k->getChildrenCount());
}
BENCHMARK(BM_KitchenFrameWhileEating)->Unit(benchmark::kMicrosecond);

}  // namespace
