// The ten-activity round from launch: every activity in the game played by its own player,
// opened by the between-activities screen before it, and the second bath finding nothing of
// the activities it left behind.
#include "tests/cycle/cycle_fixture.h"

#include "app/GameGlobals.h"
#include "engine/random.h"
#include "engine/storage.h"

#include <string>
#include <vector>

using namespace engine;

TEST_F(CycleTest, PlaysEveryActivityInOrderAndComesBackToTheBathWithNothingLeftOver) {
    Random::seed(2026);
    bootToTheBath();
    ASSERT_FALSE(HasFatalFailure());
    const EngineCounts atFirstBath = counts();
    ASSERT_TRUE(playRound());
    step();
    EXPECT_EQ(counts(), atFirstBath) << "the second bath's first frame holds what the first one's did";

    std::vector<std::string> expected;
    for (int n = 1; n <= 10; ++n) {
        if (!inGame(n)) continue;
        expected.push_back(screenClassOf(n));
        expected.push_back("loading_screen_complete");
    }
    EXPECT_EQ(screens, expected);
    for (std::size_t depth : stackDepths) EXPECT_EQ(depth, 1u) << "one scene on the director's stack";
    EXPECT_EQ(leftLoops, std::vector<std::string>{}) << "every loop an activity started is stopped when it is left";

    UserDefault* settings = UserDefault::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("LevelPlay1"), 2);
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(settings->getIntegerForKey(("LevelPlay" + std::to_string(n)).c_str()), inGame(n) ? 1 : 0) << n;
    EXPECT_EQ(LEVELNO, 1);
}
