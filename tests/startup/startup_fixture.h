// Start-up tests run the engine on the virtual clock against the in-process Java half, which
// is told the game time of every frame before the frame runs, as the runner tells it.
#pragma once

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/jni.h"
#include "services/Velmora.h"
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
        EngineTest::TearDown();
    }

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
