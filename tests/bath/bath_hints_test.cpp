// After each step the hint hand comes back, at its time, pointing at the next gesture; after
// the dryer it stays away.
#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

using Step = BathTest::Step;

struct Hint {
    const char* name;
    Step step;   // the step whose end points the hint
    Vec2 from;
    Vec2 to;
    float after;  // seconds from the step's end
};

const Hint kHints[] = {
    {"toys", Step::Toys, {557, 398}, {314, 587}, 2.7f},
    {"comb", Step::Comb, {602.4f, 428.2f}, {292.0f, 493.0f}, 3.5f},
    {"trimmer", Step::Trimmer, {603.6f, 444.4f}, {253.2f, 631.9f}, 3.5f},
    {"shampoo_brush", Step::BrushToHead, {592.8f, 465.1f}, {260.4f, 666.1f}, 2.2f},
    {"bottle", Step::Bottle, {266.4f, 661.6f}, {180.0f, 585.0f}, 5.0f},
    {"brushing", Step::Brushing, {630.0f, 329.0f}, {322.8f, 602.1f}, 2.5f},
    {"puzzle", Step::Puzzle, {625.2f, 330.8f}, {313.2f, 581.4f}, 2.5f},
    {"shower", Step::Shower, {582.0f, 446.2f}, {246.0f, 549.0f}, 3.5f},
    {"towel", Step::Towel, {570.0f, 433.6f}, {266.4f, 558.9f}, 3.5f},
    {"soap", Step::Soap, {652.8f, 330.8f}, {232.8f, 540.8f}, 3.5f},
    {"rinse", Step::Rinse, {618.0f, 444.4f}, {213.6f, 572.4f}, 3.5f},
};

class BathHintTest : public BathTest, public ::testing::WithParamInterface<Hint> {};

}  // namespace

TEST_P(BathHintTest, TheHintComesBackAtItsTimePointingAtTheNextGesture) {
    const Hint& h = GetParam();
    openBath();
    playUpTo(h.step);
    // Each play ends with the finger lifted one frame after the step's end; the toys' own
    // wait ends on the landing of the fifth toy plus 0.7 s.
    double sinceEnd = 1.0 / 60;
    switch (h.step) {
        case Step::Toys: playToys(); sinceEnd = 0.7; break;
        case Step::Brushing: playBrushing(); break;
        case Step::Puzzle: playPuzzle(); break;
        case Step::Shower: playShower(); break;
        default: playTool(tool(h.step)); break;
    }
    bath_view* b = bath();
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(b->handPointer->isVisible()) << "a step's end hides the hint";
    advance(h.after - sinceEnd - 0.05);
    EXPECT_FALSE(b->handPointer->isVisible());
    advance(0.1);
    EXPECT_TRUE(b->handPointer->isVisible());
    EXPECT_EQ(b->handStart, h.from);
    EXPECT_EQ(b->handEnd, h.to);
    EXPECT_NEAR(b->handPointer->getPositionX(), h.from.x, 30);
}

INSTANTIATE_TEST_SUITE_P(Steps, BathHintTest, ::testing::ValuesIn(kHints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BathTest, ThePuzzleWigglesItsHintBesideTheBoardAndTheDryerLeavesNone) {
    openBath();
    playUpTo(Step::Pipe);
    bath_view* b = bath();
    EXPECT_EQ(playTool(tool(Step::Pipe)), 1) << "the first touch of the foam";
    advance(0.5 + 0.95);
    EXPECT_FALSE(b->handPointer->isVisible());
    advance(0.1);
    EXPECT_TRUE(b->handPointer->isVisible());
    EXPECT_NEAR(b->handPointer->getPositionX(), 344.4f, 6.1f);
    EXPECT_FLOAT_EQ(b->handPointer->getPositionY(), 346.1f);

    waitFor([b] { return b->touchLock == 0; }, "the board");
    playSteps(Step::Puzzle, Step::Dryer);
    playDryer();
    for (int i = 0; i < 4 * 60 && screenName() == "bath_view"; ++i) {
        step();
        ASSERT_FALSE(b->handPointer->isVisible()) << "frame " << i;
    }
}
