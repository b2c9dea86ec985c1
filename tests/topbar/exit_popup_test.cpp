/*
 * Drives the pop-up that the Level button opens over a running activity, and checks the scene
 * stack, the audio states, the calls to the Java half and the stored play counts. openPopUp()
 * brings up the common starting state and then empties the logs, so tests compare only what
 * follows. Yes, No and More act on the press; a strip icon acts on the release, and its activity
 * opens half a second later. Several tests probe what that half second allows.
 */
#include "engine/random.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "tests/support/bar_activity.h"

using namespace engine;
using testsupport::JavaHalf;

namespace {

const Vec2 kYes{231.147f, 304.123f};
const Vec2 kNo{396.147f, 304.123f};
const Vec2 kMore{561.147f, 304.123f};
const Vec2 kYoutube{631.147f, 520.f};
// Window point of a strip slot: slots are 250 apart from x 130, so position 2 is (630, 120). A
// position is not an activity number, since the order depends on play counts.
Vec2 stripSpot(int position) { return Vec2{130.f + 250.f * static_cast<float>(position), 120.f}; }

class ExitPopUpTest : public GameTest {
protected:
    // Activity 1 runs with its music, as opened from the activity list; its Level button is tapped.
    void openPopUp() {
        LEVELNO = 1;
        // One stored play puts activity 1 last, so the strip reads 2, 3, ... 10, 1 and
        // stripSpot(0) is activity 2 after this helper.
        UserDefault::getInstance()->setIntegerForKey("LevelPlay1", 1);
        soundbg = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
        runScene(BarActivity::createScene(1));
        step();
        tap(52, 972);
        advance(0.7);
        ASSERT_EQ(screenName(), "Exit_PopUp_Ad_View");
        popUp = screen<Exit_PopUp_Ad_View>();
        AudioLog::clear();
        // Reading javaCalls() also empties it, so later exact comparisons begin with the pop-up
        // already open.
        javaCalls();
    }
    float iconX(int activity) const { return popUp->levelButtons[activity - 1]->getPositionX(); }

    Exit_PopUp_Ad_View* popUp = nullptr;
};

TEST_F(ExitPopUpTest, OpensOverTheActivityWithTheMusicPausedAndTheRectangleBanner) {
    LEVELNO = 1;
    soundbg = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    // A second looping sound shows that opening the pop-up pauses only the music.
    const int effect = AudioEngine::play2d("tool_complete.mp3", true);
    runScene(BarActivity::createScene(1));
    step();
    javaCalls();
    tap(52, 972);
    advance(0.7);
    ASSERT_EQ(screenName(), "Exit_PopUp_Ad_View");
    // The pop-up is pushed on top, so the activity stays beneath it and No can return to it.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(AudioEngine::getState(soundbg), AudioState::Paused);
    EXPECT_EQ(AudioEngine::getState(effect), AudioState::Playing);
    EXPECT_TRUE(inOrder(javaCalls(), {"VelmoraBridge.showIconAd(0,1024,0,0)", "VelmoraBridge.hideBanner()",
                                      "VelmoraBridge.showRectangleBanner(1)", "VelmoraBridge.isIconLoaded()",
                                      "VelmoraBridge.showIconAd(0,1024,0,0)"}));
    auto* p = screen<Exit_PopUp_Ad_View>();
    EXPECT_EQ(p->iconAdFrame->getPosition(), (Vec2{10000, 10000}));
}

// Sorts by stored count and breaks ties by activity number: with 1 and 2 both played once, 3 to 10
// come first and then 1, 2.
TEST_F(ExitPopUpTest, StripListsTheLeastPlayedFirst) {
    struct Case {
        std::vector<std::pair<int, int>> counts;  // activity, stored count
        std::vector<int> order;                   // activity at strip positions 0..9
    } cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{{1, 1}}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
        {{{1, 1}, {2, 1}}, {3, 4, 5, 6, 7, 8, 9, 10, 1, 2}},
    };
    for (const Case& c : cases) {
        // Only activity 1 needs a reset between cases, because activity 2 gets its count in the
        // last case alone.
        UserDefault::getInstance()->setIntegerForKey("LevelPlay1", 0);
        for (const auto& [n, count] : c.counts) UserDefault::getInstance()->setIntegerForKey("LevelPlay" + std::to_string(n), count);
        // The scene is built but not run; the retain keeps it alive while its layer is inspected,
        // and the release below balances it.
        Scene* s = Exit_PopUp_Ad_View::scene();
        s->retain();
        auto* p = static_cast<Exit_PopUp_Ad_View*>(s->getChildren().front());
        for (int k = 0; k < 10; ++k) {
            const int n = c.order[static_cast<std::size_t>(k)];
            EXPECT_EQ(p->levelButtons[n - 1]->getPositionX(), 130.f + 250.f * static_cast<float>(k)) << "activity " << n;
            EXPECT_EQ(p->levelButtons[n - 1]->getTag(), n);
            EXPECT_EQ(p->levelButtons[n - 1]->getScale(), 0.8f);
            EXPECT_EQ(p->newTags[n - 1]->isVisible(), LevelValue[n] == 0) << "activity " << n;
        }
        s->release();
    }
}

