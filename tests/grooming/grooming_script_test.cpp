// The runner's grooming script, played by the runner itself without a banner (the script is
// written in the grooming's own layout): from launch to the next activity, a shot a task.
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

TEST(GroomingScript, PlaysFromLaunchThroughEveryTaskToTheNextActivity) {
    runner::TemporaryDirectory dir;
    ASSERT_FALSE(dir.path().empty()) << dir.error();
    runner::Options options;
    options.script = PUPPY_SOURCE_DIR "/runner/scripts/grooming.txt";
    options.shots = (fs::path(dir.path()) / "shots").string();
    options.trace = (fs::path(dir.path()) / "trace.jsonl").string();
    options.banner = 0;
    std::ostringstream messages, summary;
    {
        runner::Runner run(options, messages, summary);
        ASSERT_EQ(run.run(), runner::exitPlayed) << messages.str();
    }
    EXPECT_EQ(messages.str(), "");
    EXPECT_NE(summary.str().find("20 shots written"), std::string::npos) << summary.str();

    std::ifstream whole(options.trace);
    const std::string traced((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // The grooming's trace, pinned: a refactor leaves every sound, Java call, setting and log line
    // of the walk where it was. A change meant to alter what the grooming does takes the new hash
    // as its pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(traced), 0x2f90b9ca67f276caull) << "the grooming's trace changed";

    std::vector<std::string> screens;
    bool named = false;
    int cheers = 0;
    std::ifstream trace(options.trace);
    for (std::string line; std::getline(trace, line);) {
        named = named || line.find(R"("PuppyCareViewScreen")") != std::string::npos;
        if (line.find(R"("file":"cheer.mp3")") != std::string::npos) ++cheers;
        const auto at = line.find(R"("kind":"scene","class":")");
        if (at == std::string::npos) continue;
        const auto from = at + 24;
        screens.push_back(line.substr(from, line.find('"', from) - from));
    }
    EXPECT_TRUE(named) << "the grooming names itself to analytics";
    EXPECT_EQ(cheers, 1) << "the feeding game ends once";
    EXPECT_EQ(screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                 "LevelScreenScroll", "Puppy_care_view", "loading_screen_complete"}));
}
