// The runner's grooming script, played by the runner itself without a banner (the script is
// written in the grooming's own layout): from launch to the next activity, a shot a task. And
// the tour's way through the grooming, with the runner's defaults.
#include "runner/directories.h"
#include "runner/runner.h"
#include "runner/scene_dump.h"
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

TEST(GroomingScript, PlaysFromLaunchThroughEveryTaskToTheNextActivity) {
    const ScriptRun run = playScript("grooming.txt", 0);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("20 shots written"), std::string::npos) << run.summary;
    std::string traced;
    for (const std::string& line : run.trace) traced += line + "\n";
    // The grooming's trace, pinned: a refactor leaves every sound, Java call, setting and log line
    // of the walk where it was. A change meant to alter what the grooming does takes the new hash
    // as its pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(traced), 0xa528780dba64bce6ull) << "the grooming's trace changed";
    EXPECT_TRUE(run.traceHas(R"("PuppyCareViewScreen")")) << "the grooming names itself to analytics";
    int cheers = 0;
    for (const std::string& line : run.trace) cheers += line.find(R"("file":"cheer.mp3")") != std::string::npos;
    EXPECT_EQ(cheers, 1) << "the feeding game ends once";
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Puppy_care_view", "loading_screen_complete"}));
}

// The README's tour goes on from a between-activities screen through its icon strip into the
// grooming and on to the grooming's Next, under the 96 px banner squeeze.
TEST(GroomingScript, TheTourGoesOnIntoTheGrooming) {
    const ScriptRun run = playScript("tour.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    const std::vector<std::string> into{"loading_screen_complete", "Puppy_care_view", "loading_screen_complete"};
    EXPECT_NE(std::search(run.screens.begin(), run.screens.end(), into.begin(), into.end()), run.screens.end());
}
