// Letting go of a tool before its step has ended: it flies home, the hint is pointed again, the
// lock holds 0.6 s, the work done so far is kept, and the step can still be finished.
#include "tests/bath/bath_fixture.h"

#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

#include <optional>

using namespace engine;

namespace {

using Step = BathTest::Step;

struct Release {
    const char* name;
    Step step;
    int movesBefore;  // counted moves made on the target before letting go
    Vec2 hintFrom;
    Vec2 hintTo;
    bool hintRestarts;
    Node* (*held)(bath_view*);  // what the finger drags
    Vec2 home;                  // where it lies once back
    bool goesHome;              // hidden at home and its panel shown in its place, else left in view
    bool loops;                 // the tool has a sound loop
    int movesInAll;             // counted moves the whole step takes, 0 when not fixed
};

const Release kReleases[] = {
    {"toy", Step::Toys, 0, {649.2f, 766.2f}, {158.4f, 149.6f}, true, [](bath_view* b) -> Node* { return b->panelToys[1]; },
     {699, 799}, false, false, 1},
    {"comb", Step::Comb, 30, {544.8f, 432.7f}, {351.6f, 631.9f}, true, [](bath_view* b) -> Node* { return b->comb; },
     {674, 419}, true, true, 235},
    {"trimmer", Step::Trimmer, 30, {602.4f, 428.2f}, {94.8f, 329.0f}, true,
     [](bath_view* b) -> Node* { return b->trimmer; }, {645.6f, 410.0f}, true,
     true, 235},
    {"shampoo_brush", Step::BrushToHead, 0, {603.6f, 444.4f}, {253.2f, 631.9f}, true,
     [](bath_view* b) -> Node* { return b->shampooDropBrush; }, {664, 413}, false, false, 1},
    {"bottle", Step::Bottle, 0, {592.8f, 465.1f}, {260.4f, 666.1f}, true,
     [](bath_view* b) -> Node* { return b->shampooBottleInHand; }, {668, 486}, true, false, 1},
    {"brushing_untouched", Step::Brushing, 0, {266.4f, 661.6f}, {180.0f, 585.0f}, true,
     [](bath_view* b) -> Node* { return b->brush; }, {376.8f, 674.3f}, false, true,
     0},
    {"brushing_started", Step::Brushing, 10, {266.4f, 661.6f}, {180.0f, 585.0f}, false,
     [](bath_view* b) -> Node* { return b->brush; }, {376.8f, 674.3f}, false, true,
     0},
    {"pipe", Step::Pipe, 0, {630.0f, 329.0f}, {322.8f, 602.1f}, true, [](bath_view* b) -> Node* { return b->showerPipe; },
     {678.0f, 377.7f}, false, false, 1},
    {"shower_untouched", Step::Shower, 0, {625.2f, 330.8f}, {313.2f, 581.4f}, true,
     [](bath_view* b) -> Node* { return b->showerPipe; }, {678.0f, 377.7f}, false,
     true, 0},
    {"shower_started", Step::Shower, 10, {625.2f, 330.8f}, {313.2f, 581.4f}, false,
     [](bath_view* b) -> Node* { return b->showerPipe; }, {678.0f, 377.7f}, false,
     true, 0},
    {"towel", Step::Towel, 30, {582.0f, 446.2f}, {246.0f, 549.0f}, true, [](bath_view* b) -> Node* { return b->towel; },
     {662.4f, 450.7f}, true, true, 123},
    {"soap", Step::Soap, 30, {570.0f, 433.6f}, {266.4f, 558.9f}, true, [](bath_view* b) -> Node* { return b->soap; },
     {669, 411}, false, true, 123},
    {"rinse", Step::Rinse, 30, {652.8f, 330.8f}, {232.8f, 540.8f}, true,
     [](bath_view* b) -> Node* { return b->showerPipe; }, {678.0f, 377.7f}, false,
     true, 103},
    {"dryer", Step::Dryer, 30, {618.0f, 444.4f}, {213.6f, 572.4f}, true, [](bath_view* b) -> Node* { return b->dryer; },
     {619.2f, 421.9f}, true, true, 80},
};

// Where the finger lets go: a spot on the window that no target covers, and one far outside it.
struct LetGo {
    const char* name;
    Vec2 at;
};
const LetGo kLetGo[] = {{"on_screen", {650, 900}}, {"off_screen", {-300, 1500}}};

class BathReleaseTest : public BathTest, public ::testing::WithParamInterface<std::tuple<Release, LetGo>> {};

// What the work on the target amounts to, so that the release can be shown to keep it.
std::vector<int> progressOf(bath_view* b) {
    std::vector<int> v{b->combHair->getOpacity(), b->trimHair->getOpacity(), b->bodyWater->getOpacity(),
                       b->bodySoap->getOpacity(), b->bubblesGrown, b->bubblesWashed, b->toysPlaced,
                       static_cast<int>(b->progressBar->getPercentage() * 1000)};
    for (int k = 1; k <= 14; ++k) v.push_back(b->shampooBubbles[k]->getOpacity());
    return v;
}

}  // namespace

