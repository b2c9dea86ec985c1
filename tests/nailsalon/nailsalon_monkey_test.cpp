// A child with a tablet in the nail salon: random taps, drags with up to three fingers, fingers
// left down and lifted elsewhere, cancels and bursts of moves, mixed with spells of good play so
// that every stage sees them. Each frame checks what must always hold; afterwards the automated
// player takes over from wherever the salon stands and finishes it.
#include "tests/nailsalon/nailsalon_fixture.h"
#include "tests/support/child_monkey.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"

#include <initializer_list>

using namespace engine;
using S = Nail_Salon;

namespace {

constexpr Vec2 kTopBarButtons[4] = {{52, 972}, {152, 972}, {52, 882}, {52, 792}};
// The longest hand-over that holds the lock is the 3.2 s after the last strip comes off.
constexpr int kLockFrames = static_cast<int>(3.5 * 60);
constexpr int kInHand[] = {2, 4, 6, 8, 92, 10, 102, 12, 15, 18};

struct Row {
    unsigned seed;
    int chaosFrom;  // the stage the player has reached before the child starts
    int frames;     // frames of chaos before the player takes over
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

class NailSalonMonkeyTest : public NailSalonTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inSalon() const { return n() != nullptr; }

    // What the salon offers now: the stage's thumb or panel items, its targets, the buttons.
    Vec2 aimed() {
        if (child_.chance(0.02)) return kTopBarButtons[child_.pick(4)];
        S* s = n();
        if (!s) return {384, 512};
        auto any = [this](std::initializer_list<Vec2> spots) { return *(spots.begin() + child_.pick(int(spots.size()))); };
        const int k = 1 + child_.pick(4);
        if (child_.chance(0.05)) return any({centreOf(s->unlockWatch), centreOf(s->unlockClose), centreOf(s->doneButton)});
        switch (nailSalonStage(s)) {
            case 1: return any({centreOf(s->tweezerThumb), fingerFor(s->shardHitBoxes[k], {-85, 10})});
            case 2: return any({centreOf(s->cottonThumb), fingerFor(s->bloodSpots[k], {-85, -90})});
            case 3: return any({centreOf(s->sprayThumb), onWindow({392, 660})});
            case 4: return any({centreOf(s->tissueThumb), centreOf(s->dust)});
            case 5: return any({centreOf(s->bandageThumb), centreOf(s->pawCuts[k]), centreOf(s->bandageStrips[k])});
            case 6: return any({centreOf(s->cutterThumb), fingerFor(s->nailHitBoxes[k], {-85, -40})});
            case 7: return any({centreOf(s->shaperThumb), fingerFor(s->nailRoughEdges[k], {-70, 20})});
            case 8:
                return any({centreOf(s->polishThumbs[1 + child_.pick(10)]), onWindow(s->paintProbes[1 + child_.pick(12)]->getPosition() - Vec2{3, 66}),
                            centreOf(s->polishNext), centreOf(s->polishPrev)});
            case 9:
                return any({centreOf(s->braceletThumbs[1 + child_.pick(10)]), onWindow({361, 886}), centreOf(s->braceletNext),
                            centreOf(s->braceletPrev)});
            case 10: return any({centreOf(s->gemThumbs[1 + child_.pick(5)]), centreOf(s->gemSlots[1 + child_.pick(7)])});
            default: return {252, 972};
        }
    }

    void check(const std::string& where) {
        S* s = n();
        if (!s) return;
        for (int k = 1; k <= 4; ++k) {
            const int polish = s->nailColour[k];
            ASSERT_TRUE(polish == 0 || !s->polishBadges[polish]->isVisible())
                << "locked polish " << polish << " on nail " << k << " at " << where;
        }
        if (s->StepState == 15 || s->heldBracelet->isVisible()) {
            ASSERT_FALSE(s->chosenBracelet >= 1 && s->braceletBadges[s->chosenBracelet]->isVisible())
                << "locked bracelet " << s->chosenBracelet << " worn at " << where;
        }
        if (touching()) {
            locks_.reset();
            return;
        }
        for (int held : kInHand) ASSERT_NE(s->StepState, held) << "a tool follows no finger at " << where;
        ASSERT_TRUE(locks_.tick(s->TouchLock != 0)) << "TouchLock " << s->TouchLock << " never lets go at " << where;
    }

    void settle() {
        child_.settle([this] { return inSalon(); }, [this] { return inSalon() ? coin_Nail_Salon : nullptr; });
    }

    ChildMonkey child_{*this, 3};
    LockWatch locks_{kLockFrames};
};

}  // namespace

TEST_P(NailSalonMonkeyTest, AChildWithATabletCanStillFinishTheNailSalon) {
    const Row row = GetParam();
    child_.seed(row.seed);
    LockManage = true;
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    openSalon(1 + static_cast<int>(row.seed % 4));
    playUpTo(row.chaosFrom);
    ASSERT_FALSE(HasFailure());

    const bool played = child_.playSpells(
        row.frames, [this] { return inSalon(); }, [this] { return child_.somewhere([this] { return aimed(); }); },
        [this] {
            settle();
            if (S* s = n()) playNailSalonUpTo(*this, nailSalonStage(s) + 1);
        });
    if (!played) return;

    for (int guard = 0; guard < 5 && inSalon() && !HasFailure(); ++guard) {
        settle();
        if (inSalon()) playNailSalon(*this);
    }
    EXPECT_EQ(screenName(), "loading_screen_complete");
}

INSTANTIATE_TEST_SUITE_P(Seeds, NailSalonMonkeyTest,
                         ::testing::Values(Row{1, 1, 3000}, Row{2, 2, 3000}, Row{3, 3, 3000}, Row{4, 4, 3000},
                                           Row{5, 5, 3000}, Row{6, 6, 3000}, Row{7, 7, 3000}, Row{8, 8, 3000},
                                           Row{9, 9, 3000}, Row{10, 10, 3000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
