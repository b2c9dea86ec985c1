// The runner's bath script, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): from launch to the next activity, a shot a step.
#include "runner/directories.h"
#include "runner/options.h"
#include "runner/runner.h"
#include "runner/scene_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(BathScript, PlaysFromLaunchThroughEveryStepToTheNextActivity) {
    runner::TemporaryDirectory dir;
    ASSERT_FALSE(dir.path().empty()) << dir.error();
    runner::Options options;
    options.script = PUPPY_SOURCE_DIR "/runner/scripts/bath.txt";
    options.shots = (fs::path(dir.path()) / "shots").string();
    options.trace = (fs::path(dir.path()) / "trace.jsonl").string();
    std::ostringstream messages, summary;
    {
        runner::Runner run(options, messages, summary);
        ASSERT_EQ(run.run(), runner::exitPlayed) << messages.str();
    }
    EXPECT_EQ(messages.str(), "");
    EXPECT_NE(summary.str().find("22 shots written"), std::string::npos) << summary.str();

    std::ifstream whole(options.trace);
    const std::string traced((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // The bath's trace, pinned: a refactor leaves every sound, Java call, setting and log line of
    // the walk where it was. A change meant to alter what the bath does takes the new hash as
    // its pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(traced), 0x86fbe630cc68c4ddull) << "the bath's trace changed";

    std::vector<std::string> screens;
    std::ifstream trace(options.trace);
    for (std::string line; std::getline(trace, line);) {
        const auto at = line.find(R"("kind":"scene","class":")");
        if (at == std::string::npos) continue;
        const auto from = at + 24;
        screens.push_back(line.substr(from, line.find('"', from) - from));
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                 "LevelScreenScroll", "bath_view", "bath_view_cloth",
                                                 "loading_screen_complete"}));
}
