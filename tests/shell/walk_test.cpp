/*
 * Plays one route of taps from the menu through the character picker and the level list to the
 * first activity, checking sounds, host calls and the stored level on the way, then checks that
 * the tour script loads without an error. The walk is one chain: each tap needs the screen that
 * the step before it left. The Java log is cleared before each tap, while sound counts add up over
 * the whole walk.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "runner/script.h"
#include "shell/CharacterSelection_Screen.h"
#include "shell/LevelScreenScroll.h"
#include "shell/Main_Screen.h"

using namespace engine;

// The walk from the main menu (which the loading scene hands over to at about 8.45 s) to the
// first activity, at the points and times the runner's tour uses.
TEST_F(ShellTest, TheWalkFromTheMenuToTheFirstActivity) {
    standInAllActivities();
    runScene(Main_Screen::createScene());
    advance(0.55);  // 9.0 s
    clearJavaLog();
    tap(656, 327);
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    EXPECT_EQ(javaLog(), "VelmoraBridge.showIconAd(0,1920,0,0)\n");
    EXPECT_EQ(playsOf("new_bg_sound.mp3"), 0) << "no music on the menu";

    advance(1);  // 10.0 s
    auto* picker = screen<CharacterSelection_Screen>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(playsOf("new_bg_sound.mp3"), 1) << "the picker restarts the music";
    EXPECT_EQ(Analytics::screens().back().screenName, "LevelScreen");
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(picker->lockBadges[n]->isVisible()) << n;

    clearJavaLog();
    tap(200, 650);
    EXPECT_EQ(which_selected, 1);
    // A match at position 0 means that the log starts with this line; calls after it are left
    // open.
    EXPECT_EQ(javaLog().rfind("VelmoraBridge.rectangleBannerHide()\n", 0), 0u);
    auto* list = screen<LevelScreenScroll>();
    ASSERT_NE(list, nullptr);
    for (Sprite* tag : list->newTags) EXPECT_TRUE(tag->isVisible());

    advance(1.5);  // about 11.5 s
    clearJavaLog();
    tap(223, 561.5f);
    // Three by now, one for each tap, because clearing the Java log leaves the sound history
    // alone.
    EXPECT_EQ(playsOf("button_touch.mp3"), 3);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("LevelPlay1"), 1);
    EXPECT_EQ(javaLog(),
              "VelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.rectangleBannerHide()\n"
              "VelmoraBridge.bannerAdTop()\nVelmoraBridge.interstitialAd()\n");
    advance(0.5);  // about 12.0 s
    EXPECT_EQ(screenName(), "stand_in_1");
}

TEST(Tour, TheRunnersTourScriptReads) {
    runner::Script tour = runner::loadScript(PUPPY_SOURCE_DIR "/runner/scripts/tour.txt");
    // The message dereferences the error just when the assertion fails, which is when there is
    // one.
    ASSERT_FALSE(tour.error) << tour.error->describe();
    EXPECT_FALSE(tour.commands.empty());
}
