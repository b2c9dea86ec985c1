// The runner's dentist script, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): from launch to the next activity, a shot a tool.
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DentistScript, PlaysFromLaunchThroughEveryToolToTheNextActivity) {
    const testsupport::ScriptRun run = testsupport::playScript("dentist.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("20 shots written"), std::string::npos) << run.summary;
    EXPECT_TRUE(run.wroteShot("dentist-14-end.png"));
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Dentist_dorvel", "loading_screen_complete"}));
}
