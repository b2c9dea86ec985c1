// A fresh engine with the repository's catalogue for the activity benchmarks, as the tests and
// the runner start it, with frames run on the virtual clock.
#pragma once

#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/frame_services.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/storage.h"
#include "engine/view.h"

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
        director()->resetForTests();
        auto& files = engine::FileUtils::getInstance();
        files.resetForTests();
        files.setSearchPaths({PUPPY_SOURCE_DIR "/assets"});
        files.setWritablePath(dir_);
        engine::UserDefault::setStorageDirectory(dir_);
        engine::resetFrameServicesForTests();
        engine::installFrameServices();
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
    template <class Screen>
    static Screen* running() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* s = dynamic_cast<Screen*>(child)) return s;
        return nullptr;
    }
    static void tap(engine::Vec2 p) {
        view()->touchBegan(0, p);
        view()->touchEnded(0, p);
    }

private:
    std::string dir_;
};

}  // namespace benchstage
