// The runner's grooming script, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): from launch to the next activity, a shot a task.
// And the tour's way through the grooming.
#include "runner/runner.h"
#include "runner/scene_dump.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::playScript;
using testsupport::ScriptRun;

TEST(GroomingScript, PlaysFromLaunchThroughEveryTaskToTheNextActivity) {
    const ScriptRun run = playScript("grooming.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("20 shots written"), std::string::npos) << run.summary;
    // The grooming's trace, pinned: a refactor leaves every sound, Java call, setting and log line
    // of the walk where it was. A change meant to alter what the grooming does takes the new hash
    // as its pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(run.traceText()), 0x4fd0275010be67d7ull) << "the grooming's trace changed";
    EXPECT_TRUE(run.traceHas(R"("PuppyCareViewScreen")")) << "the grooming names itself to analytics";
    EXPECT_EQ(run.linesWith(R"("file":"cheer.mp3")"), 1) << "the feeding game ends once";
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Puppy_care_view", "loading_screen_complete"}));
}

// The README's tour goes on from a between-activities screen through its icon strip into the
// grooming and on to the grooming's Next, under the 96 px banner squeeze.
TEST(GroomingScript, TheTourGoesOnIntoTheGrooming) { testsupport::expectTourPassesThrough("Puppy_care_view"); }