TEST_F(ExitPopUpTest, NoActsOnTouchDownAndReturnsToTheActivityWithItsMusic) {
    openPopUp();
    touchDown(kNo.x, kNo.y);
    EXPECT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(AudioEngine::getState(soundbg), AudioState::Playing);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.showIconAd(0,1024,0,0)\nVelmoraBridge.rectangleBannerHide()\n"
                           "VelmoraBridge.bannerAdTop()\n");
    // Neither the press on No nor this release adds to the activity's touchesSeen.
    touchUp(kNo.x, kNo.y);
    tap(600, 600);
    EXPECT_EQ(activity()->touchesSeen, 2);  // the Level tap and this one
    EXPECT_EQ(LEVELNO, 1);
}

TEST_F(ExitPopUpTest, YesStopsAllAudioAndLeavesOnlyThePuppyPicker) {
    openPopUp();
    touchDown(kYes.x, kYes.y);
    EXPECT_EQ(screenName(), "CharacterSelection_Screen");
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_TRUE(audioCalled("stopAll"));
    EXPECT_TRUE(inOrder(javaCalls(), {"VelmoraBridge.hideBanner()", "VelmoraBridge.rectangleBannerHide()",
                                      "VelmoraBridge.interstitialAd()"}));
}

TEST_F(ExitPopUpTest, StripPickOpensTheActivityHalfASecondAfterTheRelease) {
    openPopUp();
    touchDown(stripSpot(0).x, stripSpot(0).y);
    // The press picks nothing; the release sets LEVELNO and stores the count at once, and only the
    // scene change waits.
    EXPECT_EQ(LEVELNO, 1);
    touchUp(stripSpot(0).x, stripSpot(0).y);
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(storedCount(2), 1);
    EXPECT_EQ(LevelValue[2], 1);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.showIconAd(0,1024,0,0)\nVelmoraBridge.rectangleBannerHide()\n"
                           "VelmoraBridge.bannerAdTop()\nVelmoraBridge.interstitialAd()\n");
    EXPECT_TRUE(played().empty());
    advance(0.4);
    EXPECT_EQ(screenName(), "Exit_PopUp_Ad_View");
    advance(0.1);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 2);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // The music the pop-up paused stays paused in the new activity.
    EXPECT_EQ(AudioEngine::getState(soundbg), AudioState::Paused);
    // activitiesBuilt leaves out the activity that openPopUp() creates directly, so the 1 is the
    // strip's own.
    EXPECT_EQ(activitiesBuilt, 1);
}

TEST_F(ExitPopUpTest, ColouringBookFromTheStripGetsNoBannerNorInterstitial) {
    openPopUp();
    tap(stripSpot(2).x, stripSpot(2).y);  // 2, 3, 4, ...
    EXPECT_EQ(LEVELNO, 4);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.showIconAd(0,1024,0,0)\nVelmoraBridge.rectangleBannerHide()\n");
    advance(0.5);
    EXPECT_EQ(activity()->number, 4);
}

TEST_F(ExitPopUpTest, AfterAStripPickYesNoAndTheStripAreDeadButMoreStillWorks) {
    openPopUp();
    tap(stripSpot(0).x, stripSpot(0).y);
    // Drops the pick's own calls. The touches below fall inside the half second before its scene
    // change, and More is the one that still reaches the Java half.
    javaCalls();
    touchDown(kYes.x, kYes.y);
    touchUp(kYes.x, kYes.y);
    touchDown(kNo.x, kNo.y);
    touchUp(kNo.x, kNo.y);
    tap(stripSpot(1).x, stripSpot(1).y);
    touchDown(kMore.x, kMore.y);
    touchUp(kMore.x, kMore.y);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.moreApps()\n");
    EXPECT_FALSE(audioCalled("stopAll"));
    EXPECT_FALSE(audioCalled("resumeAll"));
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(storedCount(3), 0);
    advance(0.5);
    EXPECT_EQ(activity()->number, 2);
    EXPECT_EQ(activitiesBuilt, 1);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// Yes or No touched in the frame a strip icon is released: the first touch of the frame wins,
// and the strip counts nothing for a switch that could never come.
class ExitPopUpRaceTest : public ExitPopUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExitPopUpRaceTest, YesOrNoAndAStripReleaseInOneFramePickNothing) {
    const bool yes = GetParam();
    const Vec2 button = yes ? kYes : kNo;
    openPopUp();
    // Finger 1 presses the strip in an earlier frame. The button press by finger 0 and the strip
    // release are then handed to the view with no step between them, so one frame handles both, in
    // that order.
    view()->touchBegan(1, stripSpot(0));
    step();
    view()->touchBegan(0, button);
    view()->touchEnded(1, stripSpot(0));
    step();
    // Longer than the half-second delay, so a switch left pending would have shown itself.
    advance(1.0);
    EXPECT_EQ(screenName(), yes ? "CharacterSelection_Screen" : "BarActivity");
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(storedCount(2), 0);
    EXPECT_EQ(activitiesBuilt, 0);
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ExitPopUpRaceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "yes" : "no"; });

