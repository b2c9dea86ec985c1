// The garden's cost on the frame clock: building the whole screen (about 320 nodes), and one
// frame in its busiest moments: the nails flying in, the brush over twenty pulsing bubbles with
// the bar in, the shower with its spray, the drill and the hammer at work, and the finale.
#include "activities/garden/PuppyMessyGardenView.h"
#include "bench/bench_stage.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "services/Hand_Indication.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;
using benchstage::Stage;

// A stage played once makes its bursts once; played again and again here, the spent ones
// (which the engine keeps as children) are taken away untimed, so that the frames measure one
// play of the stage and not a pile of finished systems.
void dropSpentBursts(PuppyMessyGardenView* g) {
    if (g->roofSparkle) {
        g->roofSparkle->removeFromParent();
        g->roofSparkle = nullptr;
    }
    std::vector<Node*> spent;
    for (Node* child : Hand_PuppyMessyGarden_View->getChildren())
        if (auto* p = dynamic_cast<ParticleSystemQuad*>(child); p && !p->isActive()) spent.push_back(p);
    for (Node* p : spent) p->removeFromParent();
}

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
            dropSpentBursts(g);
            fly();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GardenFrameDuringNailFlight)->Unit(benchmark::kMicrosecond);

// The garden played by its own rules up to `step` with the lock free: each stage's tool is
// taken where it lies and dropped on its target, as the player does, but without a test runner.
PuppyMessyGardenView* gardenAt(int wanted) {
    Stage::director()->runWithScene(PuppyMessyGardenView::createScene());
    Stage::frames(1);
    PuppyMessyGardenView* g = Stage::running<PuppyMessyGardenView>();
    if (!g) return nullptr;
    // Jump the chain, once stage 1 has written its step: each stage's own entry, as its caller makes it.
    Stage::frames(70);
    g->ToolCome(15);
    Stage::frames(80);
    Stage::tap(g->house->getPosition());
    if (!Stage::until([g] { return g->step == 38 && g->touchLock == 0; })) return nullptr;
    if (wanted == 40 || wanted == 42) {
        for (int k = 1; k <= 4; ++k) g->cobweb[k]->setOpacity(0);
        g->step = wanted;
        g->touchLock = 1;
        g->ToolCome(wanted == 40 ? 17 : 18);
        if (!Stage::until([g] { return g->touchLock == 0; })) return nullptr;
        Stage::frames(40);
    }
    return g;
}

GLView* view() { return Stage::view(); }



// A house tool over the twenty bubbles, one move a frame, `movesABubble` moves on each; when
// the stage nears its end the bubbles are made new (untimed), so that it never ends and every
// timed frame does the full work.
struct HouseRub {
    int stage;
    const char* missing;
    Sprite* PuppyMessyGardenView::*thumb;
    Vec2 hose;
    int movesABubble;
    void (*renew)(Sprite* bubble);
};

void rubTheBubbles(benchmark::State& state, const HouseRub& rub) {
    Stage stage("garden_bench");
    PuppyMessyGardenView* g = gardenAt(rub.stage);
    if (!g) {
        state.SkipWithError(rub.missing);
        return;
    }
    view()->touchBegan(0, (g->*rub.thumb)->getPosition());
    Stage::frames(1);
    int frame = 0, k = 1;
    for (auto _ : state) {
        view()->touchMoved(0, g->bubble[k]->getPosition() + rub.hose + Vec2{(frame % 2) ? -1.f : 1.f, 0});
        Stage::director()->mainLoop();
        if (++frame % rub.movesABubble == 0) k = k % 20 + 1;
        if (g->hitCount >= 18) {
            state.PauseTiming();
            for (int n = 1; n <= 20; ++n) rub.renew(g->bubble[n]);
            g->hitCount = 0;
            g->progressBar->setPercentage(0);
            state.ResumeTiming();
        }
    }
    if (g->step != rub.stage + 1) state.SkipWithError("the tool was not in hand");
}

// The brush raising and pulsing bubbles with the bar in.
void BM_GardenFrameWhileBrushing(benchmark::State& state) {
    rubTheBubbles(state, {40, "the brush stage did not come", &PuppyMessyGardenView::brushThumb, {}, 11, [](Sprite* b) {
                              b->setOpacity(0);
                              b->stopAllActions();
                          }});
}
BENCHMARK(BM_GardenFrameWhileBrushing)->Unit(benchmark::kMicrosecond);

// The shower washing bubbles, its spray running.
void BM_GardenFrameWhileShowering(benchmark::State& state) {
    rubTheBubbles(state, {42, "the shower stage did not come", &PuppyMessyGardenView::showerThumb, {150, 30}, 3,
                          [](Sprite* b) {
                              b->setTag(-1);
                              b->setVisible(true);
                          }});
}
BENCHMARK(BM_GardenFrameWhileShowering)->Unit(benchmark::kMicrosecond);

// The drill's eight blows with their sound every second and its bursts, then the hammer's,
// again and again: every 8 s of game time the roof is reset untimed and the tool hits again.
void BM_GardenFrameWhileDrillingAndHammering(benchmark::State& state) {
    Stage stage("garden_bench");
    PuppyMessyGardenView* g = gardenAt(38);
    if (!g) {
        state.SkipWithError("the garden did not open");
        return;
    }
    g->roofLayer->setScale(1);
    auto hit = [g](bool hammer) {
        g->step = hammer ? 53 : 51;
        g->touchLock = 1;
        Sprite* tool = hammer ? g->hammer : g->drill;
        tool->setVisible(true);
        view()->touchMoved(0, g->hole[1]->getPosition());
    };
    view()->touchBegan(0, {10, 10});
    bool hammer = false;
    hit(hammer);
    int frame = 0;
    for (auto _ : state) {
        Stage::director()->mainLoop();
        if (++frame % 470 == 0) {
            state.PauseTiming();
            dropSpentBursts(g);
            hammer = !hammer;
            hit(hammer);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GardenFrameWhileDrillingAndHammering)->Unit(benchmark::kMicrosecond);

// The finale: the full-screen burst, Next's sparkle, the barking and the puppy.
void BM_GardenFrameDuringTheFinale(benchmark::State& state) {
    Stage stage("garden_bench");
    Stage::director()->runWithScene(PuppyMessyGardenView::createScene());
    Stage::frames(1);
    PuppyMessyGardenView* g = Stage::running<PuppyMessyGardenView>();
    if (!g) {
        state.SkipWithError("the garden did not open");
        return;
    }
    g->touchLock = 2;
    g->ToolCome(28);
    Stage::frames(122);
    if (!g->fullScreenParticle->isActive()) {
        state.SkipWithError("no finale burst");
        return;
    }
    // The burst restarts (untimed) whenever it has run out, so that every timed frame carries it.
    for (auto _ : state) {
        Stage::director()->mainLoop();
        if (!g->fullScreenParticle->isActive()) {
            state.PauseTiming();
            g->fullScreenParticle->resetSystem();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GardenFrameDuringTheFinale)->Unit(benchmark::kMicrosecond);

}  // namespace
