/*
 * Drives the running washroom by simulated touches, up to a chosen step or right through to the
 * screen after it. The step is read from the view's own fields, and from there the step methods
 * run in order until one fails or the stop is reached. A step waits for its state with the lock
 * free, touches nodes where they stand at that moment, and ends by waiting for the state the next
 * step starts from. No progress is kept in the player, so a fresh one can take over a washroom
 * that is already half played.
 */
#include "tests/washroom/washroom_player.h"

#include "activities/washroom/Toilet_View.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"
#include "tests/support/player_steps.h"
#include "tests/support/child_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

using namespace engine;

namespace {

bool idle(const Node* node) { return ActivityTest::idle(node); }

// Bound to one Toilet_View for its whole life: alive() turns false as soon as the game shows
// another screen, even a second washroom.
class Player : public testsupport::PlayerSteps {
public:
    Player(ActivityTest& game, Toilet_View* w) : PlayerSteps(game, "washroom", 15), w_(w) {}

    // Reads the starting step once, then counts up without reading it again, so each method must
    // leave the view where the next can begin. With the view at step 3 and stopBefore 5, it runs
    // mop() and toilet(); with stopBefore 1 it runs nothing and returns true.
    bool play(int stopBefore) {
        const std::function<bool()> steps[] = {
            [this] { return stand(); },   [this] { return items(); },  [this] { return mop(); },
            [this] { return toilet(); },  [this] { return hands(); },  [this] { return water(); },
            [this] { return tissue(); },  [this] { return bottle(); }, [this] { return tub(); },
            [this] { return shampoo(); }, [this] { return sponge(); }, [this] { return lastShower(); },
            [this] { return next(); },
        };
        // Steps count from 1 and the array from 0. The bound of 13 keeps the index inside the
        // array for a larger stopBefore.
        for (int step = washroomStepOf(w_); step < stopBefore && step <= 13; ++step)
            if (!steps[step - 1]()) return false;
        return true;
    }

private:
    bool alive() const override { return game_.screen<Toilet_View>() == w_; }
    void down(Vec2 p) { hand_.down(p); }
    void move(Vec2 p) { hand_.move(p); }
    void up(Vec2 p) { hand_.up(p); }
    void tap(Vec2 p) { hand_.tap(p); }
    static Vec2 centreOf(const Node* node) { return ActivityTest::centreOf(node); }
    Vec2 fingerFor(const Node* target, Vec2 offset) const { return game_.fingerFor(target, offset); }

    std::string fields() const override {
        std::ostringstream s;
        s << "touchState " << w_->touchState << ", tissueState " << w_->tissueState << ", bottleState "
          << w_->bottleState << ", toolStep " << w_->toolStep << ", touchLock " << w_->touchLock;
        return s.str();
    }
    // Asks for both conditions in the same check, because a state can already show its value while
    // the lock is still held.
    bool waitState(int state, const std::string& step) {
        return waitFor([this, state] { return w_->touchState == state && w_->touchLock == 0; }, step,
                       "touchState " + std::to_string(state) + " with the lock free");
    }
    // Moves one unit either side of where `aim` says, frame by frame, until done() holds.
    bool rub(const std::function<Vec2()>& aim, const std::function<bool()>& done, const std::string& step,
             int maxMoves = 3000) {
        // done() is asked before each move, so a target that is already finished takes no stroke.
        // aim() is asked again for each move, so the finger keeps up with a node that shifts.
        for (int n = 0; n < maxMoves && alive(); ++n) {
            if (done()) return true;
            move(aim());
        }
        return done() || fail(step, "the rubbing's end");
    }

    // The stand takes two taps, at states 1 and 3. The guards let a resumed player skip what is
    // behind it: at state 2 it goes straight to waiting for 3, and at state 4 it only waits for 5.
    bool stand() {
        if (w_->touchState <= 1) {
            if (!waitState(1, "the stand")) return false;
            tap(centreOf(w_->smallStand));
        }
        if (w_->touchState <= 3) {
            if (!waitState(3, "the stand")) return false;
            tap(centreOf(w_->smallStand));
        }
        return waitState(5, "the stand pop-up");
    }

