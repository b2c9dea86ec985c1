// The runner's dress-up scripts, played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame): the walk to the next activity and the lock flow.
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Script = testsupport::ScriptExpectation;

const std::vector<std::string> kToTheList = {"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                             "LevelScreenScroll", "PuppyDressup"};

std::vector<std::string> with(std::vector<std::string> screens, const std::string& last) {
    screens.push_back(last);
    return screens;
}

class DressupScriptTest : public ::testing::TestWithParam<Script> {};

}  // namespace

TEST_P(DressupScriptTest, TheRunnerPlaysItFromLaunch) { testsupport::expectScriptPlays(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Scripts, DressupScriptTest,
    ::testing::Values(Script{"dressup.txt", "20 shots written", with(kToTheList, "loading_screen_complete"),
                             R"("kind":"setting","key":"LevelPlay6","value":1)"},
                      Script{"dressup-lock.txt", "9 shots written", kToTheList,
                             R"("method":"RewardVideoAD")"}),
    [](const ::testing::TestParamInfo<Script>& info) { return testsupport::scriptTestName(info.param); });