TEST_P(BathReleaseTest, TheToolGoesHomeAndTheStepCanStillBeFinished) {
    const auto& [r, letGo] = GetParam();
    const Tool& tool = BathTest::tool(r.step);
    openBath();
    playUpTo(r.step);
    pick(tool);
    ASSERT_EQ(tool.flag(bath()), tool.holdValue);
    bath_view* b = bath();
    rubTimes(tool.workAt(*this, bath()), r.movesBefore);
    ASSERT_EQ(tool.flag(b), tool.holdValue) << "still working";
    const std::vector<int> before = progressOf(b);
    const int returns = plays("return_tool.mp3");

    move(letGo.at);
    up(letGo.at);
    EXPECT_EQ(tool.flag(b), tool.pickValue);
    EXPECT_EQ(plays("return_tool.mp3"), returns + 1);
    EXPECT_EQ(b->handStart, r.hintFrom);
    EXPECT_EQ(b->handEnd, r.hintTo);
    EXPECT_EQ(b->isScheduled(&bath_view::callhandpointer), r.hintRestarts);
    EXPECT_FALSE(b->handPointer->isVisible());
    if (r.loops) {
        EXPECT_EQ(AudioEngine::getState(bathLoopId(b, r.step)), AudioState::None) << "the loop is stopped";
    }
    EXPECT_EQ(progressOf(b), before) << "the work done is kept";

    advance(0.5);
    EXPECT_EQ(b->touchLock, 1) << "locked while the tool flies home";
    EXPECT_EQ(b->handPointer->isVisible(), r.hintRestarts);
    advance(0.1);
    EXPECT_EQ(b->touchLock, 0);
    Node* held = r.held(b);
    EXPECT_EQ(held->getPosition(), r.home);
    EXPECT_EQ(held->isVisible(), !r.goesHome);
    EXPECT_TRUE(idle(held));
    if (r.goesHome) {
        EXPECT_TRUE(tool.pickNode(b)->isVisible()) << "its panel shows again";
    }

    int rest = -1;
    switch (r.step) {
        case Step::Toys: playToys(); break;
        case Step::Pipe: playPipeFirstUse(); rest = 1; break;
        case Step::Brushing: rest = playBrushing(); break;
        case Step::Shower: rest = playShower(); break;
        default: rest = playTool(tool); break;
    }
    if (r.step != Step::Toys) {
        EXPECT_GE(rest, 0) << "picked again, the step ends";
        if (r.movesInAll > 0) {
            EXPECT_EQ(rest, r.movesInAll - r.movesBefore);
        }
    }
    playSteps(static_cast<Step>(static_cast<int>(r.step) + 1), Step::Next);
    EXPECT_EQ(screenName(), "bath_view_cloth") << "the bath can still be finished";
}

INSTANTIATE_TEST_SUITE_P(Tools, BathReleaseTest, ::testing::Combine(::testing::ValuesIn(kReleases), ::testing::ValuesIn(kLetGo)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });
