/*
 * Follows the loading scene from its first build to the screen it hands over to: the intro, the
 * filling bar, the saved rating flag, the start modes and its deafness to input. Times are
 * absolute frame counts at sixty a second, reached with playTo(); a check one frame early and
 * another on the frame itself pin an event exactly. When no test interferes with the interstitial,
 * the bar is full at frame 507, the mark the hand-over tests build on. Tests that must stay on
 * this scene withhold the interstitial or replace the main menu's factory.
 */
#include "startup_fixture.h"

#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

#include <vector>

namespace {

using engine::AudioEngine;
using engine::AudioState;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using testsupport::JavaHalf;

class LoadingTest : public StartupTest {
protected:
    // Plays up to an absolute frame, so a test can name moments instead of adding up intervals.
    // The target must not lie behind the current frame: the counts are unsigned, so 100 - 120
    // would wrap instead of giving -20. Naming the current frame plays nothing.
    void playTo(std::uint64_t frame) {
        ASSERT_LE(director()->getFrameCount(), frame);
        play(static_cast<int>(frame - director()->getFrameCount()));
    }
    // A null node or one that is not a sprite gives a readable text, so a wrong type shows up as a
    // failed comparison and not as a crash.
    static std::string picture(Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s ? s->getPictureName() : "<not a sprite>";
    }
    // Searches from the newest entry back, so a file played more than once gives its latest start.
    // The result points into the log itself and is null when the file was never played, so callers
    // assert it first and read it before playing on.
    static const engine::AudioCall* lastPlay(const std::string& file) {
        const auto& log = engine::AudioLog::entries();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->operation == "play" && it->file == file) return &*it;
        return nullptr;
    }
};

TEST_F(LoadingTest, BuildsTheTitleTheHiddenButtonsAndTheEmptyBar) {
    launch();
    auto* l = loading();
    ASSERT_NE(l, nullptr);

    struct Expected {
        const char* field;
        Node* node;
        const char* picture;
        Vec2 position;
        float scale;
        std::uint8_t opacity;
        int z;
    };
    // These are the values before the first frame is played. What is not to be seen yet starts
    // hidden: the dirt title at opacity 0, the bar's back to the left of the screen at x -512, and
    // both buttons at scale 0 and far above the design height of 1024.
    const Expected sprites[] = {
        {"background", l->background, "Account_Load_bg.png", {384, 512}, 1, 255, 0},
        {"titleSprite", l->titleSprite, "Account_Title_name.png", {396, 739}, 1, 255, 0},
        {"titleDirtSprite", l->titleDirtSprite, "Account_Title_Dirt.png", {396, 739}, 1, 0, 0},
        {"moreGamesButton", l->moreGamesButton, "account_loading_more.png", {690, 100100}, 0, 255, 4},
        {"playButton", l->playButton, "account_loading_Play.png", {384, 10200}, 0, 255, 0},
        {"barBack", l->barBack, "Loding_Screen_Progress_2.png", {-512, 246}, 1, 255, 0},
    };
    for (const auto& e : sprites) {
        SCOPED_TRACE(e.field);
        ASSERT_NE(e.node, nullptr);
        EXPECT_EQ(e.node->getParent(), l);
        EXPECT_EQ(picture(e.node), e.picture);
        EXPECT_EQ(e.node->getPosition(), e.position);
        EXPECT_EQ(e.node->getScale(), e.scale);
        EXPECT_EQ(e.node->getOpacity(), e.opacity);
        EXPECT_EQ(e.node->getLocalZOrder(), e.z);
    }

    ASSERT_NE(l->blinkSkeleton, nullptr);
    EXPECT_EQ(l->blinkSkeleton->getPosition(), Vec2(400, 339));
    EXPECT_EQ(l->blinkSkeleton->getTimeScale(), 1.f);
    ASSERT_NE(l->blinkSkeleton->getCurrent(0), nullptr);
    EXPECT_EQ(l->blinkSkeleton->getCurrent(0)->animation, "Blink");
    EXPECT_TRUE(l->blinkSkeleton->getCurrent(0)->loop);
    EXPECT_EQ(l->pigSkeleton, nullptr);

    auto* bar = l->progressBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), Vec2(384, 246));
    EXPECT_EQ(picture(bar->getSprite()), "Loding_Screen_Progress_1.png");
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    // A midpoint on the left edge and a change rate of 1 across and 0 upward make the bar grow to
    // the right at its full height.
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    EXPECT_EQ(bar->getPercentage(), 0.f);

    auto* label = l->percentLabel;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0%");
    EXPECT_EQ(label->getFontName(), "arial.ttf");
    EXPECT_EQ(label->getFontSize(), 40.f);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(label->getPosition(), Vec2(397.394379f, 165));
    EXPECT_EQ(label->getScale(), 0.f);
    EXPECT_EQ(label->getColor(), engine::Color3B::black());

    // Drawn in build order, the more-games button on top.
    const std::vector<Node*> order = {l->background, l->blinkSkeleton, l->titleSprite, l->titleDirtSprite,
                                      l->playButton, l->barBack,       l->progressBar, l->percentLabel,
                                      l->moreGamesButton};
    EXPECT_EQ(l->getChildren(), order);

    const auto* song = lastPlay("LaughSong.mp3");
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->loop);
    EXPECT_EQ(song->volume, 1.f);
    EXPECT_EQ(song->result, l->laughSoundId);
    EXPECT_EQ(AudioEngine::getState(l->laughSoundId), AudioState::Playing);
}

