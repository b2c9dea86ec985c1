// Start-up tests run the engine on the virtual clock against the in-process Java half, which
// is told the game time of every frame before the frame runs, as the runner tells it.
#pragma once

#include "activities/common/screen_scene.h"
#include "app/AppEntry.h"
#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/bootstrap.h"
#include "engine/jni.h"
#include "engine/storage.h"
#include "engine/view.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/LoadingHandover.h"
#include "shell/Loading_yarrowixGame.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/java_half.h"

#include <optional>
#include <string>

class StartupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(testsupport::JavaHalf::start());
        testsupport::JavaHalf::reset();
        resetGameGlobals();
    }
    void TearDown() override {
        EXPECT_TRUE(testsupport::JavaHalf::noPendingException());
        LoadingHandover::setMainMenu(nullptr);
        LoadingHandover::setUnlockNewLevel(nullptr);
        EngineTest::TearDown();
    }

    static GameApplication* app() { return static_cast<GameApplication*>(engine::Application::getInstance()); }

    // As the runner and the device glue boot the game: the entry, the context attributes,
    // the glue's view with the device frame (none when frame is empty), then the launch.
    void launch(std::optional<engine::Size> frame = engine::Size(1080, 1920)) {
        puppycare_android_app_init(engine::Jni::env());
        ASSERT_NE(app(), nullptr);
        app()->initGLContextAttrs();
        director()->setOpenGLView(frame ? engine::GLView::createWithFrameSize("Fenwyth", *frame) : nullptr);
        ASSERT_TRUE(app()->applicationDidFinishLaunching());
    }

    // What a new process would see: the stored settings come back from their file, and
    // everything else starts afresh.
    void newProcess() {
        engine::startEngine(PUPPY_SOURCE_DIR "/assets", writableDir());
        testsupport::JavaHalf::reset();
        resetGameGlobals();
    }

    static void setStartMode(int mode) {
        engine::Jni::callStaticVoid(HostActivityClass, "setStartMode", "(I)V", mode);
    }
    static void setInterstitial(std::optional<std::string> answer) {
        testsupport::JavaHalf::setText(VelmoraBridgeClass, "setInterstitialAnswer", std::move(answer));
    }

    // The screen layer of the running scene.
    engine::Layer* screen() const { return kit::screenLayerOf(scene()); }
    std::string screenName() const { return screen() ? screen()->typeName() : "<none>"; }
    Loading_yarrowixGame* loading() const { return dynamic_cast<Loading_yarrowixGame*>(screen()); }

    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(director()->getFrameCount() + 1) * engine::Director::kFrameSeconds;
            engine::Jni::callStaticVoid(testsupport::StandInsClass, "setGameTime", "(D)V", t);
            step();
        }
    }
    void playSeconds(double seconds) { play(static_cast<int>(seconds * 60 + 0.5)); }
    double now() const { return director()->getTotalTime(); }

    static void setBannerHeight(std::optional<std::string> text) {
        testsupport::JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", std::move(text));
    }
    // How often the stand-ins received this call ("VelmoraBridge.bannerHeight()").
    static int calls(const std::string& line) {
        const std::string log = testsupport::JavaHalf::log();
        int n = 0;
        for (std::size_t at = log.find(line + "\n"); at != std::string::npos; at = log.find(line + "\n", at + 1))
            if (at == 0 || log[at - 1] == '\n') ++n;
        return n;
    }
    static bool musicLooping() {
        for (const auto& s : engine::AudioEngine::sounds())
            if (s.id == soundbg) return s.file == "new_bg_sound.mp3" && s.loop;
        return false;
    }
};
