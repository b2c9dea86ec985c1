// The chain of stages played as its callers play it: each stage's arrivals, sounds, hint,
// step and unlock from one table; the nail flight, the strips, the finale and the barking.
#include "tests/garden/garden_fixture.h"

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"

#include <climits>
#include <functional>
#include <vector>

using namespace engine;

namespace {

using G = PuppyMessyGardenView;
using NodeOf = Node* (*)(G*);

// One node a stage brings in, with the place where it must stand at endsAt. Times count from the
// ToolCome call, so a delayed move has its delay included: the brush of stage 17 starts at 1 and
// ends at 1.5.
struct Arrival {
    NodeOf node;
    Vec2 to;
    float endsAt;       // seconds after the call
    const char* sound;  // played when the move starts, or null
    // Sets the time of the sound check, one frame after the start. Where sound is null it is not
    // read, and only endsAt is checked.
    float startsAt = 0;
};

enum class Hint { None, Hand, Arrow };

// What one ToolCome call must do. A row holds both the values its caller writes beforehand and the
// results playStage looks for afterwards.
struct Stage {
    int n;
    // Written to touchLock before the call. It is never 0 in the table, so a later 0 can only come
    // from the stage itself.
    int callerLock;
    int callerStep;  // -1: the caller writes none
    std::vector<Arrival> arrivals;
    Hint hint;
    // For a hand, the full position is compared right after the call if the hint delay is 1. For
    // an arrow, only x is compared.
    Vec2 from;  // hand start, or the arrow's point
    Vec2 to;
    float unlockAt;  // < 0: the stage frees no lock
    // Expected straight after the call and again when the row's checks are done. Stage 1 is the
    // exception: it writes its step a second later, so only the final check applies.
    int stepAfter;
    // Seconds until the hint starts. A hand then needs one more second to reach its goal, so stage
    // 23 with a delay of 9 has its hand checked at 10 s.
    float hintDelay = 1;
};

const char* kCome = "panel_come.mp3";

// Stages in the order the garden plays them; 25 comes twice, as every house-strip Done calls it.
const std::vector<Stage>& stages() {
    static const std::vector<Stage> all = {
        {1, 1, -1,
         {{[](G* g) -> Node* { return g->garbageBagBack; }, {176, 157}, 0.5f, kCome},
          {[](G* g) -> Node* { return g->garbageBag; }, {176, 157}, 0.5f, nullptr}},
         Hint::Hand, {496.484f, 167.454f}, {206, 273}, 1, 1},
        {2, 1, -1, {}, Hint::Arrow, {367.38f, 310.88f}, {}, 1, 3},
        {3, 1, -1, {}, Hint::Hand, {689, 660}, {188, 218}, 1, 5},
        {4, 1, -1,
         {{[](G* g) -> Node* { return g->broom; }, {630, 226}, 1, kCome},
          {[](G* g) -> Node* { return g->dustpan; }, {154, 631}, 1, nullptr}},
         Hint::Hand, {639, 143}, {418, 540}, 1, 8},
        {5, 1, -1, {}, Hint::Hand, {182.82f, 571.87f}, {188.96f, 218.77f}, 1, 11},
        {6, 1, -1,
         {{[](G* g) -> Node* { return g->dustbinLid; }, {597, 284}, 1, kCome},
          {[](G* g) -> Node* { return g->dustbin; }, {595, 216}, 1, nullptr},
          {[](G* g) -> Node* { return g->dustbinUp; }, {595, 216}, 1, nullptr}},
         Hint::Hand, {181, 211}, {605, 388}, 1, 14},
        {7, 2, 15, {}, Hint::Arrow, {480, 589}, {}, 1, 17},
        {8, 1, -1, {}, Hint::Hand, {413, 531}, {637, 290}, 1, 19},
        {9, 1, 21,
         {{[](G* g) -> Node* { return g->broom; }, {630, 226}, 1, kCome},
          {[](G* g) -> Node* { return g->dustpan; }, {105, 781}, 1, nullptr}},
         Hint::Hand, {639, 143}, {418, 540}, 1, 21},
        {10, 1, -1,
         {{[](G* g) -> Node* { return g->dustbinLid; }, {597, 284}, 1, kCome},
          {[](G* g) -> Node* { return g->dustbin; }, {595, 216}, 1, nullptr}},
         Hint::Hand, {107, 719}, {590, 294}, 1, 24},
        {11, 1, -1,
         {{[](G* g) -> Node* { return g->newPot; }, {244, 569}, 1, kCome},
          {[](G* g) -> Node* { return g->mudTrolleyLayer; }, {0, 0}, 1, nullptr}},
         Hint::Hand, {482, 418}, {245, 680}, 1, 27},
        {12, 1, -1, {{[](G* g) -> Node* { return g->seedsThumb; }, {607, 127}, 1, kCome}}, Hint::Hand, {635, 102},
         {247, 680}, 1, 30},
        {13, 1, 32, {{[](G* g) -> Node* { return g->waterCanThumb; }, {590, 115}, 1, kCome}}, Hint::Hand, {635, 102},
         {247, 680}, 1, 32},
        {14, 1, 34, {{[](G* g) -> Node* { return g->sunThumb; }, {590, 115}, 1, kCome}}, Hint::Hand, {635, 102},
         {530, 863}, 1, 34},
        {15, 1, -1, {}, Hint::Arrow, {214, 690}, {}, 1, 37},
        {16, 1, 38, {}, Hint::Hand, {635, 102}, {399, 670}, 1, 38},
        {17, 1, 40,
         {{[](G* g) -> Node* { return g->brushThumb; }, {613, 119}, 1.5f, kCome, 1},
          {[](G* g) -> Node* { return g->progressBack; }, {40, 504}, 1.4f, nullptr, 1}},
         Hint::Hand, {635, 102}, {437, 578}, 1, 40},
        {18, 1, 42,
         {{[](G* g) -> Node* { return g->showerThumb; }, {635, 58}, 1.5f, kCome, 1},
          {[](G* g) -> Node* { return g->progressBack; }, {40, 504}, 1.4f, nullptr, 1}},
         Hint::Hand, {635, 102}, {437, 578}, 1, 42},
        {19, 1, -1, {}, Hint::Arrow, {342, 600}, {}, 1, 45},
        {20, 1, 46,
         {{[](G* g) -> Node* { return g->dustbinLid; }, {597, 180}, 1, kCome},
          {[](G* g) -> Node* { return g->dustbinUp; }, {595, 116}, 1, nullptr}},
         Hint::Hand, {347, 637}, {595, 210}, 1, 46},
        {21, 1, 48, {{[](G* g) -> Node* { return g->roofThumb; }, {568, 129}, 1, kCome}}, Hint::Hand, {604, 193},
         {354, 637}, 1, 48},
        {22, 1, 50, {{[](G* g) -> Node* { return g->drillThumb; }, {604, 107}, 1, kCome}}, Hint::Hand, {544, 147},
         {316, 644}, 1, 50},
        // The nail flight calls stage 24 itself at 8 s, which frees the lock at 9 s.
        {23, 1, 52,
         {{[](G* g) -> Node* { return g->nail[1]; }, {310.27f, 677.8f}, 1, "woosh.mp3"},
          {[](G* g) -> Node* { return g->nail[8]; }, {385.02f, 653.24f}, 8, nullptr, 7},
          {[](G* g) -> Node* { return g->hammerThumb; }, {604, 107}, 9, kCome, 8}},
         Hint::Hand, {544, 147}, {316, 644}, 9, 52, 9},
        {25, 1, 54,
         {{[](G* g) -> Node* { return g->categoryTab[1]; }, {150, 95}, 0.5f, "woosh.mp3"},
          {[](G* g) -> Node* { return g->categoryTab[4]; }, {630, 95}, 2, nullptr, 1.5f}},
         Hint::None, {}, {}, 2, 54},
        {25, 1, 54,
         {{[](G* g) -> Node* { return g->categoryTab[2]; }, {310, 95}, 1, nullptr, 0.5f}},
         Hint::None, {}, {}, 2, 54},
        {26, 1, 54,
         {{[](G* g) -> Node* { return g->stripPanel; }, {382, 99}, 0.5f, "woosh.mp3"},
          {[](G* g) -> Node* { return g->potThumb[1]; }, {160.77f, 76}, 0.6f, nullptr, 0.3f},
          {[](G* g) -> Node* { return g->potThumb[4]; }, {607.23f, 76}, 1.5f, nullptr, 1.2f},
          {[](G* g) -> Node* { return g->nextPageArrow; }, {721, 95}, 1.5f, nullptr, 1.2f},
          {[](G* g) -> Node* { return g->prevPageArrow; }, {45, 95}, 1.5f, nullptr, 1.2f}},
         Hint::None, {}, {}, 1, 54},
        {30, 2, 54,
         {{[](G* g) -> Node* { return g->overviewWall; }, {177, 591}, 0, nullptr},
          {[](G* g) -> Node* { return g->overviewDoor; }, {238.59f, 528.89f}, 0, nullptr},
          {[](G* g) -> Node* { return g->overviewMainDoor; }, {183.3f, 533.49f}, 0, nullptr},
          {[](G* g) -> Node* { return g->overviewRoof; }, {179.2f, 701}, 0, nullptr},
          {[](G* g) -> Node* { return g->overviewFlower; }, {185, 527}, 0, nullptr},
          {[](G* g) -> Node* { return g->overviewPot; }, {232, 727}, 0, nullptr}},
         Hint::None, {}, {}, -1, 54},
        {27, 2, 54, {}, Hint::Arrow, {647, 444}, {}, 1, 54, 2},
        {28, 2, 54,
         {{[](G*) -> Node* { return coin_PuppyMessyGarden_View->nextButton; }, {295, 970}, 1, nullptr}},
         Hint::None, {}, {}, -1, 54},
    };
    return all;
}

// The top bar's attention pick draws over 1..4 too, so the bark's range answers one value only.
std::vector<int> always(int value) { return std::vector<int>(50, value); }

// Counts the actions on the node and, by recursion, on everything below it, so a move started
// anywhere in the scene shows up in the total.
std::size_t runningActions(const Node* n) {
    std::size_t count = n->getNumberOfRunningActions();
    for (const Node* c : n->getChildren()) count += runningActions(c);
    return count;
}

}  // namespace

