/*
 * Checks the loading screen frame by frame: its bar fills from 0.7 s, is full at 10.7 s and at
 * 11.3 s opens the activity in LEVELNO, unless a tap on the strip chooses another first. Tests
 * enter through startScreen(), with the screen as the first scene, or through tapNextIn(), from
 * the Next button of a finished activity. Both record startFrame, and until() steps to times
 * measured from it. A play is counted at the bar's switch or at the strip's pick, not when loading
 * starts.
 */
#include "engine/analytics.h"
#include "engine/random.h"
#include "shell/loading_screen_complete.h"
#include "tests/support/bar_activity.h"

#include <cmath>

using namespace engine;
using testsupport::JavaHalf;

namespace {

Vec2 stripSpot(int position) { return Vec2{130.f + 250.f * static_cast<float>(position), 120.f}; }

class LoadingScreenTest : public GameTest {
protected:
    // The screen runs as the first scene: its clock starts now.
    void startScreen(int level) {
        LEVELNO = level;
        startFrame = director()->getFrameCount();
        runScene(loading_screen_complete::createScene());
        loading = screen<loading_screen_complete>();
        javaCalls();
        AudioLog::clear();
    }
    // Steps until the screen's own time (from its build) reaches t seconds.
    void until(double t) {
        // Times turn into frames at 60 a second, rounded to the nearest: 0.69 s is frame 41 and
        // 0.7 s frame 42. A time already past steps nothing.
        const auto target = startFrame + static_cast<std::uint64_t>(std::lround(t * 60));
        while (director()->getFrameCount() < target) step();
    }
    int rateRequests() {
        // javaCalls() empties on reading, so the text is gathered in rateLog and the result is the
        // total so far, not the number since the last call. A test that uses this must not read
        // javaCalls() itself in between.
        rateLog += javaCalls();
        int n = 0;
        for (std::size_t at = 0; (at = rateLog.find("HostActivity.Review_Popup()", at)) != std::string::npos; ++at) ++n;
        return n;
    }

    loading_screen_complete* loading = nullptr;
    std::uint64_t startFrame = 0;
    std::string rateLog;
};

TEST_F(LoadingScreenTest, BarFillsOnePercentEveryTenthOfASecondThenOpensTheActivity) {
    // A stored count of 2 lets the checks below tell when the play is added: still 2 while the bar
    // fills, 3 at the switch.
    UserDefault::getInstance()->setIntegerForKey("LevelPlay5", 2);
    startScreen(5);
    struct Row {
        double t;
        bool visible;
        const char* text;
        float percent;
    } rows[] = {
        {0.69, false, "0%", 0},   {0.7, true, "0%", 0},      {0.79, true, "0%", 0},     {0.8, true, "  1%", 1},
        {1.6, true, "  9%", 9},   {1.7, true, " 10%", 10},   {5.9, true, " 52%", 52},   {10.6, true, " 99%", 99},
        {10.7, true, "100%", 100}, {11.29, true, "100%", 100},
    };
    // The percentage is ten times the seconds since 0.7: at 5.9 s it is (5.9 - 0.7) x 10 = 52.
    // Rows such as 0.69, 0.79 and 11.29 land one frame before a change. Counted values are padded
    // to three places, unlike the starting text.
    for (const Row& r : rows) {
        until(r.t);
        SCOPED_TRACE(r.t);
        ASSERT_EQ(screenName(), "loading_screen_complete");
        EXPECT_EQ(loading->percentLabel->isVisible(), r.visible);
        EXPECT_EQ(loading->percentLabel->getString(), r.text);
        EXPECT_EQ(loading->progressBar->getPercentage(), r.percent);
    }
    EXPECT_EQ(storedCount(5), 2);
    until(11.3);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 5);
    EXPECT_EQ(storedCount(5), 3);
    EXPECT_EQ(LevelValue[5], 3);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.rectangleBannerHide()\nVelmoraBridge.showIconAd(0,1024,0,0)\n"
                           "VelmoraBridge.rectangleBannerHide()\nVelmoraBridge.bannerAdTop()\n");
    EXPECT_EQ(activitiesBuilt, 1);
}

