// The legacy activity grid: each of its ten frames opens its activity through the live
// switch's factories, after the three advertising calls, and nothing else.
#include "tests/legacy/legacy_fixture.h"
#include "tests/support/java_half.h"

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/activity_names.h"

#include <string>

using namespace engine;

TEST_F(LegacyTest, EachFrameOpensItsActivityAfterTheAdvertisingCalls) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        Level_Screen* grid = openGrid();
        ASSERT_NE(grid, nullptr);
        // A frame runs before the logs are cleared, so that what the grid does on opening is not
        // mistaken for the work of the tap.
        step();
        clearLogs();
        const int soundsBefore = static_cast<int>(AudioEngine::sounds().size());
        // The frames are indexed by activity number, 1 to 10.
        tapAt(centreOf(grid->activityFrames[static_cast<std::size_t>(n)]));
        EXPECT_EQ(LEVELNO, n);
        EXPECT_EQ(effectPlays("button_touch.mp3"), 1);
        const std::string log = javaLog();
        const auto interstitial = log.find("VelmoraBridge.interstitialAd()");
        const auto banner = log.find("VelmoraBridge.bannerAdTop()");
        EXPECT_NE(interstitial, std::string::npos) << log;
        EXPECT_NE(banner, std::string::npos) << log;
        // Calls are logged in order, so a smaller offset in the text means an earlier call: the
        // interstitial must come before the banner.
        EXPECT_LT(interstitial, banner) << log;
        EXPECT_NE(log.find("showIconAd(0,"), std::string::npos) << "the icon advertisement hidden: " << log;
        EXPECT_EQ(StoreiconadX, -2000);
        // The tap may add a sound of its own, so the count may grow; a drop would mean that
        // running sounds were cut off.
        EXPECT_GE(static_cast<int>(AudioEngine::sounds().size()), soundsBefore) << "no sound stopped";
        step();
        EXPECT_EQ(screenName(), activityScreenClass(n));
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(("LevelPlay" + std::to_string(n)).c_str()), 0)
            << "the grid counts no play";
        // One scene on the stack shows that the activity replaced the grid and was not pushed over
        // it.
        EXPECT_EQ(director()->getSceneCount(), 1u);
    }
}

TEST_F(LegacyTest, AFactoryThatYieldsNothingLeavesTheGridRunning) {
    // The cast gives the lambda a Scene* return type, which a bare nullptr would not.
    setActivityFactoryForTests(4, [] { return static_cast<Scene*>(nullptr); });
    Level_Screen* grid = openGrid();
    tapAt(centreOf(grid->activityFrames[4]));
    // The chosen number is recorded even though no activity opens, so LEVELNO alone does not tell
    // that a switch took place.
    EXPECT_EQ(LEVELNO, 4);
    EXPECT_NE(javaLog().find("VelmoraBridge.interstitialAd()"), std::string::npos) << "the calls come first";
    step(3);
    EXPECT_EQ(screenName(), "Level_Screen");
}

TEST_F(LegacyTest, TwoFramesTappedInOneFrameOpenTheLastAsked) {
    Level_Screen* grid = openGrid();
    step();
    const Vec2 a = centreOf(grid->activityFrames[2]);
    const Vec2 b = centreOf(grid->activityFrames[7]);
    view()->touchBegan(0, a);
    // Both touches begin before the next step, so two activities are asked for in one frame. Frame
    // 7 is asked last and wins, and the scene count must still be 1.
    view()->touchBegan(1, b);
    step();
    view()->touchEnded(0, a);
    view()->touchEnded(1, b);
    step(2);
    EXPECT_EQ(LEVELNO, 7);
    EXPECT_EQ(screenName(), activityScreenClass(7));
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(LegacyTest, TheGridsButtons) {
    Level_Screen* grid = openGrid();
    step(40);  // the video button has grown from scale 0
    clearLogs();
    tapAt(centreOf(grid->youtubeButton));
    EXPECT_NE(javaLog().find("showVideoSponsorAdsMethod"), std::string::npos) << javaLog();
    EXPECT_EQ(javaLog().find("moreApps"), std::string::npos);

    clearLogs();
    tapAt(centreOf(grid->moreGamesButton));
    tapAt(centreOf(grid->moreGamesButton));
    EXPECT_EQ(testsupport::JavaHalf::calls("VelmoraBridge.moreApps()"), 2) << "more games acts during its own squash";

    tapAt(centreOf(grid->homeButton));
    tapAt(centreOf(grid->homeButton));
    // The log was last cleared before the more-games taps, so 2 + 1 = 3. A fourth play would mean
    // that home had accepted its second tap while still busy with the first.
    EXPECT_EQ(effectPlays("button_touch.mp3"), 3) << "two more-games taps and one home tap: home answers only when idle";
    advance(0.5);
    EXPECT_EQ(screenName(), "Main_Screen");
}
