// The mouse-hole repair: every touch of the planks, bolts and hammer as a row of the state it
// leaves, the state its callback sets later and when the lock lets go; a bolt over a filled
// hole or over two empty ones; the hammer's hint; and the ending's Next button.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "activities/common/opacity_state.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <cmath>
#include <string>

using namespace engine;
using R = Room_Decoration_view;

namespace {

// One frame at 60 frames a second; the timing checks allow two of them, about 0.033 s either way.
constexpr double kFrame = 1.0 / 60;

// Helpers that play one piece of the repair at a time. Their ASSERT_ macros return from the helper
// only, not from the test, so a caller that must stop has to look at HasFailure() afterwards.
class RoomRepairTest : public RoomTest {
protected:
    double now() const { return director()->getTotalTime(); }
    Sprite* hole(int k) const { return r()->holeBolts[static_cast<std::size_t>(k)]; }

    // Each waits for its piece to be offered with the lock free and plays it as a child does.
    void nailPlank(int i) {
        R* room = r();
        Sprite* plank = room->planks[static_cast<std::size_t>(i)];
        // After the first plank StepState is back at 10 after 1.5 s, but the lock holds until 1.6
        // s, so a touch that went by StepState alone would come 0.1 s too early.
        ASSERT_TRUE(waitFor([room, plank] { return room->StepState == 10 && room->TouchLock == 0 && idle(plank); },
                            "plank " + std::to_string(i)));
        down(centreOf(plank));
        move(centreOf(room->mouseHole));
        up(centreOf(room->mouseHole));
        ASSERT_EQ(room->planksPlaced, i == 1 ? 1 : 3);
    }
    void waitForBoltPanel() {
        R* room = r();
        ASSERT_TRUE(waitFor([room] { return room->StepState == 13 && room->TouchLock == 0 && idle(room->boltPanel); },
                            "the bolt panel"));
    }
    void placeBolt(int k) {
        waitForBoltPanel();
        down(centreOf(r()->boltPanel));
        move(centreOf(hole(k)));
        up(centreOf(hole(k)));
        ASSERT_EQ(hole(k)->getOpacity(), OpacityState::Picked) << "a bolt in hole " << k;
    }
    void waitForHammerPanel() {
        R* room = r();
        ASSERT_TRUE(waitFor([room] { return room->StepState == 16 && room->TouchLock == 0 && idle(room->hammerPanel) &&
                                            room->hammerPanel->isVisible(); },
                            "the hammer panel"));
    }
    void strike(int k) {
        waitForHammerPanel();
        down(centreOf(r()->hammerPanel));
        // The hammer strikes with a hit box that lies (50, 30) from the finger, so the finger goes
        // where that box meets the hole. The release repeats the same point, which keeps the
        // hammer where it struck.
        move(fingerFor(hole(k), {50, 30}));
        up(fingerFor(hole(k), {50, 30}));
        ASSERT_EQ(hole(k)->getOpacity(), OpacityState::Used) << "hole " << k << " struck";
    }
};

// PickPlank, TapBoltPanel and TapHammerPanel leave the finger down; the others lift it, either
// over the target or away from it.
enum class RepairTouch { PickPlank, NailPlank, DropPlank, TapBoltPanel, BoltIntoHole, DropBolt, TapHammerPanel, Strike, DropHammer };

// One touch and what must follow it. firstPlankNailed reads: with 0 planks nailed, nailing one
// gives StepState 12 at once, 10 after 1.5 s, a free lock after 1.6 s and planksPlaced 1.
struct Transition {
    const char* name;
    RoomPhase phase;
    int done;  // planks nailed, bolts placed or bolts struck before the touch
    RepairTouch touch;
    int next;         // StepState once the touch has acted
    int later;        // StepState its callback sets; -1 none
    double laterAt;   // s after the touch acted
    double unlockAt;  // s after the touch acted that TouchLock clears; -1 held while the finger is down
    int counter;      // planksPlaced, boltsPlaced or boltsHammered after the touch
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name instead
    // of its raw bytes.
    friend void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }
};