TEST_F(LoadingScreenTest, BuildsWithTheBannerAndInterstitialCalls) {
    // startScreen() would discard the calls made during the build, so this test sets up by hand;
    // startFrame stays 0, and until() then counts from the director's frame 0.
    javaCalls();
    LEVELNO = 2;
    runScene(loading_screen_complete::createScene());
    loading = screen<loading_screen_complete>();
    EXPECT_EQ(javaCalls(), "VelmoraBridge.showRectangleBanner(1)\nVelmoraBridge.showIconAd(0,1024,0,0)\n"
                           "VelmoraBridge.hideBanner()\nVelmoraBridge.interstitialAd()\n"
                           "VelmoraBridge.isIconLoaded()\nVelmoraBridge.showIconAd(0,1024,0,0)\n");
    EXPECT_EQ(Analytics::screens().back(), (AnalyticsCall{"screen", "LoadingScreen", "LoadingScreen"}));
    EXPECT_EQ(loading->iconAdFrame->getPosition(), (Vec2{69110000, 72}));
    EXPECT_EQ(loading->barBack->getPosition(), (Vec2{-500, 350}));
    const ProgressTimer* bar = loading->progressBar;
    EXPECT_EQ(bar->getParent(), loading->barBack);
    EXPECT_EQ(bar->getType(), ProgressTimer::Type::Bar);
    // Midpoint x 0 with change rate (1, 0) makes the bar grow from its left edge along x only, at
    // full height.
    EXPECT_EQ(bar->getMidpoint(), (Vec2{0, 1}));
    EXPECT_EQ(bar->getBarChangeRate(), (Vec2{1, 0}));
    EXPECT_EQ(bar->getAnchorPoint(), (Vec2{0, 1}));
    EXPECT_EQ(bar->getPosition(), (Vec2{0, 70}));
    EXPECT_EQ(bar->getSprite()->getPictureName(), "frontlosvuz.png");
    const Label* label = loading->percentLabel;
    EXPECT_EQ(label->getFontName(), "arial.ttf");
    EXPECT_EQ(label->getFontSize(), 40.f);
    EXPECT_EQ(label->getPosition(), (Vec2{384, 415}));
    EXPECT_EQ(label->getTextColor(), (Color4B{248, 32, 52, 255}));
    EXPECT_TRUE(label->isBold());
    EXPECT_TRUE(label->isItalics());
    EXPECT_TRUE(label->hasShadow());
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(label->getOutlineWidth(), 5);
    EXPECT_EQ(label->getOutlineColor(), (Color4B{255, 255, 255, 255}));
    EXPECT_FALSE(label->isVisible());
    // The bar waits off the left side until about half a second, then has slid into place by 0.7
    // s, when the percentage appears.
    until(0.49);
    EXPECT_EQ(loading->barBack->getPosition(), (Vec2{-500, 350}));
    until(0.7);
    EXPECT_EQ(loading->barBack->getPosition(), (Vec2{384, 350}));
}

class RateRequestTest : public LoadingScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RateRequestTest, AskedOnceOnTheStepThatFindsMoreThanHalfOnlyWhenAllowed) {
    RateUsManage = GetParam();
    startScreen(2);
    // The bar shows 51% at 5.8 s, but the request waits for the next step, at 5.9 s, which finds
    // the value already above 50.
    until(5.8);
    EXPECT_EQ(rateRequests(), 0);
    until(5.9);
    EXPECT_EQ(rateRequests(), GetParam() ? 1 : 0);
    EXPECT_EQ(loading->rateRequested, GetParam());
    // Just short of the switch at 11.3 s the total is unchanged, so later steps above half do not
    // ask again.
    until(11.2);
    EXPECT_EQ(rateRequests(), GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Allowed, RateRequestTest, ::testing::Bool());

class FromNextTest : public LoadingScreenTest {
protected:
    // Activity `level` ends, its Next comes in and is tapped; returns when the screen runs.
    void tapNextIn(int level) {
        ASSERT_TRUE(Random::script(1, 4, {1, 1, 1}));  // keep the attention loop off Next
        LEVELNO = level;
        runScene(BarActivity::createScene(level));
        step();
        activity()->reveal();
        advance(1.1);
        // Emptied before Next is tapped and not again below, so a caller can still read the calls
        // made while the loading screen was built.
        javaCalls();
        tap(452, 972);
        for (int i = 0; i < 60 && screenName() != "loading_screen_complete"; ++i) step();
        ASSERT_EQ(screenName(), "loading_screen_complete");
        loading = screen<loading_screen_complete>();
        // The loop stops on the step that brings up the loading screen, so until() measures from
        // that frame.
        startFrame = director()->getFrameCount();
        AudioLog::clear();
    }
};

TEST_F(FromNextTest, WalkFromTheBathToTheKitchen) {
    UserDefault::getInstance()->setIntegerForKey("LevelPlay1", 1);
    tapNextIn(1);
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_TRUE(inOrder(javaCalls(), {"VelmoraBridge.showRectangleBanner(1)", "VelmoraBridge.showIconAd(0,1024,0,0)",
                                      "VelmoraBridge.hideBanner()", "VelmoraBridge.interstitialAd()"}));
    EXPECT_EQ(Analytics::screens().back().screenName, "LoadingScreen");
    for (int k = 0; k < 10; ++k) {
        // Activity 1 has the only stored play and goes last: positions 0 to 8 hold 2 to 10.
        // Activity 2 still wears its new badge, since its play is not counted until the bar's
        // switch.
        const int n = k < 9 ? k + 2 : 1;
        EXPECT_EQ(loading->levelButtons[n - 1]->getPositionX(), stripSpot(k).x) << "activity " << n;
        EXPECT_EQ(loading->newTags[n - 1]->isVisible(), n != 1) << "activity " << n;
    }
    until(11.29);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    until(11.3);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 2);
    EXPECT_EQ(storedCount(2), 1);
    EXPECT_TRUE(inOrder(javaCalls(), {"VelmoraBridge.rectangleBannerHide()", "VelmoraBridge.showIconAd(0,1024,0,0)",
                                      "VelmoraBridge.rectangleBannerHide()", "VelmoraBridge.bannerAdTop()"}));
}

