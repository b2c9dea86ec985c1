// A scene of 500 sprites, each running a repeat-forever of three eased actions: the cost of
// building it and of one frame of actions and timers.
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_interval.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int kSprites = 500;
constexpr float kDt = static_cast<float>(Director::kFrameSeconds);

Scene* buildScene() {
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::create("bench_sprite.png");
        // Lays the sprites out in rows of 25: sprite 26 lands in column 1, row 1, at (30, 50), and
        // the last, 499, at (720, 950).
        s->setPosition(static_cast<float>(i % 25) * 30.f, static_cast<float>(i / 25) * 50.f);
        // One round lasts 0.5 + 0.4 + 0.6 = 1.5 s. The two moves cancel out, so a sprite doesn't
        // drift however many rounds are run.
        s->runAction(RepeatForever::create(Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, {20, 0})),
                                                            EaseElasticOut::create(ScaleTo::create(0.4f, 1.3f)),
                                                            EaseBounceOut::create(MoveBy::create(0.6f, {-20, 0})))));
        scene->addChild(s);
    }
    return scene;
}

void BM_BuildScene(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->resetForTests();
    Sprite::create("bench_sprite.png");  // the texture is loaded once, not timed
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildScene());
        state.PauseTiming();
        // Each iteration leaves a scene in the autorelease pool; draining it here keeps them from
        // piling up and leaves their destruction out of the measured time.
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    director->resetForTests();
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->resetForTests();
    director->runWithScene(buildScene());
    ActionManager* actions = director->getActionManager();
    Scheduler* timers = director->getScheduler();
    for (auto _ : state) {
        // The two updates are called directly instead of going through the director's main loop,
        // so only actions and timers are measured.
        actions->update(kDt);
        timers->update(kDt);
    }
    // Rate and invert together give seconds per sprite per frame: 1000 iterations in 0.5 s make
    // 500,000 sprite updates, a million a second, shown as one microsecond.
    state.counters["per_sprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSprites, benchmark::Counter::kIsRate |
                                                                                   benchmark::Counter::kInvert);
    director->resetForTests();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
