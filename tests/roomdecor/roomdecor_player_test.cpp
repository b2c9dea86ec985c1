// The automated player: the whole room decoration as a child plays it, for each puppy and once
// under the banner squeeze, from the tap on its icon in the activity list to the bath's turn.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/random.h"
#include "tests/support/activity_list.h"
#include "tests/support/player_walk.h"

#include <gtest/gtest-spi.h>

#include <string>

using namespace engine;
using testsupport::PlayerWalk;

namespace {

class RoomPlayerTest : public RoomTest, public ::testing::WithParamInterface<PlayerWalk> {};

}  // namespace

TEST_P(RoomPlayerTest, PlaysTheWholeRoomToTheNextActivity) {
    const PlayerWalk walk = GetParam();
    Random::seed(static_cast<std::uint32_t>(11 + walk.puppy));
    ASSERT_TRUE(testsupport::openActivityList(*this, walk));
    ASSERT_TRUE(waitFor([this] { return screenName() == "LevelScreenScroll"; }, "the activity list"));
    ASSERT_TRUE(playRoomDecorationUpTo(*this, RoomPhase::Trash));
    if (walk.banner) {
        ASSERT_LT(r()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }
    EXPECT_TRUE(playRoomDecoration(*this));
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, RoomPlayerTest, testsupport::everyPuppyWalk(2), testsupport::playerWalkName);

// A walk that cannot go on says where it stood: the phase, what it waited for, the room's own
// fields and the game time.
TEST_F(RoomTest, AStalledWalkNamesThePhaseTheFieldsAndTheGameTime) {
    openRoom();
    r()->carriedState = 7;  // as if a trash item were held by a finger that never lifts
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        EXPECT_FALSE(playRoomDecorationUpTo(*this, RoomPhase::Brush));
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find("trash: carriedState 0 for item 1 did not come within its bound "
                           "(StepState 50, carriedState 7, TouchLock 0) at "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(" s of game time"), std::string::npos) << message;
}
