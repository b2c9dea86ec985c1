// Tool use and stage endings: the sweep rule, the house tools' counts and the bar in 32-bit
// floats, the shovel's two hits, the drill and the hammer on their own, hole 1 at scale 0, and
// the endings' loops, slides and no-ops.
#include "tests/garden/garden_fixture.h"

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"

#include <climits>

using namespace engine;

namespace {

using G = PuppyMessyGardenView;

// The finger for a tool whose hit point rides at `offset` from it, over `target`'s centre.
Vec2 fingerOver(G* g, const Node* target, Vec2 offset) {
    // The offset is subtracted in the garden's own space because its layer can be scaled, so a
    // world distance would differ from a layout one. The hit point is the finger plus the offset:
    // for {-30, -120} the finger is put at the centre plus (30, 120), and the hit point lands back
    // on the centre.
    return g->convertToWorldSpace(g->convertToNodeSpace(ActivityTest::centreOf(target)) - offset);
}

}  // namespace

// The seven leaves are swept in groups of 3, 1 and 3 within one stroke, so both the count per move
// and the ending at seven are seen without lifting the finger.
TEST_F(GardenAtStepTest, OneBroomStrokeSweepsEveryFreeLeafUnderItAndTheSeventhEndsTheStep) {
    G* g = playTo(8, [](G* g) -> Node* { return g->broom; });
    ASSERT_NE(g, nullptr);
    // Stacked on one point, the three leaves are all under the broom's hit point in a single move.
    for (int k = 1; k <= 3; ++k) g->zoomLeaf[k]->setPosition(400, 600);
    down(centreOf(g->broom));
    move(fingerOver(g, g->zoomLeaf[1], {-30, -120}));
    EXPECT_EQ(g->sweptCount, 3) << "three leaves in one move";
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(g->zoomLeaf[k]->getOpacity(), 254) << k;
    // A swept leaf is passed over.
    g->zoomLeaf[4]->setPosition(g->zoomLeaf[1]->getPosition());
    // With its actions stopped leaf 1 stays where leaf 4 now lies, so the next move covers both.
    // The count must then go from 3 to 4, not to 5.
    g->zoomLeaf[1]->stopAllActions();
    move(fingerOver(g, g->zoomLeaf[4], {-30, -120}));
    EXPECT_EQ(g->sweptCount, 4);
    // Four leaves are counted already, so these three on one spot bring the total to seven inside
    // one move.
    for (int k = 5; k <= 7; ++k) g->zoomLeaf[k]->setPosition(250, 300);
    const Vec2 broomAt = fingerOver(g, g->zoomLeaf[5], {-30, -120});
    move(broomAt);
    EXPECT_EQ(g->step, 10) << "the seventh leaf ends the step in the same move";
    // The counter is back at 0 as soon as the step ends, so a later sweep starts afresh.
    EXPECT_EQ(g->sweptCount, 0);
    EXPECT_EQ(g->broom->getOpacity(), 250);
    EXPECT_TRUE(g->dustpanGarbage->isVisible());
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(g->zoomLeaf[k]->isVisible()) << k;
    up(broomAt);
    advance(1.6);
    EXPECT_EQ(g->broom->getPosition(), (g->convertToNodeSpace(broomAt) + Vec2{1000, 0}))
        << "off 1000 to the right of where the sweep ended";
    EXPECT_EQ(g->step, 11) << "the dustpan stage";
}