TEST_F(FromNextTest, NextFromTheLastActivityLeadsToTheFirst) {
    tapNextIn(10);
    EXPECT_EQ(LEVELNO, 1);
    until(11.3);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 1);
    EXPECT_EQ(storedCount(1), 1);
}

TEST_F(FromNextTest, ColouringBookOpensWithoutTheTopBanner) {
    tapNextIn(3);
    javaCalls();
    until(11.3);
    EXPECT_EQ(activity()->number, 4);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.rectangleBannerHide()\nVelmoraBridge.showIconAd(0,1024,0,0)\n"
                           "VelmoraBridge.rectangleBannerHide()\n");
}

TEST_F(FromNextTest, StripPickAtThirtyPercentWins) {
    UserDefault::getInstance()->setIntegerForKey("LevelPlay1", 1);
    tapNextIn(1);
    // The tap takes two frames, press and release, so starting two frames early puts the release
    // on 3.7 s, where the bar shows (3.7 - 0.7) x 10 = 30%.
    until(3.7 - 2.0 / 60);
    javaCalls();
    tap(stripSpot(1).x, stripSpot(1).y);  // activity 3, released at 3.7 s
    EXPECT_EQ(LEVELNO, 3);
    EXPECT_EQ(storedCount(3), 1);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.rectangleBannerHide()\nVelmoraBridge.showIconAd(0,1024,0,0)\n"
                           "VelmoraBridge.rectangleBannerHide()\nVelmoraBridge.bannerAdTop()\n"
                           "VelmoraBridge.interstitialAd()\n");
    EXPECT_TRUE(played().empty());
    // The half second counts the frame of the release.
    until(4.2 - 2.0 / 60);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    until(4.2);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 3);
    EXPECT_EQ(storedCount(2), 0);
    EXPECT_EQ(activitiesBuilt, 1);
}

// A pick close to the bar's own end: the tapped activity opens, once, and only it is counted.
class LatePickTest : public LoadingScreenTest, public ::testing::WithParamInterface<double> {};

TEST_P(LatePickTest, TheTappedActivityOpensOnce) {
    // With no plays stored the strip runs in number order, so position 2 is activity 3.
    startScreen(2);
    const double releaseAt = GetParam();
    until(releaseAt - 2.0 / 60);
    touchDown(stripSpot(2).x, stripSpot(2).y);  // activity 3
    touchUp(stripSpot(2).x, stripSpot(2).y);
    EXPECT_EQ(LEVELNO, 3);
    // One second covers the pick's half-second delay and, for the late releases, the bar's own end
    // at 11.3 s, so a second switch would show up in activitiesBuilt.
    until(releaseAt + 1.0);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 3);
    EXPECT_EQ(activitiesBuilt, 1);
    EXPECT_EQ(storedCount(3), 1);
    EXPECT_EQ(storedCount(2), 0);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// 10.9 s: after the bar is full; 11.3 s: in the very frame of the bar's own switch.
INSTANTIATE_TEST_SUITE_P(Releases, LatePickTest, ::testing::Values(3.0, 10.8, 10.9, 11.3 - 1.0 / 60, 11.3));

