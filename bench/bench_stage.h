// The engine as the benchmarks start it: fresh, with the repository's catalogue, stepped frame
// by frame on the virtual clock.
#pragma once

#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/ref.h"
#include "engine/files.h"
#include "engine/frame_services.h"
#include "engine/storage.h"
#include "engine/view.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

namespace bench {

using namespace engine;

// A fresh engine with the repository's catalogue, as the tests and the runner start it.
class Stage {
public:
    explicit Stage(const std::string& name) {
        namespace fs = std::filesystem;
        dir_ = (fs::temp_directory_path() / name).string() + "/";
        fs::create_directories(dir_);
        director()->resetForTests();
        auto& files = FileUtils::getInstance();
        files.resetForTests();
        files.setSearchPaths({PUPPY_SOURCE_DIR "/assets"});
        files.setWritablePath(dir_);
        UserDefault::setStorageDirectory(dir_);
        resetFrameServicesForTests();
        installFrameServices();
        resetGameGlobals();
        director()->setOpenGLView(GLView::create("Fenwyth"));
    }
    ~Stage() {
        director()->resetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static Director* director() { return Director::getInstance(); }
    static GLView* view() { return director()->getOpenGLView(); }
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

private:
    std::string dir_;
};

// Times building a screen's scene with `createScene`: pictures load once before timing, and
// each built scene is let go untimed.
template <class Factory>
void timeSceneBuilds(benchmark::State& state, Factory createScene) {
    createScene();
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(createScene());
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}

// One timed frame an iteration, each delivering one move of the held finger alternating a unit
// either side of `at`; every `refillEvery` frames `refill` runs untimed, so that the step never
// ends and every timed frame does the full work.
inline void rubEachFrame(benchmark::State& state, Vec2 at, int refillEvery, const std::function<void()>& refill) {
    int frame = 0;
    for (auto _ : state) {
        Stage::view()->touchMoved(0, at + Vec2{(frame % 2) ? -1.f : 1.f, 0});
        Stage::director()->mainLoop();
        if (++frame % refillEvery == 0) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
    }
}

}  // namespace bench