// One move takes a cobweb from 255 to 250. At 5 a move, 48 moves come down to 15, so the rest goes
// at once in the 48th move and the count stays below the 51 that 255 / 5 would give. Four cobwebs
// make 4 x 48 = 192 moves.
TEST_F(GardenAtStepTest, TheWebBroomClearsACobwebIn48MovesOneCobwebAMove) {
    G* g = playTo(38, [](G* g) -> Node* { return g->webBroomThumb; });
    ASSERT_NE(g, nullptr);
    down(centreOf(g->webBroomThumb));
    // Between cobwebs 2 and 3 only the first in table order fades.
    const Vec2 between = (centreOf(g->cobweb[2]) + centreOf(g->cobweb[3])) * 0.5f - Vec2{0, 100};
    // The hit point rides 100 above the finger, so the finger is 100 below the midpoint of the two
    // cobwebs.
    move(between);
    EXPECT_EQ(g->cobweb[2]->getOpacity(), 250);
    EXPECT_EQ(g->cobweb[3]->getOpacity(), 255);
    // The trial move has faded cobweb 2 and advanced the bar. Both are put back, or the counts
    // below would come out one move off.
    g->cobweb[2]->setOpacity(255);
    g->progressBar->setPercentage(0);
    int moves = 0;
    for (int k = 1; k <= 4; ++k) {
        const Vec2 at = fingerOver(g, g->cobweb[k], {0, 100});
        const int n = rubUntil(at, [g, k] { return g->cobweb[k]->getOpacity() == 0; }, 100);
        EXPECT_EQ(n, 48) << "cobweb " << k;
        moves += n;
        if (k == 4) break;
        // After three cobwebs 144 moves are done. The fourth is rubbed in two parts, 47 moves and
        // then one, so that the bar can be read just before the step ends.
        if (k == 3) {
            // One move before the end: 191 moves of 0.52 in 32-bit floats.
            rubTimes(fingerOver(g, g->cobweb[4], {0, 100}), 47);
            EXPECT_NEAR(g->progressBar->getPercentage(), 191 * 0.52f, 0.01f);
            moves += 47;
            move(fingerOver(g, g->cobweb[4], {0, 100}));
            ++moves;
            break;
        }
    }
    EXPECT_EQ(moves, 192);
    EXPECT_EQ(g->step, 40);
    EXPECT_EQ(g->touchLock, 2);
    // 192 moves of 0.52 add up to 99.84, so the full bar comes from the step's ending and not from
    // the adding.
    EXPECT_FLOAT_EQ(g->progressBar->getPercentage(), 100);
    EXPECT_EQ(g->hitCount, 0);
}

// The brush adds 20 opacity a move and a bubble counts as finished at 240, when it jumps to 255.
// Twelve moves of 20 make that same 240.
TEST_F(GardenAtStepTest, TheBrushRaisesEachBubbleIn12MovesAndABubbleAt220InOne) {
    G* g = playTo(40, [](G* g) -> Node* { return g->brushThumb; });
    ASSERT_NE(g, nullptr);
    down(centreOf(g->brushThumb));
    g->bubble[1]->setOpacity(220);
    move(fingerOver(g, g->bubble[1], {}));
    EXPECT_EQ(g->bubble[1]->getOpacity(), 255) << "220 + 20 is 240: finished in that move";
    EXPECT_EQ(g->hitCount, 1);
    EXPECT_GT(g->bubble[1]->getNumberOfRunningActions(), 0u) << "it pulses";
    move(fingerOver(g, g->bubble[1], {}) + Vec2{1, 0});
    EXPECT_EQ(g->hitCount, 1) << "a finished bubble ignores the brush";
    int moves = 0;
    // The guard on step 41 ends the loop once the last bubble has moved the step on. Bubble 1 is
    // finished already, which leaves the 19 bubbles counted below.
    for (int k = 2; k <= 20 && g->step == 41; ++k)
        moves += rubUntil(fingerOver(g, g->bubble[k], {}), [g, k] { return g->bubble[k]->getOpacity() == 255; }, 50);
    EXPECT_EQ(moves, 19 * 12);
    EXPECT_EQ(g->step, 42);
    EXPECT_EQ(g->touchLock, 2);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(g->bubble[k]->getOpacity(), 255) << k;
}

// The parameter chooses which kind of target is washed first. The step has to end on the two kinds
// together, so it must not depend on which one is finished last.
class GardenShowerTest : public GardenAtStepTest, public ::testing::WithParamInterface<bool> {};

