// A child with a tablet in the kitchen: random taps, drags with up to three fingers, fingers
// left down and lifted elsewhere, cancels, moves far off the screen and bursts of moves, between
// spells of good play, so that every dish and the open pop-up see them. Each frame checks what
// must always hold; afterwards the automated player finishes the kitchen from where it stands.
#include "tests/kitchen/kitchen_fixture.h"
#include "tests/support/child_monkey.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"

#include <array>

using namespace engine;

namespace {

constexpr Vec2 kTopBarButtons[4] = {{52, 972}, {152, 972}, {252, 972}, {352, 972}};
// The longest lock of the kitchen is 6.2 s; one still on well after that with no finger down
// would never let go.
constexpr int kLockFrames = 8 * 60;

struct Row {
    unsigned seed;
    bool videoLoaded;  // the flavour badges show, so the pop-up opens
    int chaosFrames;   // per spell (monkeyFrames); one spell in every dish
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

bool inTable(int state) { return (state >= 0 && state <= 44) || state == 1000; }

// The states in which nothing is in a hand.
bool handsFree(int state) {
    switch (state) {
        case 0: case 1: case 3: case 4: case 6: case 8: case 9: case 10: case 12: case 14: case 16: case 18: case 22:
        case 24: case 26: case 28: case 30: case 32: case 34: case 36: case 38: case 43: case 1000:
            return true;
        default:
            return false;
    }
}

class KitchenMonkeyTest : public KitchenTest, public ::testing::WithParamInterface<Row> {
protected:
    // Where a child's finger goes: mostly at what the screen offers now, else anywhere on the
    // window, else far outside it.
    Vec2 somewhere() {
        const int kind = child_.pick(20);
        if (kind < 12) return aimed() + Vec2{child_.within(-25, 25), child_.within(-25, 25)};
        if (kind < 18) return {child_.within(0, 768), child_.within(0, 1024)};
        return {child_.within(-500, 1300), child_.within(-500, 1300)};
    }

    Vec2 aimed() {
        Eating_View* k = kitchen();
        if (!k || child_.chance(0.02)) return kTopBarButtons[child_.pick(4)];
        if (k->popupLayer->getScale() > 0 && child_.chance(0.5))
            return centreOf(child_.chance(0.5) ? static_cast<Node*>(k->watchButton) : static_cast<Node*>(k->closeButton));
        const std::array<Node*, 12> spots = {k->dishButtons[1 + child_.pick(6)], k->cookieThumbs[1 + child_.pick(5)],
                                             k->pastryThumbs[1 + child_.pick(5)], k->flavourThumbs[1 + child_.pick(5)],
                                             k->flavourMilkThumb, k->spoon, k->doneButton, k->burgerThumbs[1 + child_.pick(13)],
                                             k->barbequePieces[1 + child_.pick(27)], k->skewer,
                                             k->sandwichThumbs[1 + child_.pick(12)], k->bowlBack};
        // Only what shows on the window: no finger comes down on a node parked outside it.
        const Vec2 spot = centreOf(spots[static_cast<std::size_t>(child_.pick(12))]);
        if (spot.x >= 0 && spot.x <= 768 && spot.y >= 0 && spot.y <= 1024 && child_.chance(0.5)) return spot;
        const Vec2 targets[] = {{313, 443}, {337, 182}, {347, 300}, {241, 167}, {241, 282},
                                {338, 260}, {655, 150}, {319, 341}, {199, 322}, {244, 243}};
        return onWindow(targets[child_.pick(10)]);
    }

