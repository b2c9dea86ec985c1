/*
 * Checks what the application sets up from its entry to the loading scene: the view and its
 * scaling, the frame rate, analytics, music and the host's start mode, and also what survives a
 * pause or a second start. Tests boot the game and then read the director, the view, the globals
 * and the engine's logs. Anything the launch is to pick up, such as a start mode or a broken host,
 * has to be in place before launch() runs. Loops over cases call newProcess() first, so that one
 * case does not colour the next.
 */
#include "startup_fixture.h"

#include "engine/analytics.h"
#include "engine/log.h"

#include <vector>

namespace {

using engine::Analytics;
using engine::AudioEngine;
using engine::GLView;
using engine::Jni;
using engine::Size;
using engine::Vec2;
using testsupport::JavaHalf;

using LaunchTest = StartupTest;

TEST_F(LaunchTest, WithoutAViewFromTheGlueItMakesOneNamedFenwyth) {
    launch(std::nullopt);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getViewName(), "Fenwyth");
    EXPECT_EQ(view()->getDesignResolutionSize(), Size(768, 1024));
    // No frame size was given, so the global is compared with whatever the new view reports.
    EXPECT_EQ(ResolutionSize, view()->getFrameSize());
    EXPECT_EQ(screenName(), "Loading_yarrowixGame");
}

TEST_F(LaunchTest, KeepsTheDeviceFrameInPixelsAndStretchesTheDesignSpaceOverIt) {
    const Size frames[] = {{1080, 1920}, {1536, 2048}, {720, 1600}, {2560, 1600}};
    for (const Size& frame : frames) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        // Each size needs its own start, as the globals set for the size before would otherwise
        // still stand.
        newProcess();
        launch(frame);
        EXPECT_EQ(ResolutionSize, frame);
        EXPECT_EQ(Device_Resosultion_Height, frame.height);
        EXPECT_EQ(view()->getFrameSize(), frame);
        EXPECT_EQ(view()->getDesignResolutionSize(), Size(768, 1024));
        EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
        // Stretched on each axis, never letterboxed: the frame's corners are the design corners.
        EXPECT_EQ(view()->pixelsToDesign({0, 0}), Vec2(0, 1024));
        // Pixels count down from the top and design units up from the bottom, so y flips. For
        // 1080x1920 the factors differ by axis: 1080 / 768 = 1.40625 across and 1920 / 1024 =
        // 1.875 down.
        EXPECT_EQ(view()->pixelsToDesign({frame.width, frame.height}), Vec2(768, 0));
    }
}

