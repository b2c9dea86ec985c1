// The room decoration's cost on the frame clock: building the whole screen (and the two legacy
// screens), one frame of painting the house (the 50 check points tested and a move of 100 units
// adding 200 stencil points), and one frame while the untouched trash pulses.
#include "activities/roomdecor/Room_Decoration_view.h"
#include "app/GameGlobals.h"
#include "bench/bench_stage.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "legacy/CharacterSelection.h"
#include "legacy/Level_Screen.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using benchstage::Stage;

void BM_BuildRoomDecorationScene(benchmark::State& state) {
    Stage stage("roomdecor_bench");
    benchstage::timeSceneBuilds<Room_Decoration_view>(state);
}
BENCHMARK(BM_BuildRoomDecorationScene)->Unit(benchmark::kMillisecond);

void BM_BuildLegacyPuppyPicker(benchmark::State& state) {
    Stage stage("roomdecor_bench");
    benchstage::timeSceneBuilds<CharacterSelection>(state);
}
BENCHMARK(BM_BuildLegacyPuppyPicker)->Unit(benchmark::kMillisecond);

void BM_BuildLegacyActivityGrid(benchmark::State& state) {
    Stage stage("roomdecor_bench");
    benchstage::timeSceneBuilds<Level_Screen>(state);
}
BENCHMARK(BM_BuildLegacyActivityGrid)->Unit(benchmark::kMillisecond);

// Brush 1 in hand over the house, the finger going 100 units back and forth each frame: every
// move tests the check points and lays 100 pairs of stencil points. The painted points and the
// stencil are reset each frame (a cleared list and 50 opacities) so the house never completes
// and the stencil does not grow over the run.
void BM_RoomFrameWhilePainting(benchmark::State& state) {
    Stage stage("roomdecor_bench");
    Stage::director()->runWithScene(Room_Decoration_view::createScene());
    auto* r = Stage::running<Room_Decoration_view>();
    Stage::frames(1);
    r->StepState = 10;
    r->colourIndex = r->lastColourIndex = 1;
    r->TouchLock = 1;
    GLView* view = Stage::view();
    view->touchBegan(0, {300, 640});
    Stage::frames(1);
    int frame = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        r->paintHits = 0;
        for (int i = 1; i <= 50; ++i) r->paintCheckPoints[static_cast<std::size_t>(i)]->setOpacity(255);
        r->houseStencil->clear();
        view->touchMoved(0, {frame % 2 == 0 ? 400.f : 300.f, 640});
        Stage::director()->mainLoop();
        points = r->houseStencil->shapes().size();
        ++frame;
    }
    if (r->StepState != 10 || points != 200) state.SkipWithError("the brush was not painting 200 points a move");
    state.counters["stencil points"] = static_cast<double>(points);
}
BENCHMARK(BM_RoomFrameWhilePainting)->Unit(benchmark::kMicrosecond);

// The opening room with the six untouched pieces of trash each pulsing three times over (the
// pulses stack until a pick), the hint hand looping and the watch button pulsing.
void BM_RoomFrameWhileTheTrashPulses(benchmark::State& state) {
    Stage stage("roomdecor_bench");
    Stage::director()->runWithScene(Room_Decoration_view::createScene());
    auto* r = Stage::running<Room_Decoration_view>();
    for (int n = 0; n < 3; ++n) r->table_object_scalling(0);
    Stage::frames(60);
    for (auto _ : state) Stage::director()->mainLoop();
    state.counters["trash actions"] = static_cast<double>(r->trashItems[1]->getNumberOfRunningActions());
}
BENCHMARK(BM_RoomFrameWhileTheTrashPulses)->Unit(benchmark::kMicrosecond);

}  // namespace