TEST_F(LoadingTest, TheIntroRunsOnItsTimeline) {
    launch();
    auto* l = loading();
    const int song = l->laughSoundId;

    playTo(29);
    EXPECT_TRUE(l->blinkSkeleton->isVisible());
    playTo(30);  // 0.5 s
    EXPECT_FALSE(l->blinkSkeleton->isVisible());
    EXPECT_EQ(l->blinkSkeleton->getPosition(), Vec2(2000, 2000));

    playTo(89);
    EXPECT_EQ(l->pigSkeleton, nullptr);
    EXPECT_EQ(l->barBack->getPosition(), Vec2(-512, 246));
    playTo(90);  // 1.5 s
    auto* pig = l->pigSkeleton;
    ASSERT_NE(pig, nullptr);
    // Above everything built before it, below the more-games button's raised z.
    const auto& children = l->getChildren();
    // Guards the index below: size() is unsigned, so size() - 2 would wrap on a shorter list.
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children[children.size() - 2], pig);
    EXPECT_EQ(children.back(), l->moreGamesButton);
    EXPECT_EQ(pig->getPosition(), Vec2(361, 339));
    EXPECT_FLOAT_EQ(pig->getTimeScale(), 0.3f);
    ASSERT_NE(pig->getCurrent(0), nullptr);
    EXPECT_EQ(pig->getCurrent(0)->animation, "jump");
    EXPECT_FALSE(pig->getCurrent(0)->loop);

    // Ten frames into a slide of thirty, the bar's back must have left its start without having
    // reached its goal.
    playTo(100);
    EXPECT_NE(l->barBack->getPosition(), Vec2(-512, 246));
    EXPECT_NE(l->barBack->getPosition(), Vec2(384, 246));
    playTo(120);  // 2.0 s
    EXPECT_EQ(l->barBack->getPosition(), Vec2(384, 246));

    playTo(180);  // 3.0 s: the titles start their two jumps
    EXPECT_EQ(l->titleSprite->getPosition(), Vec2(396, 739));
    EXPECT_EQ(l->titleDirtSprite->getOpacity(), 0);
    // A quarter of the way through the second that the two jumps take: the title is in the air,
    // and the dirt title moves with it while it fades in.
    playTo(195);
    EXPECT_GT(l->titleSprite->getPositionY(), 739.f);
    EXPECT_EQ(l->titleDirtSprite->getPosition(), l->titleSprite->getPosition());
    EXPECT_GT(l->titleDirtSprite->getOpacity(), 0);

    playTo(209);
    EXPECT_EQ(pig->getCurrent(0)->animation, "jump");
    EXPECT_EQ(AudioEngine::getState(song), AudioState::Playing);
    EXPECT_TRUE(musicLooping());
    playTo(210);  // 3.5 s: the pig settles, everything that played stops
    EXPECT_EQ(pig->getCurrent(0)->animation, "Normal");
    EXPECT_TRUE(pig->getCurrent(0)->loop);
    EXPECT_EQ(AudioEngine::getState(song), AudioState::None);
    EXPECT_FALSE(musicLooping());
    const auto* jingle = lastPlay("Yarrowixsound.mp3");
    ASSERT_NE(jingle, nullptr);
    EXPECT_FALSE(jingle->loop);
    EXPECT_EQ(jingle->volume, 1.f);
    EXPECT_EQ(AudioEngine::getState(jingle->result), AudioState::Playing);

    playTo(240);  // 4.0 s
    EXPECT_EQ(l->titleSprite->getPosition(), Vec2(396, 739));
    EXPECT_EQ(l->titleDirtSprite->getPosition(), Vec2(396, 739));
    EXPECT_EQ(l->titleDirtSprite->getOpacity(), 255);

    // The loading scene starts no music again.
    playTo(20 * 60);
    // Frame 1200 lies far past the hand-over at 507, so the silence covers the next screen too,
    // and the jingle has run out.
    EXPECT_EQ(engine::AudioEngine::sounds().size(), 0u);
}

