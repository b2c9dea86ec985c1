// The grooming's cost on the frame clock: building the whole screen, and one frame of the
// feeding game with 40 pieces in the scene, the bowl following the finger, the catch test
// walking every piece, and the hint frame, the bandage arrow and the bar animating.
#include "activities/grooming/Puppy_care_view.h"
#include "app/GameGlobals.h"
#include "bench/bench_stage.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using benchstage::Stage;

int pieces(const Puppy_care_view* g) {
    int n = 0;
    for (const Node* c : g->getChildren()) n += c->getTag() > 100000;
    return n;
}

// The grooming with its feeding game running and `count` pieces made, every one falling far
// right of the bowl so that none is caught; without a banner the screen's coordinates are the
// window's. The tasks before the game are skipped by their own fields: this times the game.
Puppy_care_view* feedingWith(int count) {
    Stage::director()->runWithScene(Puppy_care_view::createScene());
    Puppy_care_view* g = Stage::running<Puppy_care_view>();
    Stage::frames(1);
    g->bandage_state = 5;
    g->hair_feed_state = 2;
    g->touch_lock = 1;
    g->hint_frame->setVisible(true);
    g->bandage_arrow->setVisible(true);
    g->feed_popup->setScale(1);
    g->feed_play_button->setPosition(369, 384);
    std::vector<int> farRight;
    for (int n = 0; n < count; ++n) farRight.push_back(600 + (n * 37) % 150);
    Random::script(30, 750, farRight);
    Stage::view()->touchBegan(0, {369, 384});
    Stage::frames(1);
    Stage::view()->touchMoved(0, {140, 560});
    Stage::frames(1);
    if (g->hair_feed_state != 3) return nullptr;
    if (!Stage::until([g, count] { return pieces(g) == count; })) return nullptr;
    // The pieces stay in the scene; the count stays put while the frames are timed.
    g->unschedule(&Puppy_care_view::run_time_generator);
    return g;
}

void BM_BuildGroomingScene(benchmark::State& state) {
    Stage stage("grooming_bench");
    benchstage::timeSceneBuilds<Puppy_care_view>(state);
}
BENCHMARK(BM_BuildGroomingScene)->Unit(benchmark::kMillisecond);

// Each frame moves the finger, so the bowl follows it within its band, and the catch test walks
// all 40 pieces from the newest.
void BM_GroomingFrameWhileFeeding(benchmark::State& state) {
    Stage stage("grooming_bench");
    Puppy_care_view* g = feedingWith(40);
    if (!g) {
        state.SkipWithError("the feeding game did not start");
        return;
    }
    GLView* view = Stage::view();
    int frame = 0;
    for (auto _ : state) {
        view->touchMoved(0, {140.f + static_cast<float>(frame % 2), 560});
        Stage::director()->mainLoop();
        ++frame;
    }
    if (g->hair_feed_state != 3 || !g->isScheduled(&Puppy_care_view::intersection_check) || pieces(g) != 40)
        state.SkipWithError("the feeding game was not running");
    state.counters["pieces"] = pieces(g);
}
BENCHMARK(BM_GroomingFrameWhileFeeding)->Unit(benchmark::kMicrosecond);

}  // namespace
