// The runner's room decoration script, played by the runner itself without a banner (the script
// is written in the room's own layout): from launch through the lock flow to the next activity.
// And the tour's room decoration segment, after the whole tour with the runner's defaults.
#include "runner/runner.h"
#include "runner/scene_dump.h"
#include "tests/support/script_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::playScript;
using testsupport::ScriptRun;

TEST(RoomDecorationScript, PlaysFromLaunchThroughTheLockFlowToTheNextActivity) {
    const ScriptRun run = playScript("roomdecor.txt", 0);
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find("14 shots written"), std::string::npos) << run.summary;
    // The room's trace, pinned: a refactor leaves every sound, Java call, setting and log line of
    // the walk where it was. A change meant to alter what the room does takes the new hash as its
    // pin, after a look at what moved in the trace.
    EXPECT_EQ(runner::hashText(run.traceText()), 0x54d516d4dca7f699ull) << "the room decoration's trace changed";
    EXPECT_EQ(run.linesWith(R"("kind":"setting","key":"FrameKey","value":true)"), 1) << "the reward opens the frames";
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
