// The nail salon's cost on the frame clock: building the whole screen, one frame while painting
// (a move that lays dots into two nails), one frame while the finale's three particle systems
// run, and the snapshot of a free polish pick (capture, PNG write) with its read-back.
#include "activities/nailsalon/Nail_Salon.h"
#include "app/GameGlobals.h"
#include "bench/bench_stage.h"
#include "engine/director.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using benchstage::Stage;

// The salon at its polish stage, the panel in, without a banner (layer and window agree).
Nail_Salon* atPolish() {
    Stage::director()->runWithScene(Nail_Salon::createScene());
    Nail_Salon* s = Stage::running<Nail_Salon>();
    Stage::frames(1);
    s->ToolCome(6);
    Stage::frames(70);
    return s;
}

void BM_BuildNailSalonScene(benchmark::State& state) {
    Stage stage("nailsalon_bench");
    benchstage::timeSceneBuilds<Nail_Salon>(state);
}
BENCHMARK(BM_BuildNailSalonScene)->Unit(benchmark::kMillisecond);

// Polish 1 in hand, the tip between nails 1 and 2 so that every move lays a dot into both.
void BM_NailSalonFrameWhilePainting(benchmark::State& state) {
    Stage stage("nailsalon_bench");
    Nail_Salon* s = atPolish();
    GLView* view = Stage::view();
    const Vec2 thumb = s->polishThumbs[1]->getPosition();
    view->touchBegan(0, thumb);
    Stage::frames(12);
    if (s->StepState != 12) {
        state.SkipWithError("polish 1 was not picked");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        view->touchMoved(0, {562.f + static_cast<float>(frame % 2), 384});
        Stage::director()->mainLoop();
        ++frame;
        // The stencils keep every dot until the next colour: keep the count a painting child makes.
        if (frame % 600 == 0) s->NailColourSet(0);
    }
    if (s->nailColour[1] != 1 || s->nailColour[2] != 1) state.SkipWithError("the tip did not touch both nails");
}
BENCHMARK(BM_NailSalonFrameWhilePainting)->Unit(benchmark::kMicrosecond);

void BM_NailSalonFrameWithTheFinale(benchmark::State& state) {
    Stage stage("nailsalon_bench");
    Nail_Salon* s = atPolish();
    s->ViewCompleteParticle(0);
    Stage::frames(30);
    for (auto _ : state) Stage::director()->mainLoop();
}
BENCHMARK(BM_NailSalonFrameWithTheFinale)->Unit(benchmark::kMicrosecond);

// The pick's own work: the capture of the layer into a 768 x 1024 texture, the PNG written into
// the writable directory, and the read-back of the file onto the overlay.
void BM_NailSalonSnapshotAndReadBack(benchmark::State& state) {
    Stage stage("nailsalon_bench");
    Nail_Salon* s = atPolish();
    for (auto _ : state) {
        s->Visit_Nail();
        s->Set_Draw_Pic(0);
    }
    if (!s->snapshotSaved) state.SkipWithError("the snapshot was not saved");
}
BENCHMARK(BM_NailSalonSnapshotAndReadBack)->Unit(benchmark::kMillisecond);

// The capture alone: with saves made to fail the pick renders the layer and writes nothing, so
// the difference to the benchmark above is the PNG write.
void BM_NailSalonSnapshotCaptureOnly(benchmark::State& state) {
    Stage stage("nailsalon_bench");
    Nail_Salon* s = atPolish();
    RenderTexture::failSavesForTests(true);
    for (auto _ : state) s->Visit_Nail();
    RenderTexture::failSavesForTests(false);
}
BENCHMARK(BM_NailSalonSnapshotCaptureOnly)->Unit(benchmark::kMillisecond);

}  // namespace