    void check(const std::string& where) {
        Eating_View* k = kitchen();
        if (!k) return;
        if (k != lastKitchen_) lastStarted_ = 0;
        lastKitchen_ = k;
        ASSERT_TRUE(inTable(k->touchState)) << "state " << k->touchState << " at " << where;
        ASSERT_GE(k->dishesStarted, lastStarted_) << where;
        lastStarted_ = k->dishesStarted;
        int served = 0;
        for (int i = 1; i <= 6; ++i) served += k->dishButtons[i]->getOpacity() == 254;
        ASSERT_EQ(served, k->dishesStarted) << "each button turns 254 once, at its accepted draw, " << where;
        if (touching() || pushedOver()) {
            locks_.reset();
            return;
        }
        ASSERT_TRUE(handsFree(k->touchState)) << "state " << k->touchState << " with no finger down at " << where;
        const bool over = k->dishesStarted == 6 && k->touchState == 1000;
        ASSERT_TRUE(locks_.tick(k->touchLock != 0 && !over)) << "the lock never lets go at " << where;
    }

    void settle() {
        child_.settle([this] { return kitchen() != nullptr; }, [] { return coinpanel_Eating_view; });
        // A pop-up left open by the child is closed the way a child closes it.
        Eating_View* k = kitchen();
        if (k && k->popupLayer->getScale() > 0) {
            waitFor([k] { return k->popupLayer->getScale() == 1 || k->popupLayer->getScale() == 0; }, "the pop-up", 2);
            waitFor([k] { return k->background->getNumberOfRunningActions() == 0; }, "the pop-up's cooldown", 2);
            if (k->popupLayer->getScale() == 1) tapAt(centreOf(k->closeButton));
            waitFor([k] { return k->popupLayer->getScale() == 0 && idle(k->popupDim); }, "the pop-up to close", 2);
        }
    }

    ChildMonkey child_{*this, 3};
    LockWatch locks_{kLockFrames};
    int lastStarted_ = 0;
    const Eating_View* lastKitchen_ = nullptr;
};

}  // namespace

TEST_P(KitchenMonkeyTest, ChaosInEveryDishThenThePlayerFinishesIt) {
    const Row row = GetParam();
    child_.seed(row.seed);
    LockManage = row.videoLoaded;
    // The kitchen as the activity switch opens it, so that the game-wide watch sees a real LEVELNO.
    LEVELNO = 2;
    openKitchen(1 + static_cast<int>(row.seed % 4));
    Eating_View* k = kitchen();
    ASSERT_NE(k, nullptr);
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    KitchenPlay record;
    const int spellFrames = monkeyFrames(row.chaosFrames);
    auto over = [k] { return k->dishesStarted == 6 && k->touchState == 1000; };
    for (int spell = 0; spell < 12 && !over() && !HasFailure(); ++spell) {
        ASSERT_TRUE(waitFor([&] { return k->touchState != 1000 || over(); }, "the next dish"));
        if (over()) break;
        if (k->touchState == 0) {
            ASSERT_TRUE(player().tapAskedDish());
        }
        // Good play for a few steps, so that the chaos lands somewhere inside the dish.
        for (int s = child_.pick(6); s > 0 && k->touchState != 1000; --s) ASSERT_TRUE(player().playStep({}, record));
        for (int f = 0; f < spellFrames && !HasFailure(); ++f) {
            child_.chaosFrame([this] { return somewhere(); });
            // The exit pop-up and the picker are left at once, before the child can pick there.
            if (pushedOver()) child_.leavePushedScreens([this] { return kitchen() != nullptr; });
        }
        settle();
        ASSERT_EQ(kitchen(), k) << "the child left the kitchen";
        if (k->touchState == 0 || k->touchState == 1000) continue;
        ASSERT_TRUE(player().playDish(k->currentDish, {}, record))
            << "dish " << k->currentDish << " in state " << k->touchState;
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(waitFor([k] { return k->dishesStarted == 6 && k->touchState == 1000; }, "the sixth dish"));
    ASSERT_TRUE(waitFor([] { return coinpanel_Eating_view->nextButton->getPosition() == Vec2{452, 972}; }, "Next"));
    player().tapNext();
    EXPECT_TRUE(waitFor([this] { return screenName() == "loading_screen_complete"; }, "the next activity"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, KitchenMonkeyTest,
                         ::testing::Values(Row{1, false, 240}, Row{2, true, 240}, Row{3, true, 400},
                                           Row{4, false, 400}, Row{5, true, 600}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
