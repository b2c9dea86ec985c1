// The dentist's cost on the frame clock: building the whole screen, and one frame while a tool
// works: the drill with its grit and loop, the toothbrush over the bubbles with the bar in, and
// a knock-out with the head animation, the hammer's swing and the tooth's frames.
#include "activities/dentist/Dentist_dorvel.h"
#include "bench/bench_stage.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using benchstage::Stage;

// The close-up with the tray that holds `thumb` in place and the step at `waiting`, the tool then
// taken at its thumbnail. Without a banner the screen's own coordinates are the window's. The
// steps before are skipped: the frames measured are the tool's own.
Dentist_dorvel* dentistWithToolInHand(int waiting, Layer* (*tray)(Dentist_dorvel*), Sprite* (*thumb)(Dentist_dorvel*)) {
    Stage::director()->runWithScene(Dentist_dorvel::createScene());
    Dentist_dorvel* d = Stage::running<Dentist_dorvel>();
    if (!d || !Stage::until([d] { return d->touchLock == 0; })) return nullptr;
    const Rect puppy = d->normalPuppy->getBoundingBox();
    Stage::view()->touchBegan(0, {puppy.getMidX(), puppy.getMidY()});
    Stage::view()->touchEnded(0, {puppy.getMidX(), puppy.getMidY()});
    if (!Stage::until([d] { return d->touchLock == 0 && d->mouthLayer->getScale() == 1.f; })) return nullptr;
    Stage::frames(120);
    tray(d)->stopAllActions();
    tray(d)->setPosition(0, 0);
    d->step = waiting;
    d->rinseSubState = 5;
    Stage::view()->touchBegan(0, thumb(d)->getPosition());
    Stage::frames(1);
    return d->step == waiting + 1 ? d : nullptr;
}

void BM_BuildDentistScene(benchmark::State& state) {
    Stage stage("dentist_bench");
    benchstage::timeSceneBuilds<Dentist_dorvel>(state);
}
BENCHMARK(BM_BuildDentistScene)->Unit(benchmark::kMillisecond);

// Each frame one drilling move over cavity 1; before the cavity is done it is drilled afresh.
void BM_DentistFrameWhileDrilling(benchmark::State& state) {
    Stage stage("dentist_bench");
    Dentist_dorvel* d = dentistWithToolInHand(
        9, [](Dentist_dorvel* s) -> Layer* { return s->trayLayerA; }, [](Dentist_dorvel* s) { return s->drillThumb; });
    if (!d) {
        state.SkipWithError("the drill could not be taken");
        return;
    }
    const Vec2 at = d->cavities[1]->getPosition() - Vec2{-30, 60};
    benchstage::rubEachFrame(state, at, 60, [d] {
        d->cavities[1]->setOpacity(255);
        d->progressTimer->setPercentage(0);
    });
    if (d->step != 10 || !d->drillParticle->isActive()) state.SkipWithError("the drill was not working");
}
BENCHMARK(BM_DentistFrameWhileDrilling)->Unit(benchmark::kMicrosecond);

// Each frame one brushing move over bubbles 4 and 14 at once, the bar in view; the two are
// emptied again (untimed) before they are full.
void BM_DentistFrameWhileBrushing(benchmark::State& state) {
    Stage stage("dentist_bench");
    Dentist_dorvel* d = dentistWithToolInHand(
        13, [](Dentist_dorvel* s) -> Layer* { return s->trayLayerB; }, [](Dentist_dorvel* s) { return s->toothbrushThumb; });
    if (!d) {
        state.SkipWithError("the toothbrush could not be taken");
        return;
    }
    const Vec2 between = (d->bubbles[4]->getPosition() + d->bubbles[14]->getPosition()) * 0.5f;
    const Vec2 at = between - Vec2{-30, 60};
    benchstage::rubEachFrame(state, at, 60, [d] {
        d->bubbles[4]->setOpacity(0);
        d->bubbles[14]->setOpacity(0);
    });
    if (d->step != 14 || d->progressTimer->getPercentage() <= 0) state.SkipWithError("the toothbrush was not working");
}
BENCHMARK(BM_DentistFrameWhileBrushing)->Unit(benchmark::kMicrosecond);

// Frames of a knock-out: the hammer swings, the head animation and the tooth's frames run; when
// the tooth is out the hammer is taken again and strikes it afresh (untimed). Every knock-out
// leaves its praise burst in the scene, as on the device, so the run is held to a fixed length:
// about eight knock-outs.
void BM_DentistFrameDuringAKnockOut(benchmark::State& state) {
    Stage stage("dentist_bench");
    Dentist_dorvel* d = dentistWithToolInHand(
        19, [](Dentist_dorvel* s) -> Layer* { return s->trayLayerB; }, [](Dentist_dorvel* s) { return s->hammerThumb; });
    if (!d) {
        state.SkipWithError("the hammer could not be taken");
        return;
    }
    const Vec2 strikeAt = d->badTeeth[1]->getPosition() - Vec2{-32, 10};
    auto strike = [d, strikeAt] {
        d->badTeeth[1]->setVisible(true);
        d->doneCount = 0;
        Stage::view()->touchMoved(0, strikeAt);
        Stage::frames(1);
    };
    strike();
    for (auto _ : state) {
        Stage::director()->mainLoop();
        if (d->step != 21) {
            state.PauseTiming();
            Stage::view()->touchEnded(0, strikeAt);
            Stage::until([d] { return d->touchLock == 0; });
            Stage::view()->touchBegan(0, d->hammerThumb->getPosition());
            Stage::frames(1);
            strike();
            state.ResumeTiming();
        }
    }
    if (d->step != 21 && d->step != 19) state.SkipWithError("the hammer was not knocking out");
}
BENCHMARK(BM_DentistFrameDuringAKnockOut)->Unit(benchmark::kMicrosecond)->Iterations(2400);

}  // namespace
