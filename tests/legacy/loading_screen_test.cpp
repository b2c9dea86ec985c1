// The older loading screen: its timeline frame by frame, the label's text, Play (also while it
// slides and under two fingers at once) and more games.
#include "tests/legacy/legacy_fixture.h"
#include "tests/support/java_half.h"

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "legacy/loading_screen.h"
#include "shell/PercentText.h"

using namespace engine;

namespace {

class LegacyLoadingTest : public LegacyTest {
protected:
    loading_screen* open() {
        runScene(loading_screen::createScene());
        return screen<loading_screen>();
    }
    // Plays until `seconds` after the build.
    void at(double seconds) { advance(seconds - director()->getTotalTime()); }
};

}  // namespace

TEST_F(LegacyLoadingTest, TheTimelineFromTheTitleFlipToPlay) {
    loading_screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Analytics::screens().back(), (AnalyticsCall{"screen", "LoadingScreen", "LoadingScreen"}));
    // What the screen must show t seconds after the build. The rows must stay in rising time,
    // because at() can only play forward.
    struct Moment {
        double t;
        float titleScaleX;
        bool labelShown;
        const char* label;
        float percent;
    };
    // The bar gains 2 each tenth of a second from 2.7 s: 3.6 s is nine ticks later, so 2 + 9 * 2 =
    // 20, and 7.6 s is the 50th tick with 100. The tick after that, at 7.7 s, hides the label but
    // leaves its text and the bar as they were. The title's scale of 0 at 2.0 s is the flip seen
    // edge-on.
    const Moment moments[] = {
        {1.0, 1, false, "0%", 0},   {1.5, 1, false, "0%", 0},   {2.0, 0, false, "0%", 0},
        {2.5, 1, true, "0%", 0},    {2.69, 1, true, "0%", 0},   {2.7, 1, true, "  2%", 2},
        {3.6, 1, true, " 20%", 20}, {7.6, 1, true, "100%", 100}, {7.7, 1, false, "100%", 100},
    };
    for (const Moment& m : moments) {
        at(m.t);
        EXPECT_NEAR(s->title->getScaleX(), m.titleScaleX, 1e-3) << "at " << m.t << " s";
        EXPECT_EQ(s->percentLabel->isVisible(), m.labelShown) << "at " << m.t << " s";
        EXPECT_EQ(s->percentLabel->getString(), m.label) << "at " << m.t << " s";
        EXPECT_FLOAT_EQ(s->progressBar->getPercentage(), m.percent) << "at " << m.t << " s";
        // Comparing doubles exactly is fine here, since the value is the literal 2.0 copied from
        // the table and not a computed time.
        if (m.t == 2.0) {
            EXPECT_EQ(s->barBack->getPosition(), (Vec2{384, 424})) << "the bar in place at 2 s";
        }
    }
    EXPECT_FALSE(s->loadingAnimation->isVisible()) << "hidden on the 51st tick";
    at(8.8);
    EXPECT_EQ(s->playButton->getPosition(), (Vec2{384, 275}));
    EXPECT_EQ(s->animationStarted, 1);
}

TEST(LegacyPercentText, TheNumberRightAlignedInThreeThenThePercentSign) {
    // The number is padded to three places, so the text is four characters long for each value
    // from 0 to 100 and does not shift as the digits grow.
    const std::pair<float, const char*> cases[] = {{2, "  2%"}, {10, " 10%"}, {100, "100%"}, {0, "  0%"}};
    for (auto [percent, text] : cases) EXPECT_EQ(percentText(percent), text) << percent;
}

TEST_F(LegacyLoadingTest, PlayWhileItSlidesShowsTheOverlayAndOpensTheMenu) {
    loading_screen* s = open();
    // Falls between the end of the loading at 7.7 s and 8.8 s, when Play is known to rest at (384,
    // 275).
    at(8.0);
    // Guards the premise: if the timeline changed and Play already stood still, the test would no
    // longer cover a tap on a moving button.
    ASSERT_TRUE(s->playButton->isMoving());
    AudioLog::clear();
    tapAt(s->playButton->getPosition());
    EXPECT_EQ(testsupport::JavaHalf::calls("VelmoraBridge.ShowAlertAD()"), 1);
    EXPECT_EQ(effectPlays("tapbutton.mp3"), 1);
    step(2);
    EXPECT_EQ(screenName(), "Main_Screen");
}

// No busy test: two fingers in one frame ask two replaces, of which the engine makes the last.
TEST_F(LegacyLoadingTest, TwoFingersOnPlayInOneFrameLeaveOneMenu) {
    loading_screen* s = open();
    at(9);
    const Vec2 p = s->playButton->getPosition();
    view()->touchBegan(0, p);
    view()->touchBegan(1, p);
    step(2);
    // Both fingers are accepted, so the overlay is asked for twice, yet just one menu is left on
    // the stack.
    EXPECT_EQ(testsupport::JavaHalf::calls("VelmoraBridge.ShowAlertAD()"), 2);
    EXPECT_EQ(screenName(), "Main_Screen");
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(LegacyLoadingTest, EveryTapOnMoreGamesAsksAgainAndRestartsThePress) {
    loading_screen* s = open();
    at(3);
    AudioLog::clear();
    // The logs are not cleared between rounds, so each total must equal the number of taps so far.
    // Three frames are too few for the press to end, as the scale below 1 shows afterwards, so
    // taps 2 and 3 land during a running press.
    for (int n = 1; n <= 3; ++n) {
        tapAt(s->moreGamesButton->getPosition());
        step(3);
        EXPECT_EQ(testsupport::JavaHalf::calls("VelmoraBridge.moreApps()"), n);
        EXPECT_EQ(effectPlays("tapbutton.mp3"), n);
        EXPECT_EQ(effectStopAlls(), n);
    }
    EXPECT_EQ(screenName(), "loading_screen");
    EXPECT_LT(s->moreGamesButton->getScale(), 1.f) << "the press runs";
}

TEST_F(LegacyLoadingTest, TapsElsewhereAndBeforePlayArrivesDoNothing) {
    loading_screen* s = open();
    // Three moments before Play arrives: during the title, just before the first tick, and halfway
    // through the loading.
    for (double t : {0.5, 2.6, 5.0}) {
        at(t);
        // This is where Play will come to rest, so the tap checks that the empty spot does not
        // answer early.
        tapAt({384, 275});
        tapAt({100, 900});
    }
    EXPECT_EQ(testsupport::JavaHalf::calls("VelmoraBridge.ShowAlertAD()"), 0);
    EXPECT_EQ(screenName(), "loading_screen");
    EXPECT_NE(s, nullptr);
}
