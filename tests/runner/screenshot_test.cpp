// Screenshots are encoded off the frame thread: each file still shows the frame of its line, the
// run still waits for every file, and a picture that cannot be written still fails the run.
#include "engine/director.h"
#include "engine/png_io.h"
#include "engine/sprite.h"
#include "tests/runner/runner_fixture.h"

#include <csignal>
#include <filesystem>
#include <functional>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using runnertest::RunnerTest;
using runnertest::sceneWith;
using runnertest::TestScreen;

std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

engine::Image picture(const fs::path& path) {
    auto image = engine::readPng(path.string());
    EXPECT_TRUE(image) << path;
    return image ? std::move(*image) : engine::Image();
}

// A screen that grows a new box every half second, so frames apart never look alike.
runner::ApplicationFactory growingScreen(std::function<void(TestScreen*)> extra = {}) {
    return runnertest::launching([extra] {
        TestScreen* screen = TestScreen::create("growing_screen");
        for (int i = 1; i <= 8; ++i)
            screen->at(0.5f * i, [screen, i] { screen->add("box.png", 60.f * i, 500.f); });
        if (extra) extra(screen);
        return sceneWith(screen);
    });
}

TEST_F(RunnerTest, EachShotShowsTheFrameOfItsLineAndTheLastOfOneNameWins) {
    // Many shots in a row keep every worker busy; "again" is asked twice, frames apart.
    std::string script = "shot first\nshot again\n";
    for (int i = 0; i < 12; ++i) script += "wait 0.3\nshot n" + std::to_string(i) + "\n";
    script += "shot again\nshot last\n";
    ASSERT_EQ(runScript(script, options(), growingScreen()), runner::exitPlayed) << messages_.str();
    EXPECT_NE(summary_.str().find(", 16 shots written"), std::string::npos) << summary_.str();

    const engine::Image first = picture(shots() / "first.png"), last = picture(shots() / "last.png");
    EXPECT_NE(first.pixels, last.pixels);
    EXPECT_EQ(picture(shots() / "again.png").pixels, last.pixels) << "the later picture of a name lands last";
    EXPECT_NE(picture(shots() / "n0.png").pixels, picture(shots() / "n11.png").pixels);
    EXPECT_EQ(entriesOf(shots()).size(), 15u) << "no temporary file is left";
}

// Each way a picture can fail: the run exits 1 naming the shot's line, and nothing is left under
// the shot's name but what was there before.
TEST_F(RunnerTest, AShotThatCannotBeWrittenFailsTheRunNamingItsLine) {
    struct Case {
        const char* why;
        std::function<void(const fs::path& shots)> before;  // ahead of the run
        std::function<void(TestScreen*, const fs::path& shots)> during;  // at 0.5 s of game time
        bool limitFileSize;
    };
    const Case cases[] = {
        {"the shot directory vanishes mid-run", {},
         [](TestScreen*, const fs::path& shots) { fs::remove_all(shots); }, false},
        {"a directory holds the shot's name", [](const fs::path& shots) { fs::create_directories(shots / "late.png" / "x"); },
         {}, false},
        {"the disk is full", {}, {}, true},
    };
    for (const Case& c : cases) {
        messages_.str("");
        summary_.str("");
        fs::remove_all(shots());
        fs::create_directories(shots());
        if (c.before) c.before(shots());
        const fs::path dir = shots();
        const auto app = growingScreen([&c, dir](TestScreen* screen) {
            if (c.during) screen->at(0.5f, [&c, screen, dir] { c.during(screen, dir); });
        });
        rlimit saved{};
        if (c.limitFileSize) {
            // Writes past the limit fail as on a full disk, instead of raising a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit small = saved;
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        const int code = runScript("wait 1\nshot late\nwait 0.5\n", options(), app);
        if (c.limitFileSize) setrlimit(RLIMIT_FSIZE, &saved);

        EXPECT_EQ(code, runner::exitFailed) << c.why;
        EXPECT_NE(messages_.str().find("puppy: line 2 (shot late): cannot write late.png in " + shots().string()),
                  std::string::npos)
            << c.why << ": " << messages_.str();
        EXPECT_NE(summary_.str().find(", 0 shots written"), std::string::npos) << c.why << ": " << summary_.str();
        if (!fs::exists(shots())) continue;
        if (fs::is_directory(shots() / "late.png")) {
            EXPECT_EQ(entriesOf(shots() / "late.png"), std::vector<std::string>{"x"}) << c.why;
            EXPECT_EQ(entriesOf(shots()), std::vector<std::string>{"late.png"}) << c.why;
        } else {
            EXPECT_TRUE(entriesOf(shots()).empty()) << c.why << ": no partial picture";
        }
    }
}

}  // namespace
