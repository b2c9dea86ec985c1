// The runner's bath script, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): from launch to the next activity, a shot a step.
#include "runner/directories.h"
#include "runner/options.h"
#include "runner/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    EXPECT_NE(summary.str().find("18 shots written"), std::string::npos) << summary.str();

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