TEST_F(LoadingScreenTest, StripDraggedWhileTheBarEndsGivesOneSwitch) {
    startScreen(2);
    until(11.1);
    drag(stripSpot(1), stripSpot(1) + Vec2{-400, 0}, 20);
    tap(stripSpot(2).x, stripSpot(2).y);  // after the switch: reaches the new activity, not the strip
    advance(1.0);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 2);
    EXPECT_EQ(activitiesBuilt, 1);
    EXPECT_EQ(LEVELNO, 2);
}

class NoActivityTest : public LoadingScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoActivityTest, NoCountAndNoSwitch) {
    startScreen(GetParam());
    until(12.0);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    // The default of -7 tells a key that was never written from one stored as 0.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("LevelPlay" + std::to_string(GetParam()), -7), -7);
    EXPECT_EQ(LevelValue[0], 0);
    EXPECT_EQ(activitiesBuilt, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoActivityTest, ::testing::Values(0, 11, -1));

TEST_F(LoadingScreenTest, MoreGamesAndYoutubeActOnEveryTouchBothWhereTheyOverlap) {
    startScreen(2);
    // The point (99, 508) lies on both buttons, and neither keeps the touch from the other. Only
    // one sound is played for the two.
    touchDown(99, 508);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.moreApps()\nHostActivity.showVideoSponsorAdsMethod()\n");
    EXPECT_EQ(played(), std::vector<std::string>{"button_tap.mp3"});
    const auto& log = AudioLog::entries();
    ASSERT_GE(log.size(), 2u);
    // Effects already running are stopped before the tap sound starts; the other order would cut
    // the new sound off.
    EXPECT_EQ(log[0].player, AudioPlayer::Effects);
    EXPECT_EQ(log[0].operation, "stopAll");
    EXPECT_EQ(log[1].player, AudioPlayer::Effects);
    EXPECT_EQ(log[1].file, "button_tap.mp3");
    touchUp(99, 508);
    EXPECT_GT(loading->moreGamesButton->getNumberOfRunningActions(), 0u);
    tap(93, 600);  // during the press animation
    EXPECT_EQ(javaCalls(), "VelmoraBridge.moreApps()\n");
}

TEST_F(LoadingScreenTest, IconAdShownWhenTheSdkHasOne) {
    JavaHalf::setText("com/sdk/velmora/VelmoraBridge", "setIconAnswer", "YES");
    javaCalls();
    LEVELNO = 2;
    runScene(loading_screen_complete::createScene());
    loading = screen<loading_screen_complete>();
    // The ad's box is centred 10 units above the frame, at the memo (659, 517).
    EXPECT_TRUE(inOrder(javaCalls(), {"VelmoraBridge.isIconLoaded()", "VelmoraBridge.showIconAd(609,457,100,100)"}));
    // The corner in the call comes from the ad's centre: 659 - 50 = 609 across and 1024 - 517 - 50
    // = 457 down from the top. StoreiconadX and StoreiconadY hold that centre, not the frame's
    // position.
    EXPECT_EQ(loading->iconAdFrame->getPosition(), (Vec2{659, 507}));
    EXPECT_EQ(StoreiconadX, 659.f);
    EXPECT_EQ(StoreiconadY, 517.f);
}

TEST_F(LoadingScreenTest, AttentionLoopEveryEightTenths) {
    // The scripted draws choose More Games first and Youtube second, which makes both checks
    // predictable.
    ASSERT_TRUE(Random::script(1, 2, {1, 2}));
    startScreen(2);
    until(1.0);
    step();
    EXPECT_GT(loading->moreGamesButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(loading->youtubeButton->getNumberOfRunningActions(), 0u);
    until(1.85);
    EXPECT_GT(loading->youtubeButton->getNumberOfRunningActions(), 0u);
}

}  // namespace

TEST_F(LoadingScreenTest, AStripPickThatOpensNothingLeavesTheStripWorking) {
    setActivityFactoryForTests(2, [] { return static_cast<Scene*>(nullptr); });
    startScreen(3);
    // Early enough that both picks and their one-second waits end near 5 s, well before the bar
    // could open an activity itself.
    until(3.0);
    tap(stripSpot(1).x, stripSpot(1).y);  // activity 2, which opens nothing
    EXPECT_EQ(LEVELNO, 2);
    advance(1.0);
    ASSERT_EQ(screenName(), "loading_screen_complete");
    // A switch that opened nothing clears the choice, and the strip then takes a second pick.
    EXPECT_FALSE(loading->levelChosen);
    tap(stripSpot(0).x, stripSpot(0).y);  // activity 1
    EXPECT_EQ(LEVELNO, 1);
    advance(1.0);
    ASSERT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(activity()->number, 1);
}
