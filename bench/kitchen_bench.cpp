// The kitchen's cost on the frame clock: building the whole screen with every dish's nodes,
// and one frame while a cookie is dragged and eaten with its burst, stacked hint gestures and
// the puppy's animation running.
#include "activities/kitchen/Eating_View.h"
#include "app/GameGlobals.h"
#include "bench/bench_stage.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace engine;
using benchstage::Stage;

Eating_View* runningKitchen() {
    Scene* scene = Stage::director()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Eating_View*>(scene->getChildren().front()) : nullptr;
}

// The kitchen built with `dish` scripted as its first draw, its button tapped once it is asked.
Eating_View* kitchenAtDish(int dish) {
    Random::script(1, 6, {dish});
    Stage::director()->runWithScene(Eating_View::createScene());
    Eating_View* k = runningKitchen();
    if (!k || !Stage::until([k] { return k->touchState == 0 && k->touchLock == 0; })) return nullptr;
    GLView* view = Stage::view();
    view->touchBegan(0, k->dishButtons[dish]->getPosition());
    view->touchEnded(0, k->dishButtons[dish]->getPosition());
    Stage::frames(1);
    return k;
}

// The cookies asked for, once the plate's pieces can be picked; without a banner the screen's
// own coordinates are the window's.
Eating_View* kitchenAtTheCookies() {
    Eating_View* k = kitchenAtDish(1);
    if (!k || !Stage::until([k] { return k->touchState == 1 && k->touchLock == 0 && !k->cookieThumbs[1]->isMoving(); }))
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

namespace {

using namespace engine;
using benchstage::Stage;

// A finger's pick on `item` and one move to `to`, then the lift, a frame each: without a banner
// the kitchen's coordinates are the window's.
void dragFrom(const Node* item, Vec2 to) {
    GLView* view = Stage::view();
    view->touchBegan(0, item->getPosition());
    Stage::frames(1);
    view->touchMoved(0, to);
    Stage::frames(1);
    view->touchEnded(0, to);
    Stage::frames(1);
}

bool onScreen(const Node* n) {
    const Vec2 at = n->getPosition();
    return n->isVisible() && at.x > 0 && at.x < 768 && !n->isMoving();
}

template <std::size_t N>
int firstOffered(const std::array<Sprite*, N>& table) {
    for (std::size_t i = 1; i < N; ++i)
        if (table[i]->getOpacity() == 255 && onScreen(table[i])) return static_cast<int>(i);
    return 0;
}

// The skewer threaded and laid on the stove, waiting to go over the fire.
Eating_View* kitchenAtTheFire() {
    Eating_View* k = kitchenAtDish(5);
    if (!k) return nullptr;
    for (int turn = 1; turn <= 9; ++turn) {
        int n = 0;
        if (!Stage::until([&] { return k->touchState == 24 && k->touchLock == 0 && (n = firstOffered(k->barbequePieces)); }))
            return nullptr;
        dragFrom(k->barbequePieces[n], k->skewer->getPosition());
    }
    if (!Stage::until([k] { return k->touchState == 26 && k->touchLock == 0; })) return nullptr;
    dragFrom(k->skewer, {655, 150});
    if (!Stage::until([k] { return k->touchState == 28 && k->touchLock == 0 && !k->stove2->isMoving(); })) return nullptr;
    return k;
}

// The cheese block in hand over the grater.
Eating_View* kitchenAtTheGrater() {
    Eating_View* k = kitchenAtDish(6);
    if (!k) return nullptr;
    if (!Stage::until([k] { return k->touchState == 32 && k->touchLock == 0 && onScreen(k->eggs[1]); })) return nullptr;
    dragFrom(k->eggs[1], k->burgerPlate->getPosition());
    if (!Stage::until([k] { return k->touchState == 34 && onScreen(k->knife); })) return nullptr;
    dragFrom(k->knife, k->eggCut->getPosition());
    while (k->touchState == 36) {
        int n = 0;
        if (!Stage::until([&] { return k->touchState != 36 || (k->touchLock == 0 && (n = firstOffered(k->sandwichThumbs))); }))
            return nullptr;
        if (k->touchState == 36) dragFrom(k->sandwichThumbs[n], k->burgerPlate->getPosition());
    }
    if (!Stage::until([k] { return k->touchState == 38 && k->touchLock == 0; })) return nullptr;
    Stage::view()->touchBegan(0, k->sandwichThumbs[8]->getPosition());
    Stage::frames(1);
    return k->touchState == 39 ? k : nullptr;
}

// Each frame of the 6.2 s cook: steam, the stove's flicker, nine sticks browning and the bar.
// Every 372 frames (untimed) the skewer goes back on the stove and over the fire again.
void BM_KitchenFrameWhileCooking(benchmark::State& state) {
    Stage stage("kitchen_bench");
    Eating_View* k = kitchenAtTheFire();
    if (!k) {
        state.SkipWithError("the walk to the stove failed");
        return;
    }
    auto cook = [k] {
        k->stove2->stopAllActions();
        k->skewer->setPosition(542, 180);
        k->touchState = 28;
        k->touchLock = 0;
        dragFrom(k->skewer, {319, 341});
    };
    cook();
    int frame = 0;
    for (auto _ : state) {
        Stage::director()->mainLoop();
        if (++frame % 372 == 0) {
            state.PauseTiming();
            cook();
            state.ResumeTiming();
        }
    }
    if (k->touchState != 30) state.SkipWithError("the skewer was not cooking");
}
BENCHMARK(BM_KitchenFrameWhileCooking)->Unit(benchmark::kMicrosecond);

// Each frame delivers one grating move; every 100 frames (untimed) the bar goes back, so the
// step never ends.
void BM_KitchenFrameWhileGrating(benchmark::State& state) {
    Stage stage("kitchen_bench");
    Eating_View* k = kitchenAtTheGrater();
    if (!k) {
        state.SkipWithError("the walk to the grater failed");
        return;
    }
    GLView* view = Stage::view();
    int frame = 0;
    for (auto _ : state) {
        view->touchMoved(0, Vec2{199, 322} + Vec2{(frame % 2) ? -1.f : 1.f, 0});
        Stage::director()->mainLoop();
        if (++frame % 100 == 0) {
            state.PauseTiming();
            k->progressBar->setPercentage(0);
            state.ResumeTiming();
        }
    }
    if (k->touchState != 39) state.SkipWithError("the cheese was not being grated");
}
BENCHMARK(BM_KitchenFrameWhileGrating)->Unit(benchmark::kMicrosecond);

// The end of the activity: the confetti, Next's sparkle and every burst a whole kitchen leaves
// in the layer (about sixty) still there.
void BM_KitchenFrameAtTheEnd(benchmark::State& state) {
    Stage stage("kitchen_bench");
    Stage::director()->runWithScene(Eating_View::createScene());
    Eating_View* k = runningKitchen();
    if (!k) {
        state.SkipWithError("no kitchen");
        return;
    }
    Stage::frames(2);
    for (int burst = 0; burst < 60; ++burst) {
        k->ToolCompleteParticle({316, 500}, 1, 0, "ToolEndParticle_3.plist");
        Stage::frames(20);
    }
    k->ViewCompleteParticle(0);
    Stage::frames(90);
    for (auto _ : state) Stage::director()->mainLoop();
    state.counters["nodes"] = static_cast<double>(k->getChildrenCount());
}
BENCHMARK(BM_KitchenFrameAtTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