// One target a move: the dust patches are moved apart from the bubbles and from each other.
TEST_P(GardenShowerTest, TwentyBubblesAndThreeDustPatchesTake170MovesWhicheverComesLast) {
    const bool dustFirst = GetParam();
    G* g = playTo(42, [](G* g) -> Node* { return g->showerThumb; });
    ASSERT_NE(g, nullptr);
    // Entry 0 is a filler, so that patches 1 to 3 can be indexed by their own numbers.
    const Vec2 apart[4] = {{}, {150, 850}, {350, 850}, {550, 850}};
    for (int k = 1; k <= 3; ++k) g->houseDust[k]->setPosition(apart[k]);
    down(centreOf(g->showerThumb));
    // The water hits 150 to the left of the finger and 30 below it.
    const Vec2 hose{-150, -30};
    int moves = 0;
    // A washed bubble is recognised by its tag, 10, while a dust patch is done at opacity 0.
    auto washBubbles = [&] {
        for (int k = 1; k <= 20; ++k)
            moves += rubUntil(fingerOver(g, g->bubble[k], hose), [g, k] { return g->bubble[k]->getTag() == 10; }, 5);
    };
    auto washDust = [&] {
        for (int k = 1; k <= 3; ++k)
            moves += rubUntil(fingerOver(g, g->houseDust[k], hose), [g, k] { return g->houseDust[k]->getOpacity() == 0; }, 60);
    };
    if (dustFirst) {
        washDust();
        washBubbles();
    } else {
        washBubbles();
        washDust();
    }
    // The total is the same in both orders because one move washes one target here. A move that
    // met a bubble and a patch together would make it smaller.
    EXPECT_EQ(moves, 170);
    EXPECT_EQ(g->step, 44);
    EXPECT_EQ(g->touchLock, 2);
    EXPECT_FLOAT_EQ(g->progressBar->getPercentage(), 100);
}

INSTANTIATE_TEST_SUITE_P(Orders, GardenShowerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "dustFirst" : "bubblesFirst"; });

// The first hit moves the step to 29 but leads back to 27 for another round, and the second one
// goes on to step 30. The 4 s wait is checked from both sides, at 3.9 s and at 4.0 s.
TEST_F(GardenAtStepTest, TheShovelTakesTwoHits) {
    G* g = playTo(27, [](G* g) -> Node* { return g->shovel; });
    ASSERT_NE(g, nullptr);
    down(centreOf(g->shovel));
    move(centreOf(g->potSoilZone));
    EXPECT_EQ(g->step, 29);
    EXPECT_EQ(g->touchLock, 2);
    EXPECT_EQ(Hand_PuppyMessyGarden_View->hintHand->getPosition(), (Vec2{482, 418})) << "its hint waits 4 s";
    up(centreOf(g->potSoilZone));
    advance(3.9);
    EXPECT_EQ(g->step, 29);
    advance(0.1);
    EXPECT_EQ(g->step, 27) << "back at the shovel after 4 s";
    EXPECT_EQ(g->touchLock, 0);
    EXPECT_EQ(g->shovelMud->getOpacity(), 255);
    // The lock is free before the shovel has to be at rest, and the next touch aims at its centre,
    // so the test waits until it stands still.
    ASSERT_TRUE(waitFor([g] { return ActivityTest::idle(g->shovel); }, "the shovel home", 2));
    down(centreOf(g->shovel));
    move(centreOf(g->potSoilZone));
    up(centreOf(g->potSoilZone));
    EXPECT_EQ(g->shovelCount, 2);
    advance(4.1);
    EXPECT_GT(g->mudTrolleyLayer->getNumberOfRunningActions(), 0u) << "ToolOut(7) takes the trolley away";
    advance(1.5);
    EXPECT_EQ(g->step, 30);
}

