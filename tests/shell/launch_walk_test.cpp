#include "engine/analytics.h"
#include "engine/sprite.h"
#include "services/viewScale.h"
#include "shell/ActivitySwitch.h"
#include "shell/CharacterSelection_Screen.h"
#include "shell/LevelScreenScroll.h"
#include "tests/startup/startup_fixture.h"

using namespace engine;

namespace {

// Stands in for the bath: a layer that squeezes itself under the banner as every activity does.
class SqueezedStandIn : public Layer {
public:
    // The base init must succeed before viewScale() is given the layer.
    bool init() override {
        if (!Layer::init()) return false;
        viewScale(this);
        return true;
    }
    const char* typeName() const override { return "bath_stand_in"; }
};

int plays(const std::string& file) {
    int n = 0;
    for (const auto& c : AudioLog::entries())
        if (c.operation == "play" && c.file == file) ++n;
    return n;
}

}  // namespace

class LaunchWalkTest : public StartupTest {
protected:
    void TearDown() override {
        resetActivityFactoriesForTests();
        StartupTest::TearDown();
    }
    // Plays up to an absolute time, so frames used by taps in between are absorbed: 8.5 s is frame
    // 510, and after 504 frames it plays 6 more. Adding 0.5 turns the cast's truncation into
    // rounding. Times must not go backwards within a test.
    void playTo(double seconds) { play(static_cast<int>(seconds * 60 + 0.5) - static_cast<int>(director()->getFrameCount())); }
    void tapAt(float x, float y) {
        // One frame runs between press and release and one after it, so the scene handles each on
        // its own.
        view()->touchBegan(0, {x, y});
        play(1);
        view()->touchEnded(0, {x, y});
        play(1);
    }
};

// Launch to the first activity, with the fake Java half's answers: start mode 0, an
// interstitial ready, no icon ad, a banner of 96 px on a 1080 x 1920 frame.
TEST_F(LaunchWalkTest, FromLaunchThroughTheMenusToTheFirstActivity) {
    setActivityFactoryForTests(1, [] {
        auto* scene = Scene::create();
        scene->addChild(createAutoreleased<SqueezedStandIn>());
        return scene;
    });
    setInterstitial("YES");
    launch();
    ASSERT_EQ(screenName(), "Loading_yarrowixGame");

    // Checking just before and just after the change pins the end of loading to between 8.4 and
    // 8.5 s, which is frames 504 to 510.
    playTo(8.4);
    EXPECT_EQ(screenName(), "Loading_yarrowixGame");
    playTo(8.5);
    EXPECT_EQ(screenName(), "Main_Screen");
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("FirstTimeRateUs"));
    EXPECT_FALSE(RateUsManage);
    EXPECT_EQ(calls("HostActivity.AppOpenMethod()"), 1);
    EXPECT_FALSE(musicLooping()) << "no music on the menu";

    playTo(9.0);
    testsupport::JavaHalf::clearLog();
    AudioLog::clear();
    tapAt(656, 327);
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    EXPECT_EQ(calls("VelmoraBridge.showIconAd(0,1920,0,0)"), 1);
    playTo(9.7);
    ASSERT_EQ(screenName(), "CharacterSelection_Screen");
    EXPECT_TRUE(musicLooping());
    EXPECT_EQ(Analytics::screens().back().screenName, "LevelScreen");
    auto* picker = dynamic_cast<CharacterSelection_Screen*>(screen());
    // Without badges a tap on a puppy leads straight to the list instead of opening the popup.
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(picker->lockBadges[n]->isVisible());

    playTo(10.0);
    tapAt(200, 650);
    EXPECT_EQ(which_selected, 1);
    ASSERT_EQ(screenName(), "LevelScreenScroll");
    auto* list = dynamic_cast<LevelScreenScroll*>(screen());
    for (Sprite* tag : list->newTags) EXPECT_TRUE(tag->isVisible());

    // The list needs about 1.3 s to reach its top, and only then does the first icon lie under the
    // point tapped next.
    playTo(11.5);
    testsupport::JavaHalf::clearLog();
    tapAt(223, 561.5f);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("LevelPlay1"), 1);
    EXPECT_EQ(testsupport::JavaHalf::log(),
              "VelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.rectangleBannerHide()\n"
              "VelmoraBridge.bannerAdTop()\nVelmoraBridge.interstitialAd()\n");
    // The activity opens half a second after the tap at 11.5 s.
    playTo(12.1);
    ASSERT_EQ(screenName(), "bath_stand_in");
    playTo(13.1);
    // The layer shrinks towards its lower edge, which leaves the strip at the top free for the
    // banner. That strip is 96 / 1920 = 0.05 of the height, hence a vertical scale of 0.95.
    EXPECT_EQ(screen()->getAnchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(screen()->getScaleY(), 0.95f);
}

TEST_F(LaunchWalkTest, StartModeTwoOpensTheUnlockScreenAloneAndItsCloseEndsTheRun) {
    setStartMode(2);
    setInterstitial("YES");
    launch();
    playTo(8.5);
    ASSERT_EQ(screenName(), "UnLockNewLevelScreen");
    // With no scene beneath it, Close has nothing to return to and ends the run.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(which_selected, 4) << "no puppy was picked";
    playTo(9.0);
    tapAt(711, 738);
    EXPECT_TRUE(director()->hasEnded());
}
