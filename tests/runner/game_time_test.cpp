/*
 * Pins the conversion between seconds and frames, at 60 frames to the second, in both directions:
 * parsing seconds into a frame count and printing a frame as a time.
 */
#include "runner/game_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using runner::formatGameTime;
using runner::framesForSeconds;

TEST(GameTime, SecondsRoundToTheNearestWholeFrame) {
    struct Case {
        double seconds;
        std::optional<int> frames;
    };
    // Halves go up: 1/120 s is 0.5 frame and gives 1, while 0.008 s is 0.48 and gives 0. The large
    // value lands on 2147483646, one below the greatest int; negative, larger and non-finite input
    // gives no count. Minus zero counts as zero.
    const Case cases[] = {
        {0, 0},      {-0.0, 0},    {1, 60},          {0.1, 6},   {0.5, 30},         {2.35, 141},
        {0.008, 0},  {1.0 / 120, 1}, {0.0084, 1},    {0.99, 59}, {35791394.1, 2147483646},
        {-0.001, std::nullopt}, {1e12, std::nullopt}, {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(framesForSeconds(c.seconds), c.frames) << c.seconds;
}

TEST(GameTime, TimeHasThreeDecimalsAndTellsEveryFrameApart) {
    EXPECT_EQ(formatGameTime(0), "0.000");
    EXPECT_EQ(formatGameTime(1), "0.017");
    EXPECT_EQ(formatGameTime(2), "0.033");
    EXPECT_EQ(formatGameTime(3), "0.050");
    EXPECT_EQ(formatGameTime(60), "1.000");
    EXPECT_EQ(formatGameTime(61), "1.017");
    EXPECT_EQ(formatGameTime(216000 + 59), "3600.983");
    std::set<std::string> seen;
    // insert reports false for a text seen before. Frames are about 0.0167 s apart, so three
    // decimals separate them; two would merge some.
    for (int f = 0; f < 6000; ++f) EXPECT_TRUE(seen.insert(formatGameTime(f)).second) << f;
}

}  // namespace
