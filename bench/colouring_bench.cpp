// The colouring book's cost on the frame clock: building the page list and the painting screen,
// one frame of each while the list scrolls and while the palette glides, and one frame that
// stamps a 10-unit move into the canvas with each of the four brushes.
#include "activities/colouring/ColorPage.h"
#include "activities/colouring/ColorPageScroll.h"
#include "bench/bench_stage.h"
#include "engine/ui_scroll_view.h"

#include <benchmark/benchmark.h>

namespace {

using benchstage::Stage;
using namespace engine;

template <class Screen>
void buildScene(benchmark::State& state) {
    Stage stage("colouring_bench");
    select_scatch = 1;
    Screen::createScene();  // pictures load once, not timed
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Screen::createScene());
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}

void BM_BuildPageList(benchmark::State& state) { buildScene<ColorPageScroll>(state); }
BENCHMARK(BM_BuildPageList)->Unit(benchmark::kMillisecond);

void BM_BuildPaintingScreen(benchmark::State& state) { buildScene<ColorPage>(state); }
BENCHMARK(BM_BuildPaintingScreen)->Unit(benchmark::kMillisecond);

// The list glides from its bottom to its top in 1 s, over and over: the scroll events move the
// thumb every frame, and the attention loop runs on the icons.
void BM_PageListFrameWhileScrolling(benchmark::State& state) {
    Stage stage("colouring_bench");
    Stage::director()->runWithScene(ColorPageScroll::createScene());
    auto* list = Stage::running<ColorPageScroll>();
    if (!list) {
        state.SkipWithError("the page list did not open");
        return;
    }
    int frame = 0;
    int scrolling = 0;
    for (auto _ : state) {
        if (frame++ % 70 == 0) {
            state.PauseTiming();
            list->pageList->jumpToBottom();
            list->pageList->scrollToTop(1.0f, false);
            state.ResumeTiming();
        }
        Stage::director()->mainLoop();
        scrolling += list->pageList->isAutoScrolling();
    }
    if (scrolling == 0) state.SkipWithError("the list never scrolled");
}
BENCHMARK(BM_PageListFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

void BM_PaintingFrameWhilePaletteGlides(benchmark::State& state) {
    Stage stage("colouring_bench");
    select_scatch = 1;
    Stage::director()->runWithScene(ColorPage::createScene());
    auto* page = Stage::running<ColorPage>();
    if (!page) {
        state.SkipWithError("the painting screen did not open");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 130 == 0) {
            state.PauseTiming();
            page->paletteList->jumpToRight();
            page->paletteList->scrollToLeft(2.0f, false);
            state.ResumeTiming();
        }
        Stage::director()->mainLoop();
    }
}
BENCHMARK(BM_PaintingFrameWhilePaletteGlides)->Unit(benchmark::kMicrosecond);

// One frame delivering a 10-unit move across the page with the brush given (0: the default
// brush), which stamps ten brush sprites into the canvas.
void BM_PaintingFrameStampingATenUnitMove(benchmark::State& state) {
    Stage stage("colouring_bench");
    select_scatch = 1;
    Stage::director()->runWithScene(ColorPage::createScene());
    auto* page = Stage::running<ColorPage>();
    if (!page || !Stage::until([page] { return !page->paletteList->isAutoScrolling() && page->paletteList->getNumberOfRunningActions() == 0; })) {
        state.SkipWithError("the painting screen did not open");
        return;
    }
    page->selectedColour = 3;
    page->brushSize = static_cast<int>(state.range(0));
    GLView* view = Stage::view();
    view->touchBegan(0, {200, 600});
    Stage::frames(1);
    float x = 200;
    for (auto _ : state) {
        x = x >= 550 ? 200 : x + 10;
        view->touchMoved(0, {x, 600});
        Stage::director()->mainLoop();
    }
    if (page->stampSprites.empty()) state.SkipWithError("nothing was stamped");
    state.counters["stamps"] = static_cast<double>(page->stampSprites.size());
}
BENCHMARK(BM_PaintingFrameStampingATenUnitMove)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