// Plays table rows against a frame counter. Expected times become frame numbers relative to the
// call, at 60 frames a second, so a check can look at the frame just before an event and at the
// event's own frame.
class GardenChainTest : public GardenTest {
protected:
    // Steps until `seconds` after the stage's call; the call happened between frames at `called`.
    void stepTo(int called, float seconds) {
        // Adding a half rounds to the nearest frame, which keeps float error from losing one: 1.4
        // s gives 84, and 1 s less a sixtieth gives 59. A target already passed steps nothing, so
        // callers must ask for times in ascending order.
        const int target = called + static_cast<int>(seconds * 60 + 0.5f);
        while (frame_ < target) {
            step();
            ++frame_;
        }
    }
    // Plays one stage and checks it against its row.
    void playStage(G* g, const Stage& s) {
        SCOPED_TRACE("stage " + std::to_string(s.n));
        Hand_Indication* hints = Hand_PuppyMessyGarden_View;
        // Lock and step go in before the call, as the stage's caller in the garden would write
        // them. A row with -1 keeps the step the previous stage left, which is why the rows depend
        // on their order.
        g->touchLock = s.callerLock;
        if (s.callerStep >= 0) g->step = s.callerStep;
        // Cleared before the call, so that a sound counted below belongs to this stage and not to
        // an earlier one that used the same file.
        AudioLog::clear();
        const int called = frame_;
        g->ToolCome(s.n);
        // With the usual delay the hand is put at its start during the call. Stage 23 shows its
        // hint only at 9 s, so there is nothing to compare yet.
        if (s.hint == Hint::Hand && s.hintDelay == 1) {
            EXPECT_EQ(hints->hintHand->getPosition(), s.from);
        }
        // Stage 1 writes its step from a delayed action, so it is left out here.
        if (s.n != 1) {
            EXPECT_EQ(g->step, s.stepAfter) << "written at once";
        }
        // Checkpoints in time order: each arrival's sound and end, the hint, the unlock.
        struct Check {
            float at;
            std::function<void()> check;
        };
        std::vector<Check> checks;
        for (const Arrival& a : s.arrivals) {
            // One frame of slack lets a sound that begins with a delayed action be logged: a start
            // at 1 s is looked for at frame 61. At least one play is asked for, since several
            // moves may share a file.
            if (a.sound)
                checks.push_back({a.startsAt + 1.f / 60, [a] { EXPECT_GE(plays(a.sound), 1) << a.sound << " with the move"; }});
            checks.push_back({a.endsAt, [g, a] { EXPECT_EQ(a.node(g)->getPosition(), a.to) << "arrival ending at " << a.endsAt; }});
        }
        if (s.hint == Hint::Hand) {
            // One second after the hint starts the hand must have reached its goal and be fully
            // opaque.
            checks.push_back({s.hintDelay + 1, [hints, s] {
                                  EXPECT_EQ(hints->hintHand->getPosition(), s.to) << "hand";
                                  EXPECT_EQ(hints->hintHand->getOpacity(), 255);
                              }});
        } else if (s.hint == Hint::Arrow) {
            // The arrow must be hidden a frame before its delay ends and shown a frame after. For
            // a delay of 1 that means frames 59 and 61; frame 60 itself is left open.
            checks.push_back({s.hintDelay - 1.f / 60, [hints] { EXPECT_FALSE(hints->hintArrow->isVisible()); }});
            checks.push_back({s.hintDelay + 1.f / 60, [hints, s] {
                                  EXPECT_TRUE(hints->hintArrow->isVisible());
                                  EXPECT_FLOAT_EQ(hints->hintArrow->getPositionX(), s.from.x);
                              }});
        }
        if (s.unlockAt >= 0) {
            // The lock is tested on two neighbouring frames, so an unlock that is one frame early
            // or late fails. For unlockAt 1, frame 59 is still locked and frame 60 is free.
            checks.push_back({s.unlockAt - 1.f / 60, [g] { EXPECT_NE(g->touchLock, 0) << "locked until its time"; }});
            checks.push_back({s.unlockAt, [g] { EXPECT_EQ(g->touchLock, 0) << "unlocked"; }});
        }
        // The checks were added by kind, not by time, and stepTo cannot go back, so they are
        // sorted first. The stable sort keeps checks of the same frame in the order they were
        // added.
        std::stable_sort(checks.begin(), checks.end(), [](const Check& a, const Check& b) { return a.at < b.at; });
        for (const Check& c : checks) {
            stepTo(called, c.at);
            c.check();
        }
        // Short stages run on to 2.5 s, which gives a stage that should free no lock time to do so
        // wrongly. Stage 23 is past this point already, after its hand check at 10 s, and steps no
        // further.
        stepTo(called, 2.5f);
        if (s.unlockAt < 0) {
            EXPECT_NE(g->touchLock, 0) << "this stage frees no lock";
        }
        EXPECT_EQ(g->step, s.stepAfter);
        // The next row expects its arrow to be hidden until its delay is over, so nothing of this
        // hint may stay on screen.
        Hand_PuppyMessyGarden_View->HideHand();
        Hand_PuppyMessyGarden_View->HideArrow1();
    }

