// The runner's washroom script, played by the runner itself without a banner (the script is
// written in the washroom's own layout): from launch to the next activity, a shot a part. And
// the tour's washroom segment, after the whole tour with the runner's defaults.
#include "runner/directories.h"
#include "runner/runner.h"
#include "runner/scene_dump.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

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

// From the between-activities screen the tour's last Next opens, through its icon strip into the
// washroom and on to the washroom's Next, under the 96 px banner squeeze.
TEST(WashroomScript, TheTourGoesOnIntoTheWashroom) {
    runner::TemporaryDirectory dir;
    ASSERT_FALSE(dir.path().empty()) << dir.error();
    const fs::path script = fs::path(dir.path()) / "tour_and_washroom.txt";
    {
        std::ofstream out(script);
        out << "include " PUPPY_SOURCE_DIR "/runner/scripts/tour.txt\n"
            << "include " PUPPY_SOURCE_DIR "/runner/scripts/tour_washroom.txt\n";
    }
    const ScriptRun run = playScript(script.string());
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    ASSERT_GE(run.screens.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(run.screens.end() - 3, run.screens.end()),
              (std::vector<std::string>{"loading_screen_complete", "Toilet_View", "loading_screen_complete"}));
}
