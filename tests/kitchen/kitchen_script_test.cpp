// The runner's kitchen script, played by the runner itself with its default options: from
// launch through the six dishes, the locked flavour and its reward, to the next activity.
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

TEST(KitchenScript, PlaysFromLaunchThroughEveryDishToTheNextActivity) {
    const testsupport::ScriptRun run = testsupport::playScript("kitchen.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("19 shots written"), std::string::npos) << run.summary;
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Eating_View", "loading_screen_complete"}));
    // The reward reached the kitchen: the video asked for from Watch, and the stored unlock.
    EXPECT_TRUE(run.traceHas(R"("method":"RewardVideoAD")"));
    EXPECT_TRUE(run.traceHas(R"("kind":"setting","key":"item_0","value":1)"));
}
