/*
 * Pins down the behaviour of a shared random source: a seeded stream, plus queues of scripted
 * answers that are served first. A draw looks for a scripted answer for its own range and
 * otherwise takes from the stream, so the tests check both paths and that the first leaves the
 * second untouched. The seed and the scripts outlive a single test, so the fixture resets them
 * before each one. The expected numbers hold only when draws are made in the order written.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <string>

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
protected:
    // Without this a test would start wherever the previous one left the stream, and pinned values
    // would depend on which tests ran before.
    void SetUp() override { Random::reset(); }
};

// The bounds are passed on as given, reversed ones included, and the results are kept in drawing
// order.
std::vector<int> draws(int n, int a, int b) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::randomInt(a, b));
    return out;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequenceOfEveryKindOfDraw) {
    // Mixes the kinds of draw in one run, so a kind fed from some source the seed does not control
    // would break the comparison. The long long elements hold signed and unsigned draws without
    // wrapping.
    auto run = [] {
        std::vector<long long> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::randomInt(1, 6));
            out.push_back(Random::arc4random());
            out.push_back(Random::rand());
        }
        std::vector<int> deck(10);
        std::iota(deck.begin(), deck.end(), 0);
        Random::shuffle(deck);
        out.insert(out.end(), deck.begin(), deck.end());
        return out;
    };
    Random::seed(77);
    auto first = run();
    Random::seed(77);
    EXPECT_EQ(run(), first);
    Random::seed(78);
    EXPECT_NE(run(), first);
}

// Pinned values: the runner's recorded scripts and state hashes depend on them, so a change
// of generator or mapping (or a standard library that differs) must show up here.
TEST_F(RandomTest, DefaultSeedIsOneAndTheStreamIsPinned) {
    EXPECT_EQ(Random::arc4random(), 1791095845u);  // the first output of mt19937 seeded with 1
    // The draw above used up one output, so the stream is rewound before the dice are pinned from
    // its start.
    Random::reset();
    EXPECT_EQ(draws(8, 1, 6), (std::vector<int>{2, 6, 1, 3, 2, 2, 6, 6}));
}

TEST_F(RandomTest, RandomIntStaysInsideInclusiveBoundsAndReachesBothEnds) {
    struct Case { int a, b; };
    const Case cases[] = {{1, 1}, {0, 1}, {1, 6}, {1, 11}, {1, 12}, {-5, 5}, {30, 750}, {6, 1}};
    for (const auto& c : cases) {
        const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<int> seen;
        // The widest case, 30 to 750, has 721 values, so 20000 draws give each about 28 chances to
        // appear. The seed is fixed, so the outcome is the same on each run.
        for (int v : draws(20000, c.a, c.b)) {
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // With every draw inside the bounds, a set of hi - lo + 1 distinct values means that none
        // was missed, the two ends included.
        EXPECT_EQ(int(seen.size()), hi - lo + 1) << c.a << ".." << c.b;
    }
}

TEST_F(RandomTest, FullIntRangeAndCStandInsStayInTheirRanges) {
    bool negative = false, positive = false;
    // This range has 2^32 values, one more than a 32-bit unsigned can count, so a width computed
    // as b - a + 1 in 32 bits would wrap to 0. The conditional picks which flag to set, and zero
    // counts as positive.
    for (int v : draws(200, INT_MIN, INT_MAX)) (v < 0 ? negative : positive) = true;
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 1000; ++i) {
        const int r = Random::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 2147483647);
    }
}

TEST_F(RandomTest, ShuffleKeepsTheElementsAndMovesThem) {
    std::vector<int> deck(20);
    std::iota(deck.begin(), deck.end(), 0);
    auto shuffled = deck;
    Random::shuffle(shuffled);
    // Holds because the seed is fixed: the same permutation comes up on each run, and it is not
    // the identity.
    EXPECT_NE(shuffled, deck);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, deck);
    std::vector<int> none, one{5};
    // Empty and one-element vectors have nothing to swap, and a size - 1 taken on the empty one
    // would wrap around.
    Random::shuffle(none);
    Random::shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(RandomTest, ScriptedAnswersComeFirstThenTheSeededStreamGoesOnUntouched) {
    // Draws over 1..6 ('s') interleaved with draws over 30..750 ('o').
    const std::string pattern = "osossosssos";
    auto draw = [](char kind) { return kind == 's' ? Random::randomInt(1, 6) : Random::randomInt(30, 750); };

    ASSERT_TRUE(Random::script(1, 6, {6, 6, 1}));
    std::vector<int> scriptedRun;
    for (char kind : pattern) scriptedRun.push_back(draw(kind));
    EXPECT_EQ(Random::scriptedLeft(1, 6), 0u);

    // The first three 's' draws gave the script; taking them out leaves exactly what an
    // unscripted run of the remaining draws gives, because a scripted answer uses no seed.
    std::vector<int> answered, rest;
    std::string restPattern;
    // The script answers the draws at positions 1, 3 and 4. The other eight, in order, form the
    // pattern "ooosssos".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == 's' && answered.size() < 3) {
            answered.push_back(scriptedRun[i]);
        } else {
            rest.push_back(scriptedRun[i]);
            restPattern += pattern[i];
        }
    }
    EXPECT_EQ(answered, (std::vector<int>{6, 6, 1}));
    // The scripted run also began right after a reset, so both runs read the stream from the same
    // point.
    Random::reset();
    std::vector<int> plain;
    for (char kind : restPattern) plain.push_back(draw(kind));
    EXPECT_EQ(rest, plain);
}

TEST_F(RandomTest, ScriptIsForExactlyOneRange) {
    ASSERT_TRUE(Random::script(1, 6, {4}));
    // These two ranges overlap 1..6 but are not equal to it, so neither draw may take the waiting
    // answer.
    Random::randomInt(1, 5);
    Random::randomInt(0, 6);
    EXPECT_EQ(Random::scriptedLeft(1, 6), 1u);
    EXPECT_EQ(Random::randomInt(6, 1), 4);  // the same range, ends given the other way round
}

TEST_F(RandomTest, ScriptAppendsAndRefusesAnswersOutsideItsRange) {
    ASSERT_TRUE(Random::script(1, 3, {1}));
    ASSERT_TRUE(Random::script(1, 3, {2, 3}));
    // The list is refused as a whole: 2 would fit, but 4 does not, and the count staying at 3
    // shows that 2 was not added either.
    EXPECT_FALSE(Random::script(1, 3, {2, 4}));
    EXPECT_EQ(Random::scriptedLeft(1, 3), 3u);
    EXPECT_EQ(draws(3, 1, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(RandomTest, EngineSpellingDrawsFromTheSameSource) {
    ASSERT_TRUE(Random::script(1, 12, {9}));
    // A script set through one class is answered through the other. The two resets below then show
    // that the seeded stream is shared as well.
    EXPECT_EQ(engine::RandomHelper::random_int(1, 12), 9);
    Random::reset();
    const int a = engine::RandomHelper::random_int(1, 100);
    Random::reset();
    EXPECT_EQ(Random::randomInt(1, 100), a);
}

TEST_F(RandomTest, ResetForgetsScriptsAndReseeds) {
    Random::seed(5);
    Random::script(1, 6, {3});
    Random::reset();
    EXPECT_EQ(Random::scriptedLeft(1, 6), 0u);
    // The first output for seed 1, so the seed 5 set above is gone along with the script.
    EXPECT_EQ(Random::arc4random(), 1791095845u);
}

}  // namespace
