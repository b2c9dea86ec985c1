// The runner's dentist script, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): from launch to the next activity, a shot a tool.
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

TEST(DentistScript, PlaysFromLaunchThroughEveryToolToTheNextActivity) {
    runner::TemporaryDirectory dir;
    ASSERT_FALSE(dir.path().empty()) << dir.error();
    runner::Options options;
    options.script = PUPPY_SOURCE_DIR "/runner/scripts/dentist.txt";
    options.shots = (fs::path(dir.path()) / "shots").string();
    options.trace = (fs::path(dir.path()) / "trace.jsonl").string();
    std::ostringstream messages, summary;
    {
        runner::Runner run(options, messages, summary);
        ASSERT_EQ(run.run(), runner::exitPlayed) << messages.str();
    }
    EXPECT_EQ(messages.str(), "");
    EXPECT_NE(summary.str().find("20 shots written"), std::string::npos) << summary.str();
    EXPECT_TRUE(fs::exists(fs::path(options.shots) / "dentist-14-end.png"));

    std::vector<std::string> screens;
    std::ifstream trace(options.trace);
    for (std::string line; std::getline(trace, line);) {
        const auto at = line.find(R"("kind":"scene","class":")");
        if (at == std::string::npos) continue;
        const auto from = at + 24;
        screens.push_back(line.substr(from, line.find('"', from) - from));
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                 "LevelScreenScroll", "Dentist_dorvel", "loading_screen_complete"}));
}