    int frame_ = 0;
};

// Walks all the rows in one garden, without reopening it, so a stage also has to work on what the
// stages before it left behind.
TEST_F(GardenChainTest, EveryStageBringsItsToolsHintAndUnlockInTheChainsOrder) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    // The entry already ran stage 1; let it settle, then walk the chain from the start.
    advance(3);
    Hand_PuppyMessyGarden_View->HideHand();
    // No stage may move these two pots, so their places are kept for comparison after the last
    // row.
    Vec2 potRight = g->potRight->getPosition();
    Vec2 potMiddle = g->potMiddle->getPosition();
    for (const Stage& s : stages()) {
        playStage(g, s);
        // Stage 26 opens the pot strip. The table checks thumbnails 1 and 4; here all four must
        // stand on the same height, with category 5 open.
        if (s.n == 26) {
            for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(g->potThumb[k]->getPositionY(), 76) << k;
            EXPECT_EQ(g->category, 5);
        }
        // Stage 27 opens the box strip: its ten slots get their height, boxState becomes 1 and the
        // open category is 6.
        if (s.n == 27) {
            for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ(g->stripSlot[i].y, 92.11f) << i;
            EXPECT_EQ(g->boxState, 1);
            EXPECT_EQ(g->category, 6);
        }
        if (s.n == 30) {
            for (Sprite* o : {g->overviewPot, g->overviewFlower, g->overviewWall, g->overviewRoof, g->overviewMainDoor,
                              g->overviewDoor}) {
                EXPECT_TRUE(o->isVisible());
                EXPECT_FLOAT_EQ(o->getScale(), 0.85f);
            }
        }
        // Later rows build on this one's result, so going on after a failure would only bury the
        // first wrong stage under others.
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(g->potRight->getPosition(), potRight);
    EXPECT_EQ(g->potMiddle->getPosition(), potMiddle);
    EXPECT_TRUE(g->puppy->isVisible());
}