// A single hit on hole 1 starts the work, and the finger lifts straight away. The remaining blows
// come from the scheduled drillsound and hammersound, which must be unscheduled again at the end.
TEST_F(GardenAtStepTest, TheDrillAndTheHammerFinishTheirEightBlowsWithTheFingerLifted) {
    G* g = playTo(50, [](G* g) -> Node* { return g->drillThumb; });
    ASSERT_NE(g, nullptr);
    down(centreOf(g->drillThumb));
    move(centreOf(g->hole[1]));
    up(centreOf(g->hole[1]));
    EXPECT_EQ(g->step, 52);
    // The log is emptied so that the count below holds just the sounds made from here on.
    AudioLog::clear();
    advance(8);
    EXPECT_EQ(plays("drill2new.mp3"), 7) << "at 1 to 7 s; the eighth falls with the ending";
    advance(0.5);
    for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(g->hole[k]->getScale(), 1) << k;
    EXPECT_FALSE(g->isScheduled(&G::drillsound));
    // The step has been 52 since the drill's hit, so it cannot show that the hammer has arrived.
    // The free lock and the resting thumb do.
    ASSERT_TRUE(waitFor([g] { return g->step == 52 && g->touchLock == 0 && ActivityTest::idle(g->hammerThumb); },
                        "the hammer", 12));
    down(centreOf(g->hammerThumb));
    move(centreOf(g->hole[1]));
    up(centreOf(g->hole[1]));
    EXPECT_EQ(g->step, 54);
    advance(8.1);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_FALSE(g->nail[k]->isVisible()) << k;
        EXPECT_TRUE(g->nailHead[k]->isVisible()) << k;
    }
    EXPECT_FALSE(g->cracks->isVisible());
    EXPECT_FALSE(g->isScheduled(&G::hammersound));
}

// At scale 0 the hole's box shrinks to a point, and the hit test must count touching edges as a
// hit.
TEST_F(GardenAtStepTest, HoleOneAtScaleZeroIsHitByABoxThatTouchesItsPoint) {
    struct Case {
        float gap;
        bool hit;
    };
    // With gap 0 the drill's centre is half its width left of the hole, so its right edge falls
    // exactly on the point. With gap 1 it stops one unit short and misses.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        G* g = playTo(50, [](G* g) -> Node* { return g->drillThumb; });
        ASSERT_NE(g, nullptr);
        ASSERT_FLOAT_EQ(g->hole[1]->getScale(), 0);
        down(centreOf(g->drillThumb));
        const Vec2 hole = g->hole[1]->getPosition();
        const float halfWidth = g->drill->getContentSize().width / 2;
        // The drill's right edge at the hole's point, or a unit short of it.
        move(g->convertToWorldSpace({hole.x - halfWidth - c.gap, hole.y}));
        EXPECT_EQ(g->step == 52, c.hit) << "gap " << c.gap;
        // The hit leaves the garden at step 52, so the fixture is rebuilt for the next case. The
        // last SetUp is matched by the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(GardenAtStepTest, EndingsOutsideOneToSixteenChangeNothing) {
    G* g = playTo(1);
    ASSERT_NE(g, nullptr);
    // 0 and 17 are the nearest values outside the range; -1 and INT_MAX would show a table read by
    // an unchecked index.
    for (int k : {0, 17, -1, INT_MAX}) {
        const int stepBefore = g->step, lockBefore = g->touchLock;
        // The number of running actions is compared too, because an ending could leave the step
        // alone now and still queue something for later.
        const std::size_t actions = g->getNumberOfRunningActions();
        g->ToolOut(k);
        EXPECT_EQ(g->step, stepBefore) << k;
        EXPECT_EQ(g->touchLock, lockBefore) << k;
        EXPECT_EQ(g->getNumberOfRunningActions(), actions) << k;
    }
}

