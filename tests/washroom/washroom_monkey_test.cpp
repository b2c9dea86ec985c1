// A child with a tablet in the washroom: random taps, drags with up to three fingers, fingers
// left down and lifted elsewhere, cancels and bursts of moves, mixed with spells of good play so
// that every step sees them. Each frame checks what must always hold; afterwards the automated
// player takes over from wherever the washroom stands and finishes it.
#include "tests/washroom/washroom_fixture.h"
#include "tests/support/child_monkey.h"

#include "activities/common/opacity_state.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <cmath>
#include <sstream>

using namespace engine;
using W = Toilet_View;

namespace {

constexpr Vec2 kTopBarButtons[4] = {{52, 972}, {152, 972}, {252, 972}, {52, 872}};
// The longest chain that holds the lock with no finger down is the toilet close-up's 9.6 s.
constexpr int kLockFrames = 10 * 60;

struct Row {
    unsigned seed;
    int chaosFrom;  // the step the player has reached before the child starts
    int frames;     // frames of chaos before the player takes over
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

// The states move forward or fall back from in hand to their pick value; an item just placed
// goes back to the pick for the next one, and the three states no handler names (2200, 230
// and 23) give way to the next armed one.
const std::vector<FlagRule<W>>& flagRules() {
    static const std::vector<FlagRule<W>> rules = {
        {"touchState", [](W* w) -> int& { return w->touchState; },
         {{6, 5}, {7, 5}, {10, 9}, {18, 17}, {25, 24}, {31, 30}, {33, 32}, {2200, 22}, {230, 23}}},
        {"tissueState", [](W* w) -> int& { return w->tissueState; }, {{2, 1}}},
        {"bottleState", [](W* w) -> int& { return w->bottleState; }, {{2, 1}}},
    };
    return rules;
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

std::string at(Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

class WashroomMonkeyTest : public WashroomTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inWashroom() const { return w() != nullptr; }

    // What the washroom offers now: the step's node to tap or pick and where its tool works.
    Vec2 aimed() {
        if (child_.chance(0.03)) return kTopBarButtons[child_.pick(4)];
        W* s = w();
        if (!s) return {384, 512};
        auto any = [this](std::initializer_list<Vec2> spots) { return *(spots.begin() + child_.pick(int(spots.size()))); };
        const int item = 1 + child_.pick(6);
        switch (washroomStepOf(s)) {
            case 1: return centreOf(s->smallStand);
            case 2: return any({centreOf(s->itemThumbs[item]), centreOf(s->itemShadows[item])});
            case 3: return any({centreOf(s->tapOnOff), centreOf(s->mop), centreOf(s->puddles[1 + child_.pick(2)])});
            case 4: return any({centreOf(s->toilet), centreOf(s->flushButton), centreOf(s->basin)});
            case 5: return any({centreOf(s->soap), fingerFor(s->hands[1 + child_.pick(2)], {0, 100})});
            case 6: return centreOf(s->basinTapHandle);
            case 7: return any({centreOf(s->tissueThumb), fingerFor(s->waterDrops[1 + child_.pick(16)], {0, 50})});
            case 8: return any({centreOf(s->bathtub), centreOf(s->bottleThumb), fingerFor(s->pourTarget, {0, 50})});
            case 9: return any({centreOf(s->soapThumb), fingerFor(s->tubBubbles[1 + child_.pick(35)], {0, 100})});
            case 10: return any({centreOf(s->showerHandle), centreOf(s->shampooThumb), fingerFor(s->hairShampoo, {0, 50})});
            case 11: return any({centreOf(s->spongeThumb), fingerFor(s->hairShampoo, {0, 100})});
            default: return centreOf(s->showerHandle);
        }
    }

    void check(const std::string& where) {
        W* s = w();
        if (!s) {
            flags_.forget();
            return;
        }
        const std::string fault = flags_.check(s);
        ASSERT_EQ(fault, "") << "at " << where;
        ASSERT_TRUE(s->touchState != 8 || s->toolStep >= 2) << "the mop step began with items unplaced at " << where;
        if (touching()) {
            locks_.reset();
            return;
        }
        for (int state : {6, 10, 18, 25, 31, 33}) ASSERT_NE(s->touchState, state) << "a tool follows no finger at " << where;
        ASSERT_NE(s->tissueState, 2) << "the tissue follows no finger at " << where;
        ASSERT_NE(s->bottleState, 2) << "the bottle follows no finger at " << where;
        // After the last shower nothing unlocks again: Next is the only way on.
        ASSERT_TRUE(locks_.tick(s->touchLock != 0 && s->touchState != 37))
            << "touchLock " << s->touchLock << " never lets go at " << where;
        // Tools at rest while their pick is armed lie at home (hidden there), or still parked
        // where the scene put them before their first pick.
        auto home = [&](const char* tool, bool armed, const Sprite* node, Vec2 spot, bool hidden) {
            if (!armed || !idle(node) || s->touchLock != 0) return;
            const Vec2 p = node->getPosition();
            ASSERT_TRUE(near(p, ParkSpot) || (hidden ? !node->isVisible() : near(p, spot)))
                << tool << " at " << at(node->getPosition()) << ", " << where;
        };
        home("mop", s->touchState == 9, s->mop, {85, 314}, false);
        home("soap", s->touchState == 17, s->soap, {630, 521}, false);
        home("tissue", s->tissueState == 1, s->tissueInHand, {}, true);
        home("bottle", s->bottleState == 1, s->bottleInHand, {}, true);
        home("shampoo", s->touchState == 30, s->shampooInHand, {}, true);
        home("sponge", s->touchState == 32, s->spongeInHand, {}, true);
        for (int i = 1; i <= 6; ++i)
            home("item", s->touchState == 5 && s->itemThumbs[i]->getOpacity() == 255, s->itemPictures[i], {}, true);
    }

    void leavePushedScreens() {
        child_.leavePushedScreens([this] { return inWashroom(); });
    }
    void settle() {
        child_.settle([this] { return inWashroom(); }, [] { return Coin_Panal_Toilet_View; });
    }

    ChildMonkey child_{*this, 3};
    StepFlagWatch<W> flags_{flagRules()};
    LockWatch locks_{kLockFrames};
};

}  // namespace

TEST_P(WashroomMonkeyTest, AChildWithATabletCanStillFinishTheWashroom) {
    const Row row = GetParam();
    child_.seed(row.seed);
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    openWashroom(1 + static_cast<int>(row.seed % 4));
    playUpTo(row.chaosFrom);
    ASSERT_FALSE(HasFailure());

    const bool played = child_.playSpells(
        monkeyFrames(row.frames), [this] { return inWashroom(); },
        [this] { return child_.somewhere([this] { return aimed(); }); },
        [this] {
            settle();
            if (W* s = w()) playWashroomUpTo(*this, washroomStepOf(s) + 1);
        });
    ASSERT_TRUE(played);

    for (int guard = 0; guard < 5 && inWashroom() && !HasFailure(); ++guard) {
        settle();
        if (inWashroom()) playWashroom(*this);
    }
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WashroomMonkeyTest,
                         ::testing::Values(Row{1, 1, 3000}, Row{2, 2, 3000}, Row{3, 3, 3000}, Row{4, 4, 3000},
                                           Row{5, 5, 3000}, Row{6, 7, 3000}, Row{7, 8, 3000}, Row{8, 9, 3000},
                                           Row{9, 10, 3000}, Row{10, 11, 3000}, Row{11, 12, 2000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