class RoomTransitionTest : public RoomRepairTest, public ::testing::WithParamInterface<Transition> {
protected:
    // Answers the counter that the row's phase advances; anything but Planks and Bolts is taken as
    // Hammer.
    int counterOf(RoomPhase phase) const {
        const R* room = r();
        return phase == RoomPhase::Planks ? room->planksPlaced : phase == RoomPhase::Bolts ? room->boltsPlaced : room->boltsHammered;
    }
    // Plays the touch; answers the game time of the frame in which it acted.
    double play(RepairTouch touch) {
        R* room = r();
        // This point has to lie clear of the mouse hole and the bolt holes, or the Drop touches
        // would place the piece.
        const Vec2 away{500, 700};
        switch (touch) {
            case RepairTouch::PickPlank:
                down(centreOf(room->planks[1]));
                return now();
            case RepairTouch::NailPlank: {
                Sprite* plank = room->planks[static_cast<std::size_t>(room->planksPlaced + 1)];
                down(centreOf(plank));
                move(centreOf(room->mouseHole));
                // The move onto the hole is what nails the plank, not the release, so the time is
                // read between the two. The Drop touches act on the release and read the time
                // after up.
                const double t = now();
                up(centreOf(room->mouseHole));
                return t;
            }
            case RepairTouch::DropPlank:
                down(centreOf(room->planks[1]));
                move(away);
                up(away);
                return now();
            case RepairTouch::TapBoltPanel:
                down(centreOf(room->boltPanel));
                return now();
            case RepairTouch::BoltIntoHole: {
                // Finds the lowest empty hole. The search has no upper bound and relies on one
                // being Free, which holds because a row places at most 3 bolts beforehand.
                int k = 1;
                while (hole(k)->getOpacity() != OpacityState::Free) ++k;
                down(centreOf(room->boltPanel));
                move(centreOf(hole(k)));
                const double t = now();
                up(centreOf(hole(k)));
                return t;
            }
            case RepairTouch::DropBolt:
                down(centreOf(room->boltPanel));
                move(away);
                up(away);
                return now();
            case RepairTouch::TapHammerPanel:
                down(centreOf(room->hammerPanel));
                return now();
            case RepairTouch::Strike: {
                int k = 1;
                while (hole(k)->getOpacity() != OpacityState::Picked) ++k;
                down(centreOf(room->hammerPanel));
                move(fingerFor(hole(k), {50, 30}));
                const double t = now();
                up(fingerFor(hole(k), {50, 30}));
                return t;
            }
            case RepairTouch::DropHammer:
                down(centreOf(room->hammerPanel));
                move(away);
                up(away);
                return now();
        }
        return now();
    }
};

}  // namespace

// Brings the room to the row's starting point, plays the touch, then steps frame by frame and
// notes when the lock clears and when StepState changes, both counted from the moment the touch
// acted.
TEST_P(RoomTransitionTest, TheTouchLeavesItsStateAndTheLockAndTheCallbackFollowOnTime) {
    const Transition c = GetParam();
    openRoom();
    playUpTo(c.phase);
    for (int i = 1; i <= c.done; ++i) {
        if (c.phase == RoomPhase::Planks) nailPlank(i);
        if (c.phase == RoomPhase::Bolts) placeBolt(i);
        if (c.phase == RoomPhase::Hammer) strike(i);
        ASSERT_FALSE(HasFailure());
    }
    R* room = r();
    if (c.phase == RoomPhase::Planks) {
        ASSERT_TRUE(waitFor([room] { return room->StepState == 10 && room->TouchLock == 0 && idle(room->planks[2]); }, "a plank"));
    }
    if (c.phase == RoomPhase::Bolts) waitForBoltPanel();
    if (c.phase == RoomPhase::Hammer) waitForHammerPanel();
    ASSERT_FALSE(HasFailure());

    const double acted = play(c.touch);
    EXPECT_EQ(room->StepState, c.next);
    EXPECT_EQ(counterOf(c.phase), c.counter);
    EXPECT_EQ(room->TouchLock, 1) << "every touch of the repair takes the lock";
    // With the finger still down nothing may time out: 3 s later the lock and StepState are as the
    // touch left them.
    if (c.unlockAt < 0) {
        advance(3);
        EXPECT_EQ(room->TouchLock, 1) << "held while the finger is down";
        EXPECT_EQ(room->StepState, c.next);
        return;
    }
    // Here -1 means not seen yet. If an expected event does not come, its value stays -1 and the
    // EXPECT_NEAR for it fails.
    double unlocked = -1, changed = -1;
    // At most 240 frames, or 4 s, against 2.1 s for the slowest row. The loop ends early once the
    // lock is free and, where a callback is due, StepState has changed.
    for (int f = 0; f < 4 * 60 && (unlocked < 0 || (c.later >= 0 && changed < 0)); ++f) {
        if (unlocked < 0 && room->TouchLock == 0) unlocked = now() - acted;
        if (changed < 0 && room->StepState != c.next) {
            changed = now() - acted;
            EXPECT_EQ(room->StepState, c.later);
        }
        step();
    }
    EXPECT_NEAR(unlocked, c.unlockAt, 2 * kFrame);
    if (c.later >= 0) {
        EXPECT_NEAR(changed, c.laterAt, 2 * kFrame);
    } else {
        EXPECT_EQ(room->StepState, c.next) << "nothing follows";
    }
    EXPECT_EQ(counterOf(c.phase), c.counter);
}

