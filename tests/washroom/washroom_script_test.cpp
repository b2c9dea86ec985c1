// The runner's washroom script, played by the runner itself without a banner (the script is
// written in the washroom's own layout): from launch to the next activity, a shot a part. And
// the tour's washroom segment, after the whole tour and the grooming with the runner's defaults.
#include "runner/runner.h"
#include "runner/scene_dump.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::playScript;
using testsupport::ScriptRun;

TEST(WashroomScript, PlaysFromLaunchThroughEveryPartToTheNextActivity) {
    const ScriptRun run = playScript("washroom.txt", 0);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("14 shots written"), std::string::npos) << run.summary;
    // The washroom's trace, pinned: a refactor leaves every sound, Java call, setting and log line
    // of the walk where it was. A change meant to alter what the washroom does takes the new hash
    // as its pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(run.traceText()), 0xf3eca435abc09cfaull) << "the washroom's trace changed";
    EXPECT_TRUE(run.traceHas(R"("ToiletViewScreen")")) << "the washroom names itself to analytics";
    EXPECT_EQ(run.linesWith(R"("file":"cheer.mp3")"), 1) << "the washroom ends once";
    EXPECT_EQ(run.linesWith(R"("file":"ToiletFlush.mp3")"), 1);
    EXPECT_EQ(run.linesWith(R"("file":"2_shower.mp3")"), 2) << "two showers";
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Toilet_View", "loading_screen_complete"}));
}

// The README's tour goes on from a between-activities screen through its icon strip into the
// washroom and on to its Next, under the 96 px banner squeeze.
TEST(WashroomScript, TheTourGoesOnIntoTheWashroom) { testsupport::expectTourPassesThrough("Toilet_View"); }
