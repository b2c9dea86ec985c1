/*
 * Checks how often each activity has been played, from the stored count through the LevelValue
 * globals to the order that puts the least played first. The tests seed the store or the globals,
 * make one call and compare both sides. Counts are indexed by activity number from 1 to 10, and
 * the neighbouring numbers are used to show that nothing outside that range is read or counted.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/storage.h"
#include "shell/LeastPlayedOrder.h"
#include "shell/PlayCounts.h"

#include <climits>

using engine::UserDefault;

TEST(LeastPlayedOrder, ListsActivitiesByAscendingCountKeepingTiesInActivityOrder) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        std::vector<int> order;
    };
    // Position i in counts belongs to activity i + 1. In "mixed" the zeros sit at 2, 4, 6, 7 and
    // 9, then come the ones at 3 and 10, the two at 1, the three at 8 and the five at 5. "huge
    // counts" would break a comparison done by subtraction, which overflows between INT_MIN and
    // INT_MAX.
    const std::vector<Case> cases = {
        {"first launch", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"mixed", {2, 0, 1, 0, 5, 0, 0, 3, 0, 1}, {2, 4, 6, 7, 9, 3, 10, 1, 8, 5}},
        {"one unplayed", {1, 1, 1, 1, 1, 1, 0, 1, 1, 1}, {7, 1, 2, 3, 4, 5, 6, 8, 9, 10}},
        {"descending", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"negative counts", {-1, 0, -1, 3, -5, 0, 0, 0, 0, 0}, {5, 1, 3, 2, 6, 7, 8, 9, 10, 4}},
        {"huge counts", {INT_MAX, 0, INT_MIN, INT_MAX, 1, 1, 1, 1, 1, 1}, {3, 2, 5, 6, 7, 8, 9, 10, 1, 4}},
        {"shorter list", {3, 1, 2}, {2, 3, 1}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(leastPlayedOrder(c.counts), c.order) << c.name;
}

TEST(LeastPlayedOrder, ReadsTheGlobalCountsOfTheTenActivities) {
    resetGameGlobals();
    const int counts[] = {2, 0, 1, 0, 5, 0, 0, 3, 0, 1};
    for (int n = 1; n <= 10; ++n) LevelValue[n] = counts[n - 1];
    // Either of these would sort to the front if the slots around the ten were read.
    LevelValue[0] = -100;
    LevelValue[11] = -100;
    EXPECT_EQ(leastPlayedOrder(), (std::vector<int>{2, 4, 6, 7, 9, 3, 10, 1, 8, 5}));
    // A plain TEST has no fixture to clean up after it, so the globals are put back by hand.
    resetGameGlobals();
}

TEST_F(ShellTest, PlayCountsLoadFromTheStoreAndAbsentKeysReadZero) {
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("LevelPlay3", 4);
    store->setIntegerForKey("LevelPlay10", -2);
    store->setIntegerForKey("LevelPlay11", 7);
    // A leftover value that loading must overwrite with zero, since activity 5 has no key.
    LevelValue[5] = 99;
    loadPlayCounts();
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(LevelValue[n], n == 3 ? 4 : n == 10 ? -2 : 0) << n;
    EXPECT_EQ(LevelValue[11], 0) << "only the ten activities are read";
}

TEST_F(ShellTest, APlayRaisesTheStoredCountByOneAndStopsAtTheLargestInt) {
    auto* store = UserDefault::getInstance();
    struct Case {
        int stored;
        bool present;
        int after;
    };
    for (const Case& c : std::vector<Case>{{0, false, 1}, {0, true, 1}, {41, true, 42}, {-3, true, -2},
                                           {INT_MAX - 1, true, INT_MAX}, {INT_MAX, true, INT_MAX}}) {
        UserDefault::reset();
        if (c.present) store->setIntegerForKey("LevelPlay6", c.stored);
        // The new count comes from the store, not from LevelValue[6], which still holds the
        // previous case's result: after 42, a stored -3 gives -2.
        countPlay(6);
        EXPECT_EQ(store->getIntegerForKey("LevelPlay6"), c.after) << c.stored;
        EXPECT_EQ(LevelValue[6], c.after) << c.stored;
    }
    step();
    // Drops what is held only in memory, so the count read next must have been written during the
    // step.
    UserDefault::reset();
    EXPECT_EQ(store->getIntegerForKey("LevelPlay6"), INT_MAX) << "written at the end of the frame";
}

TEST_F(ShellTest, NumbersOutsideTheActivitiesAreNotCounted) {
    auto* store = UserDefault::getInstance();
    for (int n : {0, -1, 11, 39, 40, INT_MIN, INT_MAX}) countPlay(n);
    // The default of -7 tells a missing key from a stored zero.
    for (int n : {0, -1, 11, 39, 40}) EXPECT_EQ(store->getIntegerForKey(playCountKey(n), -7), -7) << n;
    EXPECT_EQ(LevelValue[0], 0);
    EXPECT_EQ(LevelValue[39], 0);
}
