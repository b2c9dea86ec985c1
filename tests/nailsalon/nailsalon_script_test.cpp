// The runner's nail salon script, played by the runner itself without a banner (the script is
// written in the salon's own layout): from launch through the lock flow to the next activity,
// a shot a stage. And the tour's nail salon segment, after the whole tour.
#include "runner/directories.h"
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::playScript;
using testsupport::ScriptRun;

namespace {

int linesWith(const ScriptRun& run, const std::string& text) {
    return static_cast<int>(
        std::count_if(run.trace.begin(), run.trace.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace

TEST(NailSalonScript, PlaysFromLaunchThroughTheLockToTheNextActivity) {
    const ScriptRun run = playScript("nailsalon.txt", 0);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("19 shots written"), std::string::npos) << run.summary;
    EXPECT_TRUE(run.traceHas(R"("NailSalonViewScreen")")) << "the salon names itself to analytics";
    EXPECT_TRUE(run.traceHas(R"("method":"RewardVideoAD")")) << "the watch button asks for the video";
    // Two free polish picks, two snapshots written and read back.
    EXPECT_EQ(linesWith(run, R"("kind":"file","path":"Belsa1.png")"), 2);
    EXPECT_EQ(linesWith(run, R"("message":"Set Pic")"), 2);
    EXPECT_EQ(linesWith(run, R"("file":"cheer.mp3")"), 1) << "the finale comes once";
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Nail_Salon", "loading_screen_complete"}));
}

// The README's tour goes on from a between-activities screen through its icon strip into the
// nail salon and on to its Next, under the 96 px banner squeeze.
TEST(NailSalonScript, TheTourGoesOnIntoTheNailSalon) {
    const ScriptRun run = playScript("tour.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    const std::vector<std::string> into{"loading_screen_complete", "Nail_Salon", "loading_screen_complete"};
    EXPECT_NE(std::search(run.screens.begin(), run.screens.end(), into.begin(), into.end()), run.screens.end());
}