TEST_F(ExitPopUpTest, DraggingTheStripPicksNothing) {
    openPopUp();
    drag(stripSpot(2), stripSpot(2) + Vec2{-300, 0});
    EXPECT_EQ(LEVELNO, 1);
    // The strip's container has moved left of 0: the gesture scrolled it, and the release that
    // ended it was not taken as a pick.
    EXPECT_LT(popUp->levelStrip->getInnerContainerPosition().x, 0.f);
    advance(1.0);
    EXPECT_EQ(screenName(), "Exit_PopUp_Ad_View");
}

TEST_F(ExitPopUpTest, MoreYoutubeAndTheBackground) {
    openPopUp();
    touchDown(kMore.x, kMore.y);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.moreApps()\n");
    EXPECT_TRUE(played().empty());
    touchUp(kMore.x, kMore.y);
    touchDown(kYoutube.x, kYoutube.y);
    EXPECT_EQ(javaCalls(), "HostActivity.showVideoSponsorAdsMethod()\n");
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    touchUp(kYoutube.x, kYoutube.y);
    tap(700, 900);
    tap(384, 393);  // the panel itself
    EXPECT_EQ(javaCalls(), "");
    EXPECT_EQ(screenName(), "Exit_PopUp_Ad_View");
}

TEST_F(ExitPopUpTest, IconAdShownWhenTheSdkHasOne) {
    // Set before the pop-up opens, because it asks for the icon ad as it opens.
    JavaHalf::setText("com/sdk/velmora/VelmoraBridge", "setIconAnswer", "YES");
    LEVELNO = 1;
    runScene(BarActivity::createScene(1));
    step();
    tap(52, 972);
    javaCalls();
    advance(0.7);
    // The ad's 100 x 100 box is centred 10 units above the frame: (95, 560) in device pixels, top-left origin.
    EXPECT_TRUE(inOrder(javaCalls(), {"VelmoraBridge.isIconLoaded()", "VelmoraBridge.showIconAd(45,414,100,100)"}));
    ASSERT_EQ(screenName(), "Exit_PopUp_Ad_View");
    popUp = screen<Exit_PopUp_Ad_View>();
    // The frame is 10 below the ad's centre of (95, 560). The corner in the call follows from that
    // centre: 95 - 50 = 45 across and 1024 - 560 - 50 = 414 down from the top.
    EXPECT_EQ(popUp->iconAdFrame->getPosition(), (Vec2{95, 550}));
    EXPECT_EQ(popUp->iconAdFrame->getLocalZOrder(), 1);
}

TEST_F(ExitPopUpTest, AttentionLoopEveryThreeSeconds) {
    // Fixes the draws from the range 1 to 2: the first, 1, animates the Youtube button and the
    // second, 2, the icon frame.
    ASSERT_TRUE(Random::script(1, 2, {1, 2}));
    openPopUp();
    advance(1.0);  // the pop-up was built about 0.1 s before openPopUp returned
    EXPECT_GT(popUp->youtubeButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(popUp->iconAdFrame->getNumberOfRunningActions(), 0u);
    advance(3.0);
    EXPECT_GT(popUp->iconAdFrame->getNumberOfRunningActions(), 0u);
}

}  // namespace

TEST_F(ExitPopUpTest, AStripPickThatOpensNothingLeavesThePopUpWorking) {
    // Activity 2 now yields no scene, so the pick is accepted and LEVELNO moves to 2, but the
    // delayed switch has nothing to run. The pop-up must then clear levelChosen, or No would stay
    // dead as it does after a normal pick.
    setActivityFactoryForTests(2, [] { return static_cast<Scene*>(nullptr); });
    openPopUp();
    tap(stripSpot(0).x, stripSpot(0).y);  // activity 2, the least played, which opens nothing
    EXPECT_EQ(LEVELNO, 2);
    advance(1.0);
    ASSERT_EQ(screenName(), "Exit_PopUp_Ad_View");
    EXPECT_FALSE(popUp->levelChosen);
    touchDown(kNo.x, kNo.y);
    touchUp(kNo.x, kNo.y);
    step();
    EXPECT_EQ(screenName(), "BarActivity") << "No answers again";
}