// Unlike every later screen, the first one leaves a registration standing.
TEST_F(LoadingTest, ItsBuildKeepsTheRegisteredRewardListener) {
    struct Listener : VelmoraRewardListener {
        void onRewardAdLoaded() override {}
        void onRewardAdFailedToLoad() override {}
        void onUserEarnedReward() override { ++earned; }
        int earned = 0;
    } listener;
    // The steps of launch() are spelled out here because the listener has to be registered after
    // the entry, which clears an earlier registration, and before the launch, which builds the
    // scene.
    puppycare_android_app_init(engine::Jni::env());
    Velmora::setVelmoraRewardListener(&listener);
    app()->initGLContextAttrs();
    director()->setOpenGLView(engine::GLView::createWithFrameSize("Fenwyth", {1080, 1920}));
    ASSERT_TRUE(app()->applicationDidFinishLaunching());
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(velmoraRewardListener, &listener);

    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    play(1);
    EXPECT_EQ(listener.earned, 1);
}

TEST_F(LoadingTest, TheBarFillsSlowlyUntilAnInterstitialIsReadyThenFast) {
    struct Case {
        const char* name;
        std::optional<std::uint64_t> readyFromFrame;  // empty: the stand-in's own clock (2 s)
        bool never;
        std::uint64_t fullAtFrame;
    };
    // The first step falls at frame 186 and slow ones follow every 36 frames, so the bar is full
    // at 186 + 99 * 36 = 3750. With a yes at frame 210, 99 steps of 3 frames remain: 210 + 297 =
    // 507. At frame 510 the bar has reached 10 %, which leaves 90 steps: 510 + 270 = 780. In the
    // last case 99 % is reached at frame 3714, just before the yes, and the final step still comes
    // at 3750.
    const Case cases[] = {
        {"never ready: 62.5 s", std::nullopt, true, 3750},
        {"ready at the first poll, 3.5 s", std::nullopt, false, 507},
        {"first ready at the poll that finds 10 %", 510, false, 780},
        {"first ready at 99 %", 3715, false, 3750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newProcess();
        if (c.never || c.readyFromFrame) setInterstitial("NO");
        launch();
        auto* l = loading();
        // A hand-over that yields no screen keeps this scene running, so it can be watched on.
        LoadingHandover::setMainMenu([] { return static_cast<engine::Scene*>(nullptr); });

        std::vector<std::uint64_t> steps;
        int last = 0;
        // The 600 spare frames bound the loop: a bar that stalls runs into the limit, and the
        // count of steps below then fails.
        while (director()->getFrameCount() < c.fullAtFrame + 600) {
            // The director counts frames already played, so the answer changes just before the
            // named frame runs and is in force during it.
            if (c.readyFromFrame && director()->getFrameCount() + 1 == *c.readyFromFrame) setInterstitial("YES");
            play(1);
            if (l->progressPercent != last) {
                ASSERT_EQ(l->progressPercent, last + 1) << "frame " << director()->getFrameCount();
                last = l->progressPercent;
                steps.push_back(director()->getFrameCount());
                EXPECT_EQ(l->progressBar->getPercentage(), static_cast<float>(last));
                if (last < 100) {
                    EXPECT_EQ(l->percentLabel->getString(), "Loading... " + std::to_string(last) + " %");
                    EXPECT_EQ(l->percentLabel->getScale(), 1.f);
                }
            }
            if (last == 100) break;
        }
        ASSERT_EQ(steps.size(), 100u);
        EXPECT_EQ(steps.front(), 186u);  // 0.6 s after the bar starts at 2.5 s
        EXPECT_EQ(steps.back(), c.fullAtFrame);
        // 0.6 s a step until the fast fill starts, 0.05 s from then on; the step that
        // straddles the switch comes sooner than 0.6 s.
        bool fast = false;
        // In the second case the steps fall at 186, 213 and then every third frame. The gap of 27
        // sets fast, each later gap must be 3, and 213 + 98 * 3 gives 507. When no interstitial
        // comes, each gap is 36 and fast stays false.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const auto gap = steps[i] - steps[i - 1];
            if (fast) EXPECT_EQ(gap, 3u) << "step " << i + 1;
            else EXPECT_TRUE(gap >= 3 && gap <= 36) << "step " << i + 1 << " after " << gap << " frames";
            fast = fast || gap < 36;
        }
        EXPECT_FALSE(l->percentLabel->isVisible());

        // Nothing more is polled or filled once the bar is full.
        setInterstitial("YES");
        // Cleared here so that the count below leaves out the polls made while the bar was
        // filling.
        JavaHalf::clearLog();
        play(10 * 60);
        EXPECT_EQ(screen(), l);
        EXPECT_EQ(l->progressPercent, 100);
        EXPECT_EQ(calls("VelmoraBridge.isLoadinterstitialAd()"), 0);
    }
}

