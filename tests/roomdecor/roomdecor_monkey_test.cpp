// A child with a tablet in the room decoration: random taps, drags with up to three fingers,
// fingers left down and lifted elsewhere, cancels and bursts of moves, mixed with spells of good
// play so that every phase sees them. Each frame checks what must always hold; afterwards the
// automated player takes over from wherever the room stands and finishes it.
#include "tests/roomdecor/roomdecor_fixture.h"
#include "tests/support/child_monkey.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "services/coin_panal.h"

using namespace engine;
using R = Room_Decoration_view;

namespace {

constexpr Vec2 kTopBarButtons[4] = {{52, 972}, {152, 972}, {252, 972}, {352, 972}};
// The longest chain that holds the lock is 3.1 s; a little more for the frame it starts in.
constexpr int kLockFrames = static_cast<int>(3.3 * 60);

struct Row {
    unsigned seed;
    RoomPhase chaosFrom;
    int frames;
    bool locks;  // a rewarded video reported ready before the room is built
    // GoogleTest finds this by argument-dependent lookup and prints the seed for a failing row
    // instead of its raw bytes.
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

// The random player asks aimed() for a useful target in the room's current phase, while check() is
// handed to it as the watch on the room's rules. Each method fetches the room again and copes with
// null, because good play may finish the room and leave it during the run.
class RoomMonkeyTest : public RoomTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inRoom() const { return r() != nullptr; }

    Vec2 somewhere() {
        return child_.somewhere([this] { return aimed(); });
    }

    // What the room offers now: the phase's tool, its targets, the panel and its items.
    Vec2 aimed() {
        if (child_.chance(0.03)) return kTopBarButtons[child_.pick(4)];
        R* s = r();
        if (!s) return {384, 512};
        // The whole list is built before one spot is picked, so every node named in it must exist
        // in that phase. The inner picks run even for spots that are not chosen, so adding one can
        // change what a seed plays.
        auto any = [this](std::initializer_list<Vec2> spots) { return *(spots.begin() + child_.pick(int(spots.size()))); };
        switch (roomPhaseOf(s)) {
            // Picks count from 0 and the room's items from 1, so pick(9) reaches items 1 to 9.
            case RoomPhase::Trash: return any({centreOf(s->trashItems[1 + static_cast<std::size_t>(child_.pick(9))]), centreOf(s->dustbinFront)});
            case RoomPhase::Brush: return any({centreOf(s->dustBrush), fingerFor(s->dustPieces[2], {-10, 0})});
            // A carried tool touches its target away from the finger, so fingerFor takes the
            // offset off the target: with (-20, 30) the finger goes to the spider + (20, -30).
            case RoomPhase::SpiderTool: return any({centreOf(s->spiderTool), fingerFor(s->spiders[1 + static_cast<std::size_t>(child_.pick(6))], {-20, 30})});
            case RoomPhase::Broom: return any({centreOf(s->broom), fingerFor(s->dustPieces[1], {1, -50})});
            case RoomPhase::Mop: return any({centreOf(s->mop), fingerFor(s->puddles[1], {-50, -60})});
            case RoomPhase::Frame:
            case RoomPhase::Carpet:
            case RoomPhase::Colour:
                // The three panel phases share one list, so a child in the carpet phase also taps
                // the wall frame, the arrows and check points that are not its business yet.
                return any({centreOf(s->wallFrame), centreOf(s->dirtyCarpet), centreOf(s->doneBoard),
                            onWindow(R::kSlots[1 + static_cast<std::size_t>(child_.pick(5))]), centreOf(s->panelDownArrow),
                            centreOf(s->panelUpArrow), fingerFor(s->paintCheckPoints[1 + static_cast<std::size_t>(child_.pick(50))], {-10, 55})});
            case RoomPhase::Planks: return any({onWindow({645.6f, 222.65f}), centreOf(s->mouseHole)});
            case RoomPhase::Bolts: return any({centreOf(s->boltPanel), centreOf(s->holeBolts[1 + static_cast<std::size_t>(child_.pick(4))])});
            case RoomPhase::Hammer:
                return any({centreOf(s->hammerPanel), fingerFor(s->holeBolts[1 + static_cast<std::size_t>(child_.pick(4))], {50, 30})});
            default: return {452, 972};
        }
    }

