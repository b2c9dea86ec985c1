// The runner's colouring scripts, played by the runner itself with its default options (the
// Java half, a 96 px banner on a 1080 x 1920 frame): the walk to the next activity and the lock.
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Script = testsupport::ScriptExpectation;

const std::vector<std::string> kToThePainting = {"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                 "LevelScreenScroll",   "ColorPageScroll", "ColorPage"};

std::vector<std::string> with(std::vector<std::string> screens, const std::string& last) {
    screens.push_back(last);
    return screens;
}

class ColouringScriptTest : public ::testing::TestWithParam<Script> {};

}  // namespace

TEST_P(ColouringScriptTest, TheRunnerPlaysItFromLaunch) { testsupport::expectScriptPlays(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Scripts, ColouringScriptTest,
    ::testing::Values(Script{"colouring.txt", "13 shots written", with(kToThePainting, "loading_screen_complete"),
                             R"("file":"AR_color_paint.mp3")"},
                      Script{"colouring-lock.txt", "9 shots written", kToThePainting,
                             R"("kind":"setting","key":"Zub_SUBLEVEL3","value":1)"}),
    [](const ::testing::TestParamInfo<Script>& info) { return testsupport::scriptTestName(info.param); });
