// The runner's garden scripts, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): from launch through the garden to the next
// activity, with a shot at its entry and whenever a stage is ready; and the lock path.
#include "tests/garden/garden_fixture.h"
#include "tests/garden/garden_player.h"

#include "runner/runner.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/java_half.h"
#include "tests/support/script_play.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using testsupport::playScript;
using testsupport::ScriptRun;

namespace {

const std::vector<std::string> kScreens = {"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                           "LevelScreenScroll", "PuppyMessyGardenView", "loading_screen_complete"};

}  // namespace

TEST(GardenScript, PlaysFromLaunchThroughEveryStageToTheNextActivity) {
    const ScriptRun played = playScript("garden.txt");
    ASSERT_EQ(played.exitCode, runner::exitPlayed) << played.messages;
    EXPECT_EQ(played.messages, "");
    EXPECT_EQ(played.screens, kScreens);
    // The walk to the list writes five shots; the garden one at its entry and one a stage or choice.
    EXPECT_NE(played.summary.find("39 shots written"), std::string::npos) << played.summary;
    EXPECT_TRUE(played.wroteShot("garden-01-step0.png"));
}

TEST(GardenScript, TheLockPathUnlocksTheWallsThroughARewardedVideo) {
    const ScriptRun played = playScript("garden-lock.txt");
    ASSERT_EQ(played.exitCode, runner::exitPlayed) << played.messages;
    EXPECT_EQ(played.messages, "");
    EXPECT_EQ(played.screens, kScreens);
    EXPECT_TRUE(played.traceHas(R"("key":"Item_Unlock_1")"));
    EXPECT_TRUE(played.traceHas(R"("method":"RewardVideoAD")")) << "the watch button asks for a video";
}

// Writes the two scripts' garden walks from the automated player under the runner's defaults
// (puppy 1, a 96 px banner on a 1920 px device): run with PUPPY_WRITE_GARDEN_SCRIPTS=1 after a
// change to the garden or its player, and review the diff.
class GardenScriptWriter : public GardenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GardenScriptWriter, WritesTheWalk) {
    if (!std::getenv("PUPPY_WRITE_GARDEN_SCRIPTS")) GTEST_SKIP() << "set PUPPY_WRITE_GARDEN_SCRIPTS=1 to rewrite them";
    const bool lock = GetParam();
    squeezeBanner("96");
    which_selected = 1;
    std::string walk;
    if (lock) {
        ASSERT_EQ(testsupport::JavaHalf::fireRewards({"L"}), "");
        walk += "reward loaded\n";
    }
    runScene(LevelScreenScroll::createScene());
    GardenPlayOptions options;
    options.unlockWall = lock;
    options.earnReward = [] { ASSERT_EQ(testsupport::JavaHalf::fireRewards({"E"}), ""); };
    options.script = &walk;
    const GardenPlay play = playGardenWith(*this, options, [this] { return screenName() == "loading_screen_complete"; });
    ASSERT_EQ(play.stuck, "");
    const std::string dir = PUPPY_SOURCE_DIR "/runner/scripts/";
    const std::string end = "wait 1\nexpect screen loading_screen_complete\n";
    if (lock) {
        std::ofstream(dir + "garden-lock.txt")
            << R"(# The garden's lock path, activity 3: the same walk with a rewarded video ready before the
# garden is built, so items 3 to 10 carry lock badges. In the wall strip item 3 opens the
# unlock pop-up; the watch button asks for a video, the reward stores Item_Unlock_1 and hides
# the wall's badges, and item 3 tapped again is applied. Written by the garden player under
# the runner's defaults (tests/garden/garden_script_test.cpp, PUPPY_WRITE_GARDEN_SCRIPTS=1).
include to_activity_list.txt
)" << walk << end;
        return;
    }
    // The walk proper starts at the garden's entry, so that another script (the tour) can open
    // the garden its own way and include it from there.
    const std::size_t entry = walk.find("expect screen PuppyMessyGardenView\n");
    ASSERT_NE(entry, std::string::npos);
    std::ofstream(dir + "garden_walk.txt")
        << R"(# The garden, activity 3, from its entry to Next, as a child plays it: every stage, the
# decoration (the wall strip paged to page 2 and back to page 1, item 5; item 1 of the other
# categories), the pot, the box and Next, with a shot at the entry and whenever a stage is ready
# for the child. Include it in the frame the garden's scene starts running (0.5 s after the
# activity list's tap); written for the runner's defaults (a 96 px banner squeezes the garden's
# layer to 0.95 of its height, so a point (x, y) of the garden's layout is touched at
# (x, 0.95 y)) by the garden player (tests/garden/garden_script_test.cpp,
# PUPPY_WRITE_GARDEN_SCRIPTS=1): the touches are the player's, at the live places of the nodes.
)" << walk.substr(entry) << end;
    std::ofstream(dir + "garden.txt") << R"(# The garden, activity 3, played as a child plays it: from launch through the menus to the
# activity list, the tap on the garden and the whole garden to the next activity.
include to_activity_list.txt
)" << walk.substr(0, entry)
                                      << "include garden_walk.txt\n";
}

INSTANTIATE_TEST_SUITE_P(Scripts, GardenScriptWriter, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "lock" : "plain"; });