    void check(const std::string& where) {
        R* s = r();
        if (!s) return;
        // The keys are read again on each check, because a reward earned during play may store one
        // and open items 3 and up from then on.
        const bool frames = UserDefault::getInstance()->getBoolForKey("FrameKey");
        const bool carpets = UserDefault::getInstance()->getBoolForKey("CarpetKey");
        const bool brushes = UserDefault::getInstance()->getBoolForKey("RollerKey");
        if (GetParam().locks) {
            ASSERT_TRUE(s->frameNumber <= 2 || frames) << "a locked frame applied at " << where;
            ASSERT_TRUE(s->carpetNumber <= 2 || carpets) << "a locked carpet applied at " << where;
            ASSERT_TRUE(s->colourIndex <= 2 || brushes) << "a locked brush taken at " << where;
        }
        // A finger on the screen may rightly hold a tool and the lock, so the rules below wait
        // until all are lifted, and the lock's time is counted only over frames without a touch.
        // The item rules above hold either way.
        if (touching()) {
            locks_.reset();
            return;
        }
        ASSERT_NE(s->carriedState, 1) << "trash follows no finger at " << where;
        for (int inHand : {1, 3, 101, 103, 11, 14, 17}) ASSERT_NE(s->StepState, inHand) << "a tool follows no finger at " << where;
        // Stage 10 alone is not enough here; a brush counts as in hand only with a colour index of
        // 1 or more.
        ASSERT_FALSE(s->StepState == 10 && s->colourIndex >= 1) << "a brush follows no finger at " << where;
        ASSERT_TRUE(locks_.tick(s->TouchLock != 0)) << "TouchLock never lets go at " << where;
    }

    void settle() {
        // The coin panel is passed as a function that gives null once the room has gone, so its
        // global is not read after that.
        child_.settle([this] { return inRoom(); }, [this] { return inRoom() ? PuppyRoomDecoration_Coin : nullptr; });
    }

    ChildMonkey child_{*this, 3};
    LockWatch locks_{kLockFrames};
};

}  // namespace

TEST_P(RoomMonkeyTest, AChildWithATabletCanStillFinishTheRoom) {
    const Row row = GetParam();
    child_.seed(row.seed);
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    LockManage = row.locks;
    // The seed also chooses the puppy, from 1 to 4: seed 7 gives 4 and seed 8 gives 1.
    openRoom(1 + static_cast<int>(row.seed % 4));
    playUpTo(row.chaosFrom);
    // A fatal failure in playUpTo does not end this test by itself, so it is stopped here before
    // any chaos starts.
    ASSERT_FALSE(HasFailure());

    child_.playSpells(monkeyFrames(row.frames), [this] { return inRoom(); }, [this] { return somewhere(); },
                      [this] {
                          settle();
                          // Good play goes up to the phase after the current one, so a spell of it
                          // moves the room on by one phase and leaves the rest to the child. This
                          // relies on the RoomPhase values being consecutive and in playing order.
                          if (R* s = r()) playRoomDecorationUpTo(*this, static_cast<RoomPhase>(static_cast<int>(roomPhaseOf(s)) + 1));
                      });
    if (HasFailure()) return;
    // Five tries bound the loop, so a room that cannot be finished fails on the screen name below
    // instead of running for ever.
    for (int guard = 0; guard < 5 && inRoom() && !HasFailure(); ++guard) {
        settle();
        if (inRoom()) playRoomDecoration(*this);
    }
    EXPECT_EQ(screenName(), "loading_screen_complete");
    // openRoom set LEVELNO to 10, so a 1 here was written after the room opened.
    EXPECT_EQ(LEVELNO, 1);
}

// The seed names the test, so it must be unique among the rows. The three panel phases run with
// locks on, which is what makes the item rules in check() apply.
INSTANTIATE_TEST_SUITE_P(Seeds, RoomMonkeyTest,
                         ::testing::Values(Row{1, RoomPhase::Trash, 3000, false}, Row{11, RoomPhase::Trash, 3000, false}, Row{2, RoomPhase::Brush, 3000, false},
                                           Row{3, RoomPhase::SpiderTool, 3000, true}, Row{4, RoomPhase::Mop, 3000, false},
                                           Row{5, RoomPhase::Frame, 3000, true}, Row{6, RoomPhase::Carpet, 3000, true},
                                           Row{7, RoomPhase::Colour, 3000, true}, Row{8, RoomPhase::Planks, 3000, false},
                                           Row{9, RoomPhase::Bolts, 3000, false}, Row{10, RoomPhase::Hammer, 2000, false}),
                         [](const ::testing::TestParamInfo<Row>& info) { return "seed" + std::to_string(info.param.seed); });
