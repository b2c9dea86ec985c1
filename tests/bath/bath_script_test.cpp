// The runner's bath script, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): from launch to the next activity, a shot a step.
#include "runner/runner.h"
#include "runner/scene_dump.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(BathScript, PlaysFromLaunchThroughEveryStepToTheNextActivity) {
    const testsupport::ScriptRun run = testsupport::playScript("bath.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("22 shots written"), std::string::npos) << run.summary;

    // The bath's trace, pinned: a refactor leaves every sound, Java call, setting and log line of
    // the walk where it was. A change meant to alter what the bath does takes the new hash as
    // its pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(run.traceText()), 0x86fbe630cc68c4ddull) << "the bath's trace changed";

    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "bath_view", "bath_view_cloth",
                                                     "loading_screen_complete"}));
}