// The last plank, bolt and strike add 2 to their counters: the second plank gives 3, the fourth
// bolt and the fourth strike give 5. In those rows the callback also moves on to the next stage,
// to 13, 16 and 19, instead of offering another piece.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoomTransitionTest,
    ::testing::Values(Transition{"plankPicked", RoomPhase::Planks, 0, RepairTouch::PickPlank, 11, -1, 0, -1, 0},
                      Transition{"firstPlankNailed", RoomPhase::Planks, 0, RepairTouch::NailPlank, 12, 10, 1.5, 1.6, 1},
                      Transition{"secondPlankNailed", RoomPhase::Planks, 1, RepairTouch::NailPlank, 12, 13, 1.5, 1.6, 3},
                      Transition{"plankDroppedAway", RoomPhase::Planks, 0, RepairTouch::DropPlank, 10, -1, 0, 0.6, 0},
                      Transition{"boltPanelTapped", RoomPhase::Bolts, 0, RepairTouch::TapBoltPanel, 14, -1, 0, -1, 0},
                      Transition{"boltIntoAHole", RoomPhase::Bolts, 0, RepairTouch::BoltIntoHole, 15, 13, 1.5, 1.6, 1},
                      Transition{"fourthBolt", RoomPhase::Bolts, 3, RepairTouch::BoltIntoHole, 15, 16, 1.5, 1.6, 5},
                      Transition{"boltDroppedAway", RoomPhase::Bolts, 1, RepairTouch::DropBolt, 13, -1, 0, 0.6, 1},
                      Transition{"hammerPanelTapped", RoomPhase::Hammer, 0, RepairTouch::TapHammerPanel, 17, -1, 0, -1, 0},
                      Transition{"strike", RoomPhase::Hammer, 0, RepairTouch::Strike, 18, 16, 2, 2.1, 1},
                      Transition{"lastStrike", RoomPhase::Hammer, 3, RepairTouch::Strike, 18, 19, 2, 2.1, 5},
                      Transition{"hammerDroppedAway", RoomPhase::Hammer, 1, RepairTouch::DropHammer, 16, -1, 0, 0.6, 1}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

TEST_F(RoomRepairTest, ABoltOverAFilledHoleFollowsTheFingerAndOneOverTwoEmptyHolesTakesTheLower) {
    openRoom();
    playUpTo(RoomPhase::Bolts);
    placeBolt(1);
    waitForBoltPanel();
    R* room = r();
    down(centreOf(room->boltPanel));
    move(centreOf(hole(1)));
    // 14 is a bolt still in hand; 15 would mean it had gone into the hole.
    EXPECT_EQ(room->StepState, 14) << "hole 1 holds a bolt already";
    EXPECT_EQ(room->boltsPlaced, 1);
    const Vec2 beside = centreOf(hole(1)) + Vec2{20, 40};
    move(beside);
    EXPECT_EQ(room->loadedBolt->getPosition(), beside) << "the bolt keeps following the finger";
    // Between holes 3 and 4 the bolt's box overlaps both; it goes to the lower number.
    const Vec2 between = (room->holeBolts[3]->getPosition() + room->holeBolts[4]->getPosition()) * 0.5f;
    // Makes sure the point really touches both holes, since otherwise the bolt going to hole 3
    // would prove nothing about the order.
    ASSERT_TRUE(room->holeBolts[3]->getBoundingBox().intersectsRect(Rect{between - Vec2{15, 15}, Size{30, 30}}));
    ASSERT_TRUE(room->holeBolts[4]->getBoundingBox().intersectsRect(Rect{between - Vec2{15, 15}, Size{30, 30}}));
    move(onWindow(between));
    // The hole takes the bolt on the move alone, before the finger lifts.
    EXPECT_EQ(room->StepState, 15);
    EXPECT_EQ(hole(3)->getOpacity(), OpacityState::Picked);
    EXPECT_EQ(hole(4)->getOpacity(), OpacityState::Free);
    EXPECT_EQ(hole(2)->getOpacity(), OpacityState::Free);
    up(onWindow(between));
}

TEST_F(RoomRepairTest, TheHammersReleaseRestartsTheHintOnlyBeforeTheFirstStrike) {
    openRoom();
    playUpTo(RoomPhase::Hammer);
    R* room = r();
    // Picks the hammer up and lets it go at the panel itself, so no hole is struck. The 0.6 s is
    // the time the lock needs to clear after a drop.
    auto dropHammer = [this, room] {
        waitForHammerPanel();
        down(centreOf(room->hammerPanel));
        EXPECT_FALSE(room->handPointer->isVisible()) << "the tap hides the hint";
        up(centreOf(room->hammerPanel));
        ASSERT_EQ(room->StepState, 16);
        advance(0.6);
    };
    dropHammer();
    EXPECT_TRUE(room->handPointer->isVisible()) << "before any strike the hint comes back";
    EXPECT_FALSE(idle(room->handPointer));
    EXPECT_EQ(room->hintTo, Vec2(157.2f, 344.34f));
    strike(1);
    dropHammer();
    advance(2);
    EXPECT_FALSE(room->handPointer->isVisible()) << "after a strike the hand stays hidden";
    EXPECT_TRUE(idle(room->handPointer));
}

TEST_F(RoomRepairTest, TheLastStrikeBringsNextInBetweenTwoAndThreeSecondsAndTheRoomIsDone) {
    openRoom();
    playUpTo(RoomPhase::Hammer);
    for (int k = 1; k <= 3; ++k) strike(k);
    waitForHammerPanel();
    R* room = r();
    Sprite* next = PuppyRoomDecoration_Coin->nextButton;
    ASSERT_EQ(next->getPosition(), Vec2(452, -9720));
    down(centreOf(room->hammerPanel));
    move(fingerFor(hole(4), {50, 30}));
    up(fingerFor(hole(4), {50, 30}));
    ASSERT_EQ(room->boltsHammered, 5);
    // The last strike's callback comes at 2 s: 1.9 s is just before it, and the next 1.2 s bring
    // the time to 3.1 s, when the button must have arrived and stopped.
    advance(1.9);
    EXPECT_EQ(next->getPosition(), Vec2(452, -9720)) << "still parked before 2 s";
    advance(1.2);
    EXPECT_EQ(next->getPosition(), Vec2(452, 972));
    EXPECT_TRUE(idle(next));
    EXPECT_EQ(room->StepState, 19);
    EXPECT_FALSE(idle(PuppyRoomDecoration_Coin->nextParticle)) << "the sparkle restarts every second";
    advance(0.6);
    EXPECT_EQ(room->hammerPanel->getPosition(), Vec2(2161.2f, 245.18f)) << "the hammer panel leaves";
    for (int k = 1; k <= 4; ++k) tapAt(centreOf(hole(k)));
    // 661.2 + 1500 = 2161.2, so this tap lands at the panel's height but 1500 units to the left of
    // where the panel now stands.
    tapAt(onWindow({661.2f, 245.18f}));
    EXPECT_EQ(room->StepState, 19) << "nothing reacts at the end";
    EXPECT_EQ(room->TouchLock, 0);
}
