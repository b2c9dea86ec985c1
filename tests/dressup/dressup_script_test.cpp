// The runner's dress-up scripts, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): the walk to the next activity and the lock flow.
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Script {
    const char* file;
    const char* shots;
    std::vector<std::string> screens;
    const char* traceLine;  // a line the trace must hold
    friend void PrintTo(const Script& s, std::ostream* os) { *os << s.file; }
};

const std::vector<std::string> kToTheList = {"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                             "LevelScreenScroll", "PuppyDressup"};

std::vector<std::string> with(std::vector<std::string> screens, const std::string& last) {
    screens.push_back(last);
    return screens;
}

class DressupScriptTest : public ::testing::TestWithParam<Script> {};

}  // namespace

TEST_P(DressupScriptTest, TheRunnerPlaysItFromLaunch) {
    const Script& s = GetParam();
    const testsupport::ScriptRun run = testsupport::playScript(s.file);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find(s.shots), std::string::npos) << run.summary;
    EXPECT_EQ(run.screens, s.screens);
    EXPECT_TRUE(run.traceHas(s.traceLine)) << s.traceLine;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DressupScriptTest,
    ::testing::Values(Script{"dressup.txt", "20 shots written", with(kToTheList, "loading_screen_complete"),
                             R"("kind":"setting","key":"LevelPlay6","value":1)"},
                      Script{"dressup-lock.txt", "9 shots written", kToTheList,
                             R"("method":"RewardVideoAD")"}),
    [](const ::testing::TestParamInfo<Script>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });
