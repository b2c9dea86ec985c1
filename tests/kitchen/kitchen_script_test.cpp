// The runner's kitchen script, played by the runner itself with its default options: from
// launch through the six dishes, the locked flavour and its reward, to the next activity.
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(KitchenScript, PlaysFromLaunchThroughEveryDishToTheNextActivity) {
    const ScriptPlay play = playRunnerScript("kitchen.txt");
    ASSERT_EQ(play.exitCode, runner::exitPlayed) << play.messages;
    EXPECT_EQ(play.messages, "");
    EXPECT_NE(play.summary.find("19 shots written"), std::string::npos) << play.summary;
    for (const char* shot : {"kitchen-08-unlock-popup.png", "kitchen-13-all-dishes.png", "kitchen-14-next-activity.png"})
        EXPECT_TRUE(std::count(play.shots.begin(), play.shots.end(), shot)) << shot << " among " << play.shots.size();
    EXPECT_EQ(play.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                      "LevelScreenScroll", "Eating_View", "loading_screen_complete"}));
    // The reward reached the kitchen: the stored unlock, and the video asked for from Watch.
    EXPECT_NE(play.trace.find(R"("kind":"setting","key":"item_0","value":1)"), std::string::npos);
    EXPECT_NE(play.trace.find(R"("method":"RewardVideoAD")"), std::string::npos);
}
