// The runner's washroom script, played by the runner itself without a banner (the script is
// written in the washroom's own layout): from launch to the next activity, a shot a part. And
// the tour's washroom segment, after the whole tour and the grooming with the runner's defaults.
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

namespace {

int countLines(const ScriptRun& run, const std::string& text) {
    int n = 0;
    for (const std::string& line : run.trace) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(WashroomScript, PlaysFromLaunchThroughEveryPartToTheNextActivity) {
    const ScriptRun run = playScript("washroom.txt", 0);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("14 shots written"), std::string::npos) << run.summary;
    std::string traced;
    for (const std::string& line : run.trace) traced += line + "\n";
    // The washroom's trace, pinned: a refactor leaves every sound, Java call, setting and log line
    // of the walk where it was. A change meant to alter what the washroom does takes the new hash
    // as its pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(traced), 0xf3eca435abc09cfaull) << "the washroom's trace changed";
    EXPECT_TRUE(run.traceHas(R"("ToiletViewScreen")")) << "the washroom names itself to analytics";
    EXPECT_EQ(countLines(run, R"("file":"cheer.mp3")"), 1) << "the washroom ends once";
    EXPECT_EQ(countLines(run, R"("file":"ToiletFlush.mp3")"), 1);
    EXPECT_EQ(countLines(run, R"("file":"2_shower.mp3")"), 2) << "two showers";
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Toilet_View", "loading_screen_complete"}));
}

// The README's tour goes on from a between-activities screen through its icon strip into the
// washroom and on to its Next, under the 96 px banner squeeze.
TEST(WashroomScript, TheTourGoesOnIntoTheWashroom) {
    const ScriptRun run = playScript("tour.txt");
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    const std::vector<std::string> into{"loading_screen_complete", "Toilet_View", "loading_screen_complete"};
    EXPECT_NE(std::search(run.screens.begin(), run.screens.end(), into.begin(), into.end()), run.screens.end());
}