    bool items() {
        for (int i = 1; i <= 6; ++i) {
            // Full opacity marks an item still to be placed. The others are skipped, so a resumed
            // player handles just the rest.
            if (w_->itemThumbs[i]->getOpacity() != 255) continue;
            if (!waitState(5, "item " + std::to_string(i))) return false;
            down(centreOf(w_->itemThumbs[i]));
            // Checked straight after the touch, without a wait: the pick has to take effect as the
            // finger goes down, or the drag below would carry nothing.
            if (w_->touchState != 6) return fail("item " + std::to_string(i), "the pick");
            const Vec2 at = centreOf(w_->itemShadows[i]);
            move(at);
            up(at);
        }
        // State 7 alone is not enough, since it also shows for a moment between two items. Only
        // toolStep 2 tells that all six are placed and the wall tap will answer.
        return waitFor([this] { return w_->touchState == 7 && w_->toolStep == 2 && w_->touchLock == 0; }, "the items",
                       "the wall tap armed");
    }

    bool mop() {
        // Past state 7 the wall tap has already been used, so a player resuming at 8 or 9 just
        // waits for the mop.
        if (w_->touchState == 7) tap(centreOf(w_->tapOnOff));
        if (!waitFor([this] { return w_->touchState == 9 && w_->touchLock == 0 && idle(w_->mop); }, "the mop",
                     "the mop at rest"))
            return false;
        down(centreOf(w_->mop));
        // The mop can cover both puddles at once, so the strokes over the first may finish the
        // second too. Leaving state 10 therefore ends a rub as well as opacity 0 does, and the
        // second rub may end without a move.
        for (int k = 1; k <= 2; ++k) {
            Sprite* puddle = w_->puddles[k];
            if (!rub([this, puddle] { return centreOf(puddle); },
                     [this, puddle] { return puddle->getOpacity() == 0 || w_->touchState != 10; }, "the mop"))
                return false;
        }
        up(centreOf(w_->mop));
        return waitState(11, "the mop's end");
    }

    // The taps belong to the odd states 11, 13 and 15; the even ones in between are waited out.
    // Resumed at 14, the method skips the toilet and the flush button, waits for 15, taps the
    // basin and waits for 17.
    bool toilet() {
        if (w_->touchState <= 11) {
            if (!waitState(11, "the toilet")) return false;
            tap(centreOf(w_->toilet));
        }
        if (w_->touchState <= 13) {
            if (!waitState(13, "the toilet")) return false;
            tap(centreOf(w_->flushButton));
        }
        if (w_->touchState <= 15) {
            if (!waitState(15, "the flush")) return false;
            tap(centreOf(w_->basin));
        }
        return waitState(17, "the basin");
    }

    bool hands() {
        if (!waitState(17, "the hands")) return false;
        down(centreOf(w_->soap));
        if (w_->touchState != 18) return fail("the hands", "the soap's pick");
        // Goes through the bubbles in pairs, one on each hand, under a single touch. Both loops
        // also watch state 18, so the rubbing stops as soon as the view ends the step, even with
        // bubbles left in the list.
        for (int j = 1; j <= Toilet_View::kHandBubbles && w_->touchState == 18; ++j)
            for (int h = 1; h <= 2 && w_->touchState == 18; ++h) {
                Sprite* bubble = w_->handBubbles[h][j];
                // Above 235 counts as done here, so the rub need not reach the full 255.
                if (!rub([this, bubble] { return fingerFor(bubble, {0, 100}); },
                         [this, bubble] { return bubble->getOpacity() > 235 || w_->touchState != 18; }, "the hands"))
                    return false;
            }
        up(centreOf(w_->soap));
        return waitState(19, "the hands' end");
    }

