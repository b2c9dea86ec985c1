// The runner's nail salon script, played by the runner itself without a banner (the script is
// written in the salon's own layout): from launch through the lock flow to the next activity,
// a shot a stage. And the tour's nail salon segment, after the whole tour.
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::playScript;
using testsupport::ScriptRun;

TEST(NailSalonScript, PlaysFromLaunchThroughTheLockToTheNextActivity) {
    const ScriptRun run = playScript("nailsalon.txt", 0);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("19 shots written"), std::string::npos) << run.summary;
    EXPECT_TRUE(run.traceHas(R"("NailSalonViewScreen")")) << "the salon names itself to analytics";
    EXPECT_TRUE(run.traceHas(R"("method":"RewardVideoAD")")) << "the watch button asks for the video";
    // Two free polish picks, two snapshots written and read back.
    EXPECT_EQ(run.linesWith(R"("kind":"file","path":"Belsa1.png")"), 2);
    EXPECT_EQ(run.linesWith(R"("message":"Set Pic")"), 2);
    EXPECT_EQ(run.linesWith(R"("file":"cheer.mp3")"), 1) << "the finale comes once";
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Nail_Salon", "loading_screen_complete"}));
}

// The README's tour goes on from a between-activities screen through its icon strip into the
// nail salon and on to its Next, under the 96 px banner squeeze.
TEST(NailSalonScript, TheTourGoesOnIntoTheNailSalon) { testsupport::expectTourPassesThrough("Nail_Salon"); }
