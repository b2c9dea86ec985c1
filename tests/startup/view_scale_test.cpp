/*
 * Checks how a layer gives up room to the banner and how stopped music is brought back. Each test
 * calls viewScale() on a layer, plays frames and then reads the layer's scale, the calls to the
 * banner or the sounds. The first check comes with the call itself and later ones follow each
 * second, so the banner height and the device height have to be set before the call.
 */
#include "services/viewScale.h"
#include "startup_fixture.h"

#include "engine/layer.h"

#include <vector>

namespace {

using engine::AudioEngine;
using engine::AudioState;
using engine::Vec2;

class ViewScaleTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // With this height a banner of 96 takes 96 / 1920 = 0.05 of the screen and leaves the
        // layer a scale of 0.95.
        Device_Resosultion_Height = 1920;
        auto* s = engine::Scene::create();
        layer = engine::Layer::create();
        s->addChild(layer);
        runScene(s);
    }
    engine::Layer* layer = nullptr;
};

TEST_F(ViewScaleTest, SqueezesTowardTheBottomEdgeAtTheFirstCheckAndNeverAgain) {
    setBannerHeight("96");
    viewScale(layer);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.f));
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.95f);
    EXPECT_EQ(layer->getScaleX(), 1.f);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));

    // Reading the height again would give 1 - 300 / 1920 = 0.84375.
    setBannerHeight("300");
    playSeconds(5);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.95f);
    // Once squeezed, the banner is not asked again.
    EXPECT_EQ(calls("VelmoraBridge.bannerHeight()"), 1);
}

TEST_F(ViewScaleTest, AnAnswerThatLeavesNoScreenIsPassedOverAndAskedAgainEverySecond) {
    // Heights of 1920 and 1921 would leave a scale of zero or less, and 99999999999 does not fit
    // into a 32-bit int.
    const std::optional<std::string> answers[] = {"0", "-50", "1920", "1921", "abc", "", "99999999999", std::nullopt};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.value_or("<null>"));
        auto* s = engine::Scene::create();
        auto* fresh = engine::Layer::create();
        s->addChild(fresh);
        director()->replaceScene(s);
        // The new scene takes over in this frame, so the log cleared next starts without calls
        // from the layer before.
        play(1);
        testsupport::JavaHalf::clearLog();
        setBannerHeight(answer);
        viewScale(fresh);
        play(3 * 60);
        EXPECT_EQ(fresh->getScaleY(), 1.0f);
        EXPECT_EQ(fresh->getAnchorPoint(), Vec2(0.5f, 0.f));
        // One call comes at once and one in each of the three seconds played.
        EXPECT_EQ(calls("VelmoraBridge.bannerHeight()"), 4);

        // A banner that reports a sound height later still gets its room within a second.
        setBannerHeight("192");
        play(60);
        EXPECT_FLOAT_EQ(fresh->getScaleY(), 0.9f);
    }
}

TEST_F(ViewScaleTest, WithoutAKnownDeviceHeightTheLayerStaysWhole) {
    Device_Resosultion_Height = 0;
    setBannerHeight("96");
    viewScale(layer);
    play(2 * 60);
    EXPECT_EQ(layer->getScaleY(), 1.0f);
}

TEST_F(ViewScaleTest, ALayerAScreenHasScaledItselfIsLeftAlone) {
    layer->setScaleY(0.8f);
    layer->setAnchorPoint({0.5f, 0.5f});
    setBannerHeight("96");
    viewScale(layer);
    play(2 * 60);
    EXPECT_EQ(layer->getScaleY(), 0.8f);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(calls("VelmoraBridge.bannerHeight()"), 0);
}

TEST_F(ViewScaleTest, CalledTwiceItSqueezesOnce) {
    setBannerHeight("96");
    viewScale(layer);
    viewScale(layer);
    play(3 * 60);
    // A second squeeze on top of the first would give 0.95 * 0.95 = 0.9025.
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.95f);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 2u);
}

TEST_F(ViewScaleTest, StoppedMusicIsBackWithinASecondPausedMusicIsNot) {
    setBannerHeight("0");
    viewScale(layer);
    // No music was playing when the screen was built: it starts at once.
    ASSERT_TRUE(musicLooping());
    const int first = soundbg;

    AudioEngine::stopAll();
    play(60);
    EXPECT_TRUE(musicLooping());
    // A new id shows that the music was started afresh and the old sound not resumed.
    EXPECT_NE(soundbg, first);
    const auto& log = engine::AudioLog::entries();
    ASSERT_FALSE(log.empty());
    const auto& restart = log.back();
    EXPECT_EQ(restart.operation, "play");
    EXPECT_EQ(restart.file, "new_bg_sound.mp3");
    EXPECT_TRUE(restart.loop);
    EXPECT_FLOAT_EQ(restart.volume, 0.2f);

    const int second = soundbg;
    AudioEngine::pauseAll();
    play(5 * 60);
    EXPECT_EQ(soundbg, second);
    EXPECT_EQ(AudioEngine::getState(second), AudioState::Paused);
    // A second copy started beside the paused one would make this two.
    EXPECT_EQ(AudioEngine::sounds().size(), 1u);
}

TEST_F(ViewScaleTest, TheChecksEndWithTheLayer) {
    setBannerHeight("0");
    viewScale(layer);
    director()->replaceScene(engine::Scene::create());
    play(1);
    testsupport::JavaHalf::clearLog();
    // Stopped music is what a surviving check would act on, so silence after three more seconds
    // shows that none is left.
    AudioEngine::stopAll();
    play(3 * 60);
    EXPECT_EQ(calls("VelmoraBridge.bannerHeight()"), 0);
    EXPECT_FALSE(musicLooping());
}

}  // namespace