TEST_F(GardenChainTest, TheNailsLandOneASecondAndTheHammerComesWithTheEighth) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    advance(3);
    // The same lock and step that the row for stage 23 has its caller write.
    g->touchLock = 1;
    g->step = 52;
    AudioLog::clear();
    g->ToolCome(23);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(g->nail[k]->isVisible()) << k;
    for (int k = 1; k <= 8; ++k) {
        // The sum is 59 for every k, and the single step below makes it 60. Nail k is therefore
        // checked one frame before its second is up and again on the landing frame: for k = 3,
        // frames 179 and 180.
        step(60 * k - 1 - (60 * (k - 1)));
        EXPECT_EQ(plays("metalhitsound.mp3"), k - 1) << "before nail " << k << " lands";
        // The flight sound is already one ahead of the landings, because nail k took off when nail
        // k - 1 landed.
        EXPECT_EQ(plays("woosh.mp3"), k) << "nail " << k << " flies";
        step();
        EXPECT_EQ(plays("metalhitsound.mp3"), k) << "nail " << k << " lands";
        // The places are indexed by nail number, so nail k belongs at entry k.
        EXPECT_EQ(g->nail[k]->getPosition(), G::kNailPlaces[static_cast<std::size_t>(k)]) << "nail " << k;
        // The sparkle belongs to the finished roof and must not exist before the last nail is in.
        if (k < 8) {
            EXPECT_EQ(g->roofSparkle, nullptr);
        }
    }
    // At 8 s: the eighth nail, the sparkle over the new roof and the hammer, in one frame.
    ASSERT_NE(g->roofSparkle, nullptr);
    EXPECT_EQ(g->roofSparkle->getParent(), g);
    EXPECT_EQ(g->roofSparkle->getPosition(), g->newRoof->getPosition());
    EXPECT_FLOAT_EQ(g->roofSparkle->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(g->roofSparkle->getDuration(), 1);
    EXPECT_EQ(plays("coloring_selected.mp3"), 1);
    // The hammer is still on its way in this frame. The 60 frames below bring it to its place at 9
    // s, and only then is the lock free.
    EXPECT_GT(g->hammerThumb->getNumberOfRunningActions(), 0u);
    EXPECT_NE(g->touchLock, 0);
    step(60);
    EXPECT_EQ(g->touchLock, 0);
    EXPECT_EQ(g->hammerThumb->getPosition(), (Vec2{604, 107}));
}