    bool water() {
        if (w_->touchState <= 19) {
            if (!waitState(19, "the water")) return false;
            tap(centreOf(w_->basinTapHandle));
        }
        if (w_->touchState <= 21) {
            if (!waitState(21, "the water")) return false;
            tap(centreOf(w_->basinTapHandle));
        }
        // The step's end is read from tissueState, because the tissue is picked and held through
        // that field and not through touchState.
        return waitFor([this] { return w_->tissueState == 1 && w_->touchLock == 0; }, "the water off", "the tissue");
    }

    bool tissue() {
        if (!waitFor([this] { return w_->tissueState == 1 && w_->touchLock == 0; }, "the tissue", "tissueState 1"))
            return false;
        down(centreOf(w_->tissueThumb));
        if (w_->tissueState != 2) return fail("the tissue", "the pick");
        for (int k = 1; k <= Toilet_View::kWaterDrops && w_->tissueState == 2; ++k) {
            Sprite* drop = w_->waterDrops[k];
            // A wiped drop is known by its tag turning 1, not by its opacity as with the bubbles.
            if (!rub([this, drop] { return fingerFor(drop, {0, 50}); },
                     [this, drop] { return drop->getTag() == 1 || w_->tissueState != 2; }, "the tissue"))
                return false;
        }
        up(centreOf(w_->tissueInHand));
        return waitState(22, "the tissue's end");
    }

    bool bottle() {
        // Step 8 covers states 22 and 230, and the bathtub is tapped only in the first. In the
        // second the tap is already done and the bottle is what remains.
        if (w_->touchState == 22) {
            if (!waitState(22, "the bathtub")) return false;
            tap(centreOf(w_->bathtub));
        }
        // At 3 the bottle is past its pick, and a wait for bottleState 1 would look for a state
        // already gone by.
        if (w_->bottleState == 3) return waitState(24, "the soap");
        if (!waitFor([this] { return w_->bottleState == 1 && w_->touchLock == 0 && idle(w_->bottleThumb); },
                     "the bottle", "bottleState 1"))
            return false;
        down(centreOf(w_->bottleThumb));
        if (w_->bottleState != 2) return fail("the bottle", "the pick");
        const Vec2 at = fingerFor(w_->pourTarget, {0, 50});
        move(at);
        up(at);
        return waitState(24, "the soap");
    }

    bool tub() {
        // The thumb must be at rest as well, because its centre is read once for the touch and a
        // thumb still moving could slip from under it.
        if (!waitFor([this] { return w_->touchState == 24 && w_->touchLock == 0 && idle(w_->soapThumb); }, "the tub",
                     "the soap at rest"))
            return false;
        down(centreOf(w_->soapThumb));
        if (w_->touchState != 25) return fail("the tub", "the soap's pick");
        for (int k = 1; k <= Toilet_View::kTubBubbles && w_->touchState == 25; ++k) {
            Sprite* bubble = w_->tubBubbles[k];
            if (!rub([this, bubble] { return fingerFor(bubble, {0, 100}); },
                     [this, bubble] { return bubble->getOpacity() > 235 || w_->touchState != 25; }, "the tub"))
                return false;
        }
        up(centreOf(w_->soapInHand));
        return waitState(26, "the tub's end");
    }

    // Two taps on the shower handle, at 26 and 28, bring the shampoo. It needs one drag to the
    // hair and no rubbing, so the finger lifts where it arrives.
    bool shampoo() {
        if (w_->touchState <= 26) {
            if (!waitState(26, "the shower")) return false;
            tap(centreOf(w_->showerHandle));
        }
        if (w_->touchState <= 28) {
            if (!waitState(28, "the shower")) return false;
            tap(centreOf(w_->showerHandle));
        }
        if (!waitFor([this] { return w_->touchState == 30 && w_->touchLock == 0 && idle(w_->shampooThumb); },
                     "the shampoo", "touchState 30"))
            return false;
        down(centreOf(w_->shampooThumb));
        if (w_->touchState != 31) return fail("the shampoo", "the pick");
        const Vec2 at = fingerFor(w_->hairShampoo, {0, 50});
        move(at);
        up(at);
        return waitState(32, "the sponge");
    }