TEST_F(LaunchTest, TurnsStatisticsOffRunsAtSixtyFramesAndAsksForItsContextAttributes) {
    // Starts from settings that the launch has to change, so that values already in place cannot
    // make the checks pass.
    director()->setDisplayStats(true);
    director()->setAnimationInterval(0.5);
    engine::Application::setGLContextAttrs({});
    launch();
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    const auto a = engine::Application::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits,
                                a.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(LaunchTest, CreatesAndStartsTheAnalyticsClientWhichTheLoadingSceneNamesNothingTo) {
    launch();
    EXPECT_TRUE(Analytics::isCreated());
    EXPECT_TRUE(Analytics::isStarted());
    EXPECT_EQ(Analytics::env(), Jni::env());
    // Ten seconds are 600 frames, which takes the run past the hand-over that the loading tests
    // expect at frame 507.
    playSeconds(10);
    EXPECT_EQ(Analytics::calls(), (std::vector<engine::AnalyticsCall>{{"create", "", ""}, {"start", "", ""}}));
}

TEST_F(LaunchTest, StartsTheMusicLoopingAtAFifthOfFullVolumeBeforeTheLoadingScene) {
    launch();
    const auto& log = engine::AudioLog::entries();
    // The entries are read by index below, so a shorter log has to end the test here.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].operation, "play");
    EXPECT_EQ(log[0].file, "new_bg_sound.mp3");
    EXPECT_TRUE(log[0].loop);
    EXPECT_FLOAT_EQ(log[0].volume, 0.2f);
    EXPECT_EQ(log[0].result, soundbg);
    EXPECT_GT(soundbg, 0);
    EXPECT_EQ(log[1].file, "LaughSong.mp3");
    EXPECT_TRUE(musicLooping());
}

TEST_F(LaunchTest, AsksTheHostForItsStartModeOnceTheLoadingSceneRuns) {
    setStartMode(3);
    std::vector<std::string> screenWhenAsked;
    // Notes the screen at the moment of the call, which shows that the loading scene is already
    // running when the host is asked.
    Jni::setCallLog([&](const engine::JavaCall& call) {
        if (call.method == "isOpenFromList") screenWhenAsked.push_back(screenName());
    });
    launch();
    // The callback holds references to locals of this test, so it is removed before they go out of
    // scope.
    Jni::setCallLog(nullptr);
    EXPECT_EQ(screenWhenAsked, std::vector<std::string>{"Loading_yarrowixGame"});
    EXPECT_EQ(calls("HostActivity.isOpenFromList()"), 1);
    EXPECT_EQ(UnistallSelect, 3);
    EXPECT_EQ(GameApplication::isOpenFromList(), 3);
}

TEST_F(LaunchTest, AHostThatCannotTellItsStartModeLeavesItAtZero) {
    struct Case {
        const char* name;
        std::function<void()> breakHost;
    };
    const Case cases[] = {
        {"no host class", [] { Jni::redirectClass(HostActivityClass, "com/fenwyth/puppycare/NoSuchActivity"); }},
        {"the method throws", [] { JavaHalf::throwFrom("HostActivity.isOpenFromList"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newProcess();
        // The mode is set before the host is broken, because it goes through the same class that
        // the first case redirects. Being 4, it also tells a failed call, which gives 0, from an
        // answer that got through.
        setStartMode(4);
        c.breakHost();
        launch();
        EXPECT_EQ(UnistallSelect, 0);
        EXPECT_EQ(screenName(), "Loading_yarrowixGame");
        EXPECT_TRUE(JavaHalf::noPendingException());
    }
}

TEST_F(LaunchTest, BackgroundFreezesTheRunAndForegroundResumesItAsItWas) {
    // Without an interstitial the bar keeps its slow pace of one step in 36 frames, which the
    // count at the end relies on.
    setInterstitial("NO");
    launch();
    playSeconds(5);
    const int percent = loading()->progressPercent;
    const auto frames = director()->getFrameCount();
    const auto audioCalls = engine::AudioLog::entries().size();
    auto* running = scene();

    app()->applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    play(10 * 60);
    EXPECT_EQ(director()->getFrameCount(), frames);
    EXPECT_EQ(loading()->progressPercent, percent);

    app()->applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(scene(), running);
    // Neither handler touches the audio.
    EXPECT_EQ(engine::AudioLog::entries().size(), audioCalls);
    // Steps fall at frames 186, 222, 258 and 294, so the bar stood at 4 % when the run froze at
    // frame 300. The 36 frames played here hold one more step, at frame 330; time counted during
    // the pause would have added others.
    play(36);
    EXPECT_EQ(loading()->progressPercent, percent + 1);
}

TEST_F(LaunchTest, TheEntryLogsItsNameAndAStartAgainReplacesTheApplicationButNotTheGlobals) {
    puppycare_android_app_init(Jni::env());
    EXPECT_EQ(engine::Log::instance().count("main", "puppycare_android_app_init"), 1u);
    GameApplication* first = app();
    ASSERT_NE(first, nullptr);

    struct Listener : VelmoraRewardListener {
        void onRewardAdLoaded() override {}
        void onRewardAdFailedToLoad() override {}
        void onUserEarnedReward() override {}
    } listener;
    Velmora::setVelmoraRewardListener(&listener);
    LEVELNO = 7;
    puppycare_android_app_init(Jni::env());
    // The old pointer is compared but not followed, since the application it named has been
    // replaced.
    EXPECT_NE(app(), first);
    EXPECT_NE(app(), nullptr);
    EXPECT_EQ(engine::Log::instance().count("main", "puppycare_android_app_init"), 2u);
    // No screen of the run before the restart can be called back.
    EXPECT_EQ(velmoraRewardListener, nullptr);
    EXPECT_EQ(LEVELNO, 7);
}

TEST_F(LaunchTest, TheHostBridgeIsALayerWhoseSceneHoldsOnlyAnEmptyInstance) {
    auto* s = AdSponsor::createScene();
    ASSERT_NE(s, nullptr);
    // Asserted before front() is called, which needs a list that is not empty.
    ASSERT_EQ(s->getChildren().size(), 1u);
    auto* layer = dynamic_cast<AdSponsor*>(s->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->typeName(), "AdSponsor");
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
}

}  // namespace
