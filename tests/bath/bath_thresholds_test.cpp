// How many counted moves end each step, in the screen's own 32-bit float and 8-bit opacity
// arithmetic: one move short the tool is still in hand, the next move ends the step.
#include "tests/bath/bath_fixture.h"

#include "engine/progress_timer.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

struct Threshold {
    BathTest::Step step;
    int moves;
    // The bar one move short of the end: below this (the rinse's +1 a move fills it first).
    float barBelow;
    // What the step leaves behind once it has ended.
    void (*ended)(bath_view*);
};

class BathThresholdTest : public BathTest, public ::testing::WithParamInterface<Threshold> {};

const Threshold kThresholds[] = {
    {BathTest::Step::Comb, 235, 94, [](bath_view* b) { EXPECT_EQ(b->combHair->getOpacity(), 0); }},
    {BathTest::Step::Trimmer, 235, 94, [](bath_view* b) { EXPECT_EQ(b->trimHair->getOpacity(), 0); }},
    {BathTest::Step::Towel, 123, 98, [](bath_view* b) { EXPECT_EQ(b->bodyWater->getOpacity(), 0); }},
    {BathTest::Step::Soap, 123, 98, [](bath_view* b) { EXPECT_EQ(b->bodySoap->getOpacity(), 255); }},
    {BathTest::Step::Rinse, 103, 100.5f, [](bath_view* b) { EXPECT_EQ(b->bodySoap->getOpacity(), 0); }},
    {BathTest::Step::Dryer, 80, 95, [](bath_view* b) { EXPECT_EQ(b->dryerFlag, 2); }},
};

std::string stepName(const ::testing::TestParamInfo<Threshold>& info) {
    std::string name = BathTest::tool(info.param.step).name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

}  // namespace

TEST_P(BathThresholdTest, OneMoveShortTheToolIsStillInHand) {
    const Threshold& t = GetParam();
    const Tool& tool = BathTest::tool(t.step);
    openBath();
    playUpTo(t.step);
    pick(tool);
    ASSERT_EQ(tool.flag(bath()), tool.holdValue);
    const Vec2 at = tool.workAt(*this, bath());
    rubTimes(at, t.moves - 1);
    EXPECT_EQ(tool.flag(bath()), tool.holdValue) << tool.name << " after " << t.moves - 1 << " moves";
    EXPECT_LT(bath()->progressBar->getPercentage(), t.barBelow) << tool.name;
    rubTimes(at, 1);
    EXPECT_NE(tool.flag(bath()), tool.holdValue) << tool.name << " after " << t.moves << " moves";
    EXPECT_EQ(bath()->progressBar->getPercentage(), 100.f) << "the bar is filled when the step ends";
    t.ended(bath());
}

INSTANTIATE_TEST_SUITE_P(Steps, BathThresholdTest, ::testing::ValuesIn(kThresholds), stepName);

// The bar of comb and trimmer reads 94 after their 235 moves (0.4 each, in float), one short of
// what would end the dryer; a bubble grows in 60 contacts and is rinsed in 35.
TEST_F(BathTest, TheCombFillsTheBarToNinetyFourBeforeItIsSetFull) {
    openBath();
    playUpTo(Step::Comb);
    const Tool& comb = tool(Step::Comb);
    pick(comb);
    rubTimes(comb.workAt(*this, bath()), 234);
    EXPECT_NEAR(bath()->progressBar->getPercentage(), 93.6f, 1e-3f);
    EXPECT_EQ(bath()->combHair->getOpacity(), 21);
}

TEST_F(BathTest, ABubbleGrowsInSixtyContactsAndWashesOffInThirtyFive) {
    openBath();
    playUpTo(Step::Brushing);
    bath_view* b = bath();
    Sprite* bubble = b->shampooBubbles[1];
    // Off the bubble's centre, so that the hit box covers bubble 1 alone.
    const Vec2 onlyBubble1 = screenLayer()->convertToNodeSpace(centreOf(bubble)) + Vec2{-40, -40};
    pick(tool(Step::Brushing));
    const Vec2 brushAt = onWindow(onlyBubble1 - Vec2{-50, 0});
    rubTimes(brushAt, 59);
    EXPECT_EQ(bubble->getOpacity(), 177);
    EXPECT_EQ(b->bubblesGrown, 0);
    rubTimes(brushAt, 1);
    EXPECT_EQ(bubble->getOpacity(), 255);
    EXPECT_EQ(b->bubblesGrown, 1);
    for (int k = 2; k <= 14; ++k) EXPECT_EQ(b->shampooBubbles[k]->getOpacity(), 0) << "bubble " << k;
    rubTimes(brushAt, 5);
    EXPECT_EQ(b->bubblesGrown, 1) << "a grown bubble counts once";
    up(brushAt);

    playBrushing();
    playSteps(Step::Pipe, Step::Shower);
    ASSERT_EQ(b->showerFlag, 0);
    pick(tool(Step::Shower));
    const Vec2 showerAt = onWindow(onlyBubble1 - Vec2{-120, -75});
    rubTimes(showerAt, 34);
    EXPECT_EQ(bubble->getOpacity(), 153);
    EXPECT_EQ(b->bubblesWashed, 0);
    rubTimes(showerAt, 1);
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_EQ(b->bubblesWashed, 1);
}