    bool sponge() {
        if (!waitFor([this] { return w_->touchState == 32 && w_->touchLock == 0 && idle(w_->spongeThumb); },
                     "the sponge", "the sponge at rest"))
            return false;
        down(centreOf(w_->spongeThumb));
        if (w_->touchState != 33) return fail("the sponge", "the pick");
        // There is one target, so the state leaving 33 is the whole end condition. It takes 232
        // moves, well inside rub's bound of 3000.
        if (!rub([this] { return fingerFor(w_->hairShampoo, {0, 100}); }, [this] { return w_->touchState != 33; },
                 "the sponge"))
            return false;
        up(centreOf(w_->spongeInHand));
        return waitState(34, "the sponge's end");
    }

    bool lastShower() {
        if (w_->touchState <= 34) {
            if (!waitState(34, "the last shower")) return false;
            tap(centreOf(w_->showerHandle));
        }
        if (!waitState(36, "the last shower")) return false;
        tap(centreOf(w_->showerHandle));
        // Read at once and not waited for: the second tap itself must set 37, the state from which
        // washroomStepOf reports Next.
        return w_->touchState == 37 || fail("the last shower", "touchState 37");
    }

    // The panel pointer can be null, so a null button is passed on instead of reading through it.
    bool next() { return tapNext(Coin_Panal_Toilet_View ? Coin_Panal_Toilet_View->nextButton : nullptr, Vec2{352, 972}); }

    // Not owned; it is the screen the game was running when the player was made.
    Toilet_View* w_;
    testsupport::ChildHand hand_{game_};
};

}  // namespace

// The ranges are tested upwards, so each relies on the ones before: 22 must be caught as step 8
// before the test for 25 would call it step 9. 2200 and 230 lie outside the numbering and would
// fall through to 13 without their own lines. State 7 is step 2 with toolStep 1, and step 3 with
// toolStep 2.
int washroomStepOf(const Toilet_View* w) {
    const int s = w->touchState;
    if (s <= 4) return 1;
    if (s == 5 || s == 6 || (s == 7 && w->toolStep != 2)) return 2;
    if (s <= 10) return 3;
    if (s <= 16) return 4;
    if (s <= 18) return 5;
    if (s <= 21) return 6;
    if (s == 2200) return 7;
    if (s == 22 || s == 230) return 8;
    if (s <= 25) return 9;
    if (s <= 31) return 10;
    if (s <= 33) return 11;
    if (s <= 36) return 12;
    return 13;
}

bool playWashroomUpTo(ActivityTest& game, int stopBefore) {
    if (game.screen<LevelScreenScroll>()) {
        testsupport::tapActivityIcon(game, 9);
        EXPECT_EQ(LEVELNO, 9);
    }
    // The view exists only once its scene runs, so the pointer for the player is fetched after
    // this wait.
    if (!game.waitFor([&game] { return game.screen<Toilet_View>() != nullptr; }, "the washroom", 30)) return false;
    return Player(game, game.screen<Toilet_View>()).play(stopBefore);
}

bool playWashroom(ActivityTest& game) {
    // 14 is one past Next, so step 13 is played too.
    if (!playWashroomUpTo(game, 14)) return false;
    const bool next = game.waitFor([&game] { return game.screenName() == "loading_screen_complete"; },
                                   "the between-activities screen");
    EXPECT_EQ(LEVELNO, 10);
    // The level is part of the result as well as an expectation, so a caller that tests only the
    // return value also sees a wrong one.
    return next && LEVELNO == 10;
}