TEST_F(LoadingTest, RatingIsAllowedFromTheSecondLaunchOn) {
    for (int launchNo = 1; launchNo <= 3; ++launchNo) {
        SCOPED_TRACE(launchNo);
        // The stored settings outlast this while the globals do not, so the second and third
        // rounds find the flag that the first one saved.
        newProcess();
        launch();
        playTo(506);
        EXPECT_FALSE(RateUsManage);
        playTo(507);
        EXPECT_EQ(screenName(), "Main_Screen");
        EXPECT_EQ(RateUsManage, launchNo > 1);
        // The flag is on disk by the end of the frame that set it.
        engine::UserDefault::reset();
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("FirstTimeRateUs", false));
    }
}

// A bare layer for the hand-over factories to return. It reports the name its factory gave it, so
// screenName() tells which of the two factories was used.
class TestScreen : public engine::Layer {
public:
    const char* typeName() const override { return name; }
    const char* name = "";
    std::string javaCallsBeforeBuild;
};

TEST_F(LoadingTest, EachStartModeHandsOverToItsScreen) {
    struct Case {
        int mode;
        const char* screen;
        const char* adCall;  // what the host was asked before the screen was built
        int delayFrames;
    };
    const Case cases[] = {
        {-1, "Main_Screen", "HostActivity.AppOpenMethod()\n", 0},
        {0, "Main_Screen", "HostActivity.AppOpenMethod()\n", 0},
        {1, "Main_Screen", "", 0},
        {2, "UnLockNewLevelScreen", "", 0},
        {3, "Main_Screen", "VelmoraBridge.moreApps()\n", 6},
        {4, "Main_Screen", "VelmoraBridge.ShowAlertAD()\n", 0},
        {5, "Main_Screen", "", 0},
        {9, "Main_Screen", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start mode " << c.mode);
        newProcess();
        setStartMode(c.mode);
        int built = 0;
        std::string before;
        auto factory = [&](const char* name) {
            // The name is copied because it is a parameter of the outer lambda and is gone by the
            // time the scene is built. The counter and the log text are held by reference so that
            // the test can read them afterwards.
            return [&, name]() -> engine::Scene* {
                ++built;
                auto* layer = engine::createAutoreleased<TestScreen>();
                layer->name = name;
                before = JavaHalf::log();
                auto* s = engine::Scene::create();
                s->addChild(layer);
                return s;
            };
        };
        LoadingHandover::setMainMenu(factory("Main_Screen"));
        LoadingHandover::setUnlockNewLevel(factory("UnLockNewLevelScreen"));
        launch();
        EXPECT_EQ(UnistallSelect, c.mode);

        playTo(506);
        JavaHalf::clearLog();
        // For mode 3 this is frame 512, one before the change at 513: the host has been asked, yet
        // the loading scene still runs. For a mode without a delay it is frame 506 again, and
        // nothing is played.
        playTo(507 + c.delayFrames - 1);
        if (c.delayFrames > 0) {
            EXPECT_EQ(screenName(), "Loading_yarrowixGame");
            EXPECT_EQ(JavaHalf::log(), c.adCall);
        }
        playTo(507 + c.delayFrames);
        EXPECT_EQ(screenName(), c.screen);
        EXPECT_EQ(built, 1);
        EXPECT_EQ(before, c.adCall);
        EXPECT_EQ(which_selected, 4);
        play(2 * 60);
        EXPECT_EQ(built, 1);
    }
}

TEST_F(LoadingTest, TheDefaultHandOverScreensReportTheScreensNames) {
    // This test sets no factories, so the defaults answer. The scenes are built and inspected but
    // not run.
    for (auto [scene, name] : {std::pair{LoadingHandover::mainMenu(), "Main_Screen"},
                               std::pair{LoadingHandover::unlockNewLevel(), "UnLockNewLevelScreen"}}) {
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_STREQ(scene->getChildren().front()->typeName(), name);
    }
}

TEST_F(LoadingTest, TouchesAndTheBackKeyChangeNothing) {
    setInterstitial("NO");
    launch();
    auto* running = scene();
    auto* l = loading();
    // Lies under the loading layer at z -1 and would accept a touch that got past it, so a count
    // of 0 shows that the layer keeps touches to itself.
    auto* behind = Node::create();
    scene()->addChild(behind, -1);
    int behindHeard = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++behindHeard, true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, behind);

    // Four seconds are 240 frames, past the sound changes at frame 210, so a new audio entry after
    // this would come from the input.
    playSeconds(4);
    JavaHalf::clearLog();
    const auto audioCalls = engine::AudioLog::entries().size();
    const int percent = l->progressPercent;
    for (Vec2 p : {Vec2(384, 512), Vec2(690, 100), Vec2(384, 200), Vec2(767, 1023)}) {
        tap(p.x, p.y);
        EXPECT_EQ(l->touchLocation, p);
    }
    director()->getEventDispatcher()->dispatchKey(engine::KeyCode::Back, true, scene());
    director()->getEventDispatcher()->dispatchKey(engine::KeyCode::Back, false, scene());
    play(1);

    EXPECT_EQ(behindHeard, 0);
    EXPECT_EQ(scene(), running);
    EXPECT_EQ(engine::AudioLog::entries().size(), audioCalls);
    EXPECT_EQ(calls("VelmoraBridge.moreApps()") + calls("VelmoraBridge.ShowAlertAD()"), 0);
    EXPECT_EQ(l->playButton->getOpacity(), 255);
    EXPECT_GE(l->progressPercent, percent);
}

}  // namespace