TEST_F(GardenChainTest, NumbersOutsideTheChainChangeNothing) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    advance(2.5);
    g->touchLock = 1;
    // The neighbours of the valid numbers, 0 and 31, the gap at 29, a negative number and both
    // ends of int.
    for (int n : {0, 29, 31, -1, INT_MAX, INT_MIN}) {
        const std::string before = dump();
        // An action that was only just started may not have changed anything a dump shows, so the
        // running actions are counted as well.
        const std::size_t actions = runningActions(scene());
        g->ToolCome(n);
        EXPECT_EQ(dump(), before) << n;
        EXPECT_EQ(runningActions(scene()), actions) << n;
        EXPECT_FALSE(g->isScheduled(&G::touchmanage)) << n;
        EXPECT_EQ(g->step, 1) << n;
    }
    // A wrongly scheduled unlock would need time to fire; after two more seconds the lock must
    // still hold the 1 written above.
    advance(2);
    EXPECT_EQ(g->touchLock, 1);
}

TEST_F(GardenChainTest, TheFinaleShowsThePuppyRevealsNextAndBarksForever) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    advance(3);
    // The three ranges are those of a bark's draws: which bark, the wait before it and the wait
    // after it. Bark 4 is repeated so that the top bar's draws from the same range cannot use it
    // up.
    Random::script(1, 4, always(4));
    Random::script(1, 2, {2, 1});
    Random::script(10, 12, {10, 12});
    coin_panal* bar = coin_PuppyMessyGarden_View;
    g->touchLock = 2;
    AudioLog::clear();
    g->ToolCome(28);
    EXPECT_TRUE(g->puppy->isVisible());
    // Frame 59 is just short of the one-second move, and the next step completes it.
    step(59);
    EXPECT_NE(bar->nextButton->getPosition(), (Vec2{295, 970}));
    step();
    EXPECT_EQ(bar->nextButton->getPosition(), (Vec2{295, 970}));
    step();
    EXPECT_TRUE(bar->nextParticle->isActive());
    // Under 0.05 s means fewer than three frames old, so the particle must have been restarted at
    // about this moment. Sixty frames later the same limit holds again only if it was restarted in
    // between.
    EXPECT_LT(bar->nextParticle->getElapsed(), 0.05);
    step(60);
    EXPECT_LT(bar->nextParticle->getElapsed(), 0.05) << "restarted every second";
    EXPECT_EQ(plays("CP_Full_Screen.mp3"), 1) << "at 2 s";
    EXPECT_TRUE(g->fullScreenParticle->isActive());
    // Bark 4 after 2 + 2 s, then again after 10 + 1 s more.
    step(118);
    EXPECT_EQ(plays("Dog_Animation_Sound_4.mp3"), 0);
    step();
    EXPECT_EQ(plays("Dog_Animation_Sound_4.mp3"), 1) << "the first bark at 4 s";
    // The second bark comes after the first round's second wait of 10 and the next round's first
    // wait of 1, which is 660 frames.
    step(60 * 11 - 1);
    EXPECT_EQ(plays("Dog_Animation_Sound_4.mp3"), 1);
    step();
    EXPECT_EQ(plays("Dog_Animation_Sound_4.mp3"), 2) << "the second bark 10 + 1 s later";
    EXPECT_NE(g->touchLock, 0) << "only the top bar answers after the finale";

    // Next, tapped once it runs no action, leads to the between-activities screen.
    Sprite* next = bar->nextButton;
    // A tap can go unanswered, so it is tried up to five times. Each try waits until Next is at
    // rest and reads its position afresh, since a moving button would be missed.
    for (int attempt = 0; attempt < 5 && screenName() == "PuppyMessyGardenView"; ++attempt) {
        ASSERT_TRUE(waitFor([next] { return idle(next); }, "Next to rest"));
        const Vec2 p = centreOf(next);
        tap(p.x, p.y);
        waitFor([this, next] { return screenName() != "PuppyMessyGardenView" || idle(next); }, "the Next tap", 2);
    }
    waitFor([this] { return screenName() == "loading_screen_complete"; }, "the between-activities screen", 3);
    EXPECT_EQ(LEVELNO, 4);
}