TEST_F(GardenAtStepTest, TheGarbageLoopFreesTheNextPieceAndTheSeventhSendsTheBagAway) {
    G* g = playTo(1);
    ASSERT_NE(g, nullptr);
    // The sixth piece: step 1 again, the lock free at the next frame, the next marker on.
    for (int k = 1; k <= 5; ++k) g->garbage[k]->setOpacity(253);
    g->garbage[6]->setOpacity(253);
    // The markers are silenced first, so an action found on marker 7 afterwards was started by
    // ToolOut.
    for (int k = 1; k <= 7; ++k) g->garbageParticle[k]->stopAllActions();
    // These three values stand for a sixth piece just dropped into the bag: a hit on the bag
    // leaves step 3 and lock 1.
    g->garbageCount = 6;
    g->step = 3;
    g->touchLock = 1;
    g->ToolOut(1);
    EXPECT_EQ(g->step, 1);
    EXPECT_GT(g->garbageParticle[7]->getNumberOfRunningActions(), 0u);
    step();
    EXPECT_EQ(g->touchLock, 0);
    // The seventh: no marker, the bag off after 1.5 s, the poo stage at 3 s.
    g->garbage[7]->setOpacity(253);
    g->garbageParticle[7]->stopAllActions();
    g->garbageCount = 7;
    g->step = 3;
    g->touchLock = 1;
    g->ToolOut(1);
    EXPECT_EQ(g->step, 3);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(g->garbageParticle[k]->getNumberOfRunningActions(), 0u) << k;
    // At 1.5 s the bag is still at its place. One second later it is 500 further left, and another
    // half second completes the 3 s to the next stage.
    advance(1.5);
    EXPECT_EQ(g->garbageBag->getPosition(), (Vec2{176, 157}));
    advance(1.0);
    EXPECT_EQ(g->garbageBag->getPosition(), (Vec2{-324, 157}));
    advance(0.5);
    EXPECT_EQ(g->step, 3) << "ToolCome(2) writes the poo tap's value";
    // The step reads 3 both before and after the change of stage, so the running hint arrow is the
    // real sign that the poo stage has begun.
    EXPECT_TRUE(Hand_PuppyMessyGarden_View->hintArrow->getNumberOfRunningActions() > 0);
}

TEST_F(GardenAtStepTest, TheBarLeavesFullAndComesBackEmptyAndTheShowerThumbLeavesHidden) {
    G* g = playTo(40, [](G* g) -> Node* { return g->brushThumb; });
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->progressBack->getPosition(), (Vec2{40, 504}));
    EXPECT_FLOAT_EQ(g->progressBar->getPercentage(), 0) << "in again, empty, after the cobwebs";
    // The end of the shower step is set up by hand here, with a full bar, step 43, lock 2, the
    // thumb's home and the thumb hidden, which spares the test the washing.
    g->progressBar->setPercentage(100);
    g->step = 43;
    g->touchLock = 2;
    g->toolHome = {635, 58};
    g->showerThumb->setVisible(false);
    g->ToolOut(13);
    advance(1.3);
    EXPECT_FALSE(g->showerThumb->isVisible()) << "it slides out hidden, as the pick left it";
    EXPECT_FLOAT_EQ(g->progressBar->getPercentage(), 100) << "the bar leaves full";
    // By 2.1 s the bar has slid 300 to the left, from 40 to -260, and is emptied there. The thumb
    // ends 500 to the right of toolHome, at 635 + 500 = 1135.
    advance(0.8);
    EXPECT_EQ(g->progressBack->getPosition(), (Vec2{-260, 504}));
    EXPECT_FLOAT_EQ(g->progressBar->getPercentage(), 0);
    EXPECT_EQ(g->showerThumb->getPosition(), (Vec2{1135, 58}));
}

