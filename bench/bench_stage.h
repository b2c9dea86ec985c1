// A fresh engine with the repository's catalogue for the activity benchmarks, as the tests and
// the runner start it, with frames run on the virtual clock.
#pragma once

#include "activities/common/screen_scene.h"
#include "app/GameGlobals.h"
#include "engine/bootstrap.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/view.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

namespace benchstage {

class Stage {
public:
    explicit Stage(const std::string& name) {
        namespace fs = std::filesystem;
        dir_ = (fs::temp_directory_path() / name).string() + "/";
        fs::create_directories(dir_);
        engine::startEngine(PUPPY_SOURCE_DIR "/assets", dir_);
        resetGameGlobals();
        director()->setOpenGLView(engine::GLView::create("Fenwyth"));
    }
    ~Stage() {
        director()->resetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }
    // Runs frames until ready() holds; false after a minute of game time.
    static bool until(const std::function<bool()>& ready) {
        for (int i = 0; i < 3600; ++i) {
            if (ready()) return true;
            director()->mainLoop();
        }
        return ready();
    }
    // The running scene's screen layer as the class, null when another runs.
    template <class Screen>
    static Screen* running() {
        return dynamic_cast<Screen*>(kit::screenLayerOf(director()->getRunningScene()));
    }
    static void tap(engine::Vec2 p) {
        view()->touchBegan(0, p);
        view()->touchEnded(0, p);
    }

private:
    std::string dir_;
};

// Times building a screen's whole scene: the pictures load once before the timing, and the
// built scenes are let go outside it.
template <class Screen>
void timeSceneBuilds(benchmark::State& state) {
    Screen::createScene();
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Screen::createScene());
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}

// One timed frame an iteration, each delivering one move of the held finger alternating a unit
// either side of `at`; every `refillEvery` frames `refill` runs untimed, so that the step never
// ends and every timed frame does the full work.
inline void rubEachFrame(benchmark::State& state, engine::Vec2 at, int refillEvery, const std::function<void()>& refill) {
    int frame = 0;
    for (auto _ : state) {
        Stage::view()->touchMoved(0, at + engine::Vec2{(frame % 2) ? -1.f : 1.f, 0});
        Stage::director()->mainLoop();
        if (++frame % refillEvery == 0) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
    }
}

}  // namespace benchstage