struct BarkCase {
    int bark, firstWait, secondWait;
};

// Calls the barking directly, without the finale's 2 s in front. The cases cover all four barks
// and both ends of the two waits.
class GardenBarkTest : public GardenTest, public ::testing::WithParamInterface<BarkCase> {};

TEST_P(GardenBarkTest, EachBarkIsDrawnBarkFirstWaitSecondWait) {
    const BarkCase& c = GetParam();
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    Random::script(1, 4, always(c.bark));
    Random::script(1, 2, {c.firstWait});
    Random::script(10, 12, {c.secondWait});
    AudioLog::clear();
    g->Dog_Idel_Sound();
    // One of the 50 scripted barks and the single value of each wait are gone at once, so all
    // three are drawn during the call, before any frame runs.
    EXPECT_EQ(Random::scriptedLeft(1, 4), 49u);
    EXPECT_EQ(Random::scriptedLeft(1, 2), 0u);
    EXPECT_EQ(Random::scriptedLeft(10, 12), 0u);
    const std::string file = "Dog_Animation_Sound_" + std::to_string(c.bark) + ".mp3";
    step(60 * c.firstWait - 1);
    EXPECT_EQ(plays(file), 0);
    step();
    EXPECT_EQ(plays(file), 1);
    // The next round's first wait is not scripted, but its range ends at 2, so two extra seconds
    // are enough for the second bark. A third is at least 11 s further on and cannot spoil the
    // count.
    step(60 * c.secondWait + 60 * 2);
    EXPECT_EQ(plays(file), 2) << "it schedules itself again";
}