namespace {

// One row is one drop. In these rows the hit raises the step by two from pickStep, and the
// continuation then goes back to pickStep for the next piece, stays where it is or moves on by
// one.
struct Drop {
    const char* name;
    int pickStep;
    // The nodes are given as functions because they exist only once the garden is built, long
    // after this table.
    Node* (*tool)(G*);
    Node* (*target)(G*);
    int newStep;
    int lock;
    // The times lie 0.05 s past the expected moment, as 0.55 for half a second, so that a timer
    // due then has already run.
    float after;  // seconds after the hit at which the continuation shows
    int stepThen;
    int lockThen;  // -1: not checked
};

// The tools that work at their first hit: the new step and lock of the hit, and what the
// continuation has done by its time (ToolOut, then the next ToolCome where it follows at once).
const Drop kDrops[] = {
    {"garbage", 1, [](G* g) -> Node* { return g->garbage[1]; }, [](G* g) -> Node* { return g->bagDropZone; }, 3, 1,
     0.55f, 1, 0},
    {"poo", 5, [](G* g) -> Node* { return g->zoomPoo[1]; }, [](G* g) -> Node* { return g->bagDropZone; }, 7, 1, 0.55f,
     5, 0},
    {"dustpanIntoTheBag", 11, [](G* g) -> Node* { return g->dustpan; }, [](G* g) -> Node* { return g->bagDropZone; },
     13, 2, 3.05f, 14, 2},
    {"foldedBag", 14, [](G* g) -> Node* { return g->garbageBagFolded; },
     [](G* g) -> Node* { return g->dustbinLid; }, 16, 2, 4.05f, 17, 2},
    {"potPiece", 19, [](G* g) -> Node* { return g->brokenPot; }, [](G* g) -> Node* { return g->dustbin; }, 21, 1,
     0.55f, 19, 0},
    {"dustpanIntoTheBin", 24, [](G* g) -> Node* { return g->dustpan; }, [](G* g) -> Node* { return g->dustbin; }, 26, 2,
     4.05f, 27, 2},
    {"seeds", 30, [](G* g) -> Node* { return g->seedsThumb; }, [](G* g) -> Node* { return g->seedsPacket; }, 32, 2,
     6.05f, 32, 0},
    {"waterCan", 32, [](G* g) -> Node* { return g->waterCanThumb; }, [](G* g) -> Node* { return g->waterCan; }, 34, 2,
     6.05f, 34, 0},
    {"sun", 34, [](G* g) -> Node* { return g->sunThumb; }, [](G* g) -> Node* { return g->sun; }, 36, 2, 10.05f, 37, 2},
    {"newRoof", 48, [](G* g) -> Node* { return g->roofThumb; }, [](G* g) -> Node* { return g->newRoof; }, 50, 2, 2.05f,
     50, 0},
};

class GardenDropTest : public GardenAtStepTest, public ::testing::WithParamInterface<Drop> {};

}  // namespace

TEST_P(GardenDropTest, TheHitMovesTheStepAndItsContinuationComesOnTime) {
    const Drop& d = GetParam();
    // Steps 1, 5 and 19 pick a loose piece and not a tool, so playTo is given no tool there.
    const bool item = d.pickStep == 1 || d.pickStep == 5 || d.pickStep == 19;
    G* g = playTo(d.pickStep, item ? nullptr : d.tool);
    ASSERT_NE(g, nullptr);
    down(centreOf(d.tool(g)));
    // The hit falls in the move itself, with the finger still down, so step and lock are checked
    // before the release.
    move(centreOf(d.target(g)));
    EXPECT_EQ(g->step, d.newStep);
    EXPECT_EQ(g->touchLock, d.lock);
    up(centreOf(d.target(g)));
    EXPECT_EQ(g->step, d.newStep) << "a release after the hit finds no row";
    advance(d.after);
    EXPECT_EQ(g->step, d.stepThen);
    // For the seeds, the water can and the new roof the step is the same before and after the
    // wait, so the lock going from 2 to 0 is what shows the continuation.
    if (d.lockThen >= 0) {
        EXPECT_EQ(g->touchLock, d.lockThen);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GardenDropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });
