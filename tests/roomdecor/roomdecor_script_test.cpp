// The runner's room decoration script, played by the runner itself without a banner (the script
// is written in the room's own layout): from launch through the lock flow to the next activity.
// And the tour's room decoration segment, after the whole tour with the runner's defaults.
#include "runner/directories.h"
#include "runner/runner.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::playScript;
using testsupport::ScriptRun;

TEST(RoomDecorationScript, PlaysFromLaunchThroughTheLockFlowToTheNextActivity) {
    const ScriptRun run = playScript("roomdecor.txt", 0);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("14 shots written"), std::string::npos) << run.summary;
    EXPECT_TRUE(run.traceHas(R"("RoomDecorationViewScreen")")) << "the room names itself to analytics";
    EXPECT_TRUE(run.traceHas("RewardVideoAD")) << "the watch button asks for a video";
    EXPECT_EQ(run.screens, (std::vector<std::string>{"Loading_yarrowixGame", "Main_Screen", "CharacterSelection_Screen",
                                                     "LevelScreenScroll", "Room_Decoration_view",
                                                     "loading_screen_complete"}));
}

// The README's tour ends on the room decoration: from the between-activities screen the
// kitchen's Next opens, through its strip into the room and on to its Next, under the 96 px
// banner squeeze.
TEST(RoomDecorationScript, TheTourGoesOnIntoTheRoomDecoration) {
    testsupport::expectTourPassesThrough("Room_Decoration_view");
}