INSTANTIATE_TEST_SUITE_P(Ends, GardenBarkTest,
                         ::testing::Values(BarkCase{1, 1, 10}, BarkCase{4, 2, 12}, BarkCase{2, 1, 12}, BarkCase{3, 2, 10}),
                         [](const auto& info) {
                             return "bark" + std::to_string(info.param.bark) + "_wait" +
                                    std::to_string(info.param.firstWait) + "_" + std::to_string(info.param.secondWait);
                         });

TEST_F(GardenTest, TheGarbageMarkerBlinksOverTheFirstFreePiece) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    // At entry it marks piece 1.
    EXPECT_GT(g->garbageParticle[1]->getNumberOfRunningActions(), 0u);
    advance(0.5);
    EXPECT_TRUE(g->garbageParticle[1]->isVisible()) << "the marker's hide and next show fall in one step";
    struct Case {
        const char* name;
        // The opacity carries a piece's state: 255 is free, 254 is held and 253 is in the bag. The
        // marker belongs to the first piece with 255, so with piece 1 at 254 it goes to piece 2.
        std::vector<std::uint8_t> opacities;  // pieces 1..7
        int marked;                           // 0: none
    };
    const std::vector<Case> cases = {
        {"all seven in the bag", {253, 253, 253, 253, 253, 253, 253}, 0},
        {"piece 1 held", {254, 255, 255, 255, 255, 255, 255}, 2},
        {"pieces 1 to 5 done, 6 held", {253, 253, 253, 253, 253, 254, 255}, 7},
        {"all free", {255, 255, 255, 255, 255, 255, 255}, 1},
    };
    for (const Case& c : cases) {
        for (int k = 1; k <= 7; ++k) {
            // Removes the blinking left by the entry or the previous case, so the action counts
            // below come from this call alone.
            g->garbageParticle[k]->stopAllActions();
            g->garbageParticle[k]->setVisible(false);
            g->garbage[k]->setOpacity(c.opacities[static_cast<std::size_t>(k - 1)]);
        }
        g->Show_Dustbin_Particle_Hint();
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(g->garbageParticle[k]->getNumberOfRunningActions() > 0, k == c.marked) << c.name << ", piece " << k;
        advance(2.5);
        if (c.marked) {
            EXPECT_TRUE(g->garbageParticle[c.marked]->isVisible()) << c.name;
        }
    }
}

TEST_F(GardenTest, StageOneWritesItsStepAfterASecondAndPulsesTheGarbage) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    // Opening has already called stage 1, but its step is written only after the delay, so it
    // still reads 0 here.
    EXPECT_EQ(g->step, 0);
    waitFor([g] { return g->step == 1; }, "step 1");
    for (int k = 1; k <= 7; ++k) EXPECT_GT(g->garbage[k]->getNumberOfRunningActions(), 0u) << k;
    EXPECT_EQ(g->touchLock, 0);
}

// Starts three stages with work far ahead of them and leaves half a second later. Callbacks that
// outlived the garden would be heard as sounds or seen as a change of screen.
TEST_F(GardenTest, LeavingWithDelayedWorkPendingRunsNothingOfIt) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    advance(2);
    g->ToolCome(23);
    g->ToolCome(28);
    g->ToolCome(17);
    advance(0.5);
    LEVELNO = 1;
    ASSERT_TRUE(OpenLevel());
    // The new screen takes over in a frame, not inside OpenLevel, so one step is needed before its
    // name can be read.
    step();
    EXPECT_EQ(screenName(), "bath_view");
    AudioLog::clear();
    // Longer than the latest delay started above, the 9 s of stage 23, so anything still pending
    // would have run by now.
    advance(20);
    EXPECT_EQ(plays("metalhitsound.mp3"), 0);
    EXPECT_EQ(plays("CP_Full_Screen.mp3"), 0);
    EXPECT_EQ(plays("coloring_selected.mp3"), 0);
    EXPECT_EQ(screenName(), "bath_view");
}
