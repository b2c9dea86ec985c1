/*
 * Drives a running grooming with finger events and reads its public state fields to learn what
 * happened. playGrooming calls playGroomingUpTo, which taps the activity open if needed and hands
 * the live screen to a Player; play then runs the task methods in order. A task returns true at
 * once when its state field already shows it finished, which lets a run begin halfway through.
 * Otherwise it waits until the tool is free, presses its thumbnail, drags, lifts and checks the
 * end state. The first task that returns false ends the run.
 */
#include "tests/grooming/grooming_player.h"

#include "activities/grooming/Puppy_care_view.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "services/coin_panal.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"
#include "tests/support/player_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

using namespace engine;

namespace {

bool idle(const Node* node) { return ActivityTest::idle(node); }

// Holds one method for a task and the touch helpers they share. waitFor, fail, tapNext and game_
// come from PlayerSteps; this class adds what is special to the grooming through the alive and
// fields overrides.
class Player : public testsupport::PlayerSteps {
public:
    Player(ActivityTest& game, Puppy_care_view* g) : PlayerSteps(game, "grooming"), g_(g) {}

    // With stopBefore 1 no task runs, with 5 tasks 1 to 4 run, and with 12 all eleven run. Order
    // matters, because a task's wait relies on the states the tasks before it leave behind.
    bool play(int stopBefore) {
        const std::function<bool()> tasks[] = {
            [this] { return nails(); },   [this] { return ears(); },   [this] { return germs(); },
            [this] { return trim(); },    [this] { return teeth(); },  [this] { return hair(); },
            [this] { return cream(); },   [this] { return bandage(); }, [this] { return feeding(); },
            [this] { return bowls(); },   [this] { return next(); },
        };
        // Tasks count from 1 and the array from 0, hence task - 1. The second bound keeps the
        // index at 10 or below whatever stopBefore is.
        for (int task = 1; task < stopBefore && task <= 11; ++task)
            if (!tasks[task - 1]()) return false;
        return true;
    }

private:
    // --- the child's hand ------------------------------------------------------------------

    bool alive() const override { return game_.screen<Puppy_care_view>() == g_; }
    void down(Vec2 p) { game_.down(p); }
    // Moves that must count are separate events, jittered by one unit.
    void move(Vec2 p) {
        // The sign flips before use, so repeated moves to x 300 arrive at 299, 301, 299 and so on.
        // Without it a rub at one fixed point would send the same position again and again.
        jitter_ = -jitter_;
        game_.move({p.x + jitter_, p.y});
    }
    void up(Vec2 p) { game_.up(p); }
    void tap(Vec2 p) { game_.tapAt(p); }

    static Vec2 centreOf(const Node* node) { return ActivityTest::centreOf(node); }
    // Where the finger goes so that a tip held at `tipOffset` from it covers the target's centre,
    // kept inside the window, where every finger is.
    Vec2 fingerFor(const Node* target, Vec2 tipOffset) const { return inWindow(game_.fingerFor(target, tipOffset)); }
    // For points given in the layer's own coordinates. Window and layer differ under the banner
    // squeeze, so a raw layer point would miss there.
    Vec2 onWindow(Vec2 layerPoint) const { return inWindow(game_.onWindow(layerPoint)); }
    // The margin of 1 leaves room for the jitter: x 800 becomes 767, and move then sends 766 or
    // 768.
    static Vec2 inWindow(Vec2 p) { return {std::clamp(p.x, 1.f, 767.f), std::clamp(p.y, 1.f, 1023.f)}; }

    // A snapshot of the state fields as text. nail_enable and the scales of the close-ups are not
    // in it, so the waits on those name them in their own text.
    std::string fields() const override {
        std::ostringstream s;
        s << "nail_state " << g_->nail_state << ", bud_state " << g_->bud_state << ", spray_state " << g_->spray_state
          << ", trimmer_state " << g_->trimmer_state << ", tooth_brush_state " << g_->tooth_brush_state
          << ", hair_feed_state " << g_->hair_feed_state << ", cream_state " << g_->cream_state << ", bandage_state "
          << g_->bandage_state << ", touch_lock " << g_->touch_lock << ", bar " << g_->progress_bar->getPercentage();
        return s.str();
    }
    // Moves at the point the finger function gives until done() holds.
    bool moveUntil(const std::function<Vec2()>& at, const std::function<bool()>& done, int bound,
                   const std::string& task, const std::string& what) {
        // done() is asked before each move, so a condition that already holds sends none. at() is
        // called afresh each time and can follow a target that moves or changes. After the last
        // allowed move done() gets one more look.
        for (int n = 0; n < bound && !done(); ++n) move(at());
        return done() || fail(task, what);
    }

    // --- the tasks -------------------------------------------------------------------------

    bool nails() {
        Puppy_care_view* g = g_;
        // State 4 is the end of this task, and the same value is waited for at the bottom.
        if (g->nail_state == 4) return true;
        // A cutter let go during its blink comes back in hand by itself: then any touch carries it.
        if (!waitFor([g] { return g->nail_enable == 1 && (g->nail_state == 0 || g->nail_state == 1); }, "nails",
                     "nail_enable 1 with the cutter free"))
            return false;
        // Read once before the press and used again for the lift, so the lift does not depend on
        // where the thumbnail is by then.
        const Vec2 thumb = centreOf(g->thumb_cutter);
        down(thumb);
        // The cuts start only when the close-up has reached full scale and the cutter is in hand.
        if (!waitFor([g] { return g->nail_popup->getScale() == 1.f && g->nail_state == 1; }, "nails",
                     "nail_popup at scale 1"))
            return false;
        for (int k = 1; k <= 8; ++k) {
            // An uncut nail has opacity 255 and a cut turns it to 254, so nails cut in an earlier
            // part of the grooming are passed over.
            if (g->nails[k]->getOpacity() != 255) continue;
            // The cutter leaves state 1 for its blink after a cut. Without this wait the next move
            // could come while it is not in hand, and the check below would fail.
            if (!waitFor([g] { return g->nail_state == 1; }, "nails", "the cutter back in hand (nail_state 1)")) return false;
            // The tip sits 100 left of and 100 below the finger, so the finger goes the opposite
            // way: for a nail centred at {300, 200} in an unsqueezed window it goes to {400, 300}.
            move(fingerFor(g->nails[k], {-100, -100}));
            // One move makes the cut within the same event, so the opacity is read at once with no
            // wait.
            if (g->nails[k]->getOpacity() != 254) return fail("nails", "the cut of nail " + std::to_string(k));
        }
        up(thumb);
        return waitFor([g] { return g->nail_state == 4; }, "nails", "nail_state 4");
    }

    // Both ears are cleaned in one press of the ear bud, left first. bud_state is 0 when free, 1
    // in hand and 2 when done.
    bool ears() {
        Puppy_care_view* g = g_;
        if (g->bud_state == 2) return true;
        if (!waitFor([g] { return g->bud_state == 0; }, "ears", "bud_state 0")) return false;
        down(centreOf(g->thumb_bud));
        // The dirt scales up separately from the close-up, so both have to be at full size before
        // the rubbing starts.
        if (!waitFor([g] { return g->ear_popup->getScale() == 1.f && g->ear_dirt_right_faint->getScale() == 1.f; },
                     "ears", "ear_popup and the dirt at scale 1"))
            return false;
        // Leaving state 1 also ends the rub, so a bud that is no longer in hand does not use up
        // all 260 moves.
        const bool left = moveUntil([this, g] { return fingerFor(g->ear_dirt_left, {30, -50}); },
                                    [g] { return g->left_ear_done == 1 || g->bud_state != 1; }, 260, "ears",
                                    "left_ear_done 1");
        // The right ear is skipped when the left one failed, but the lift below still runs and no
        // finger stays down.
        const bool right = left && moveUntil([this, g] { return fingerFor(g->ear_dirt_right, {30, -50}); },
                                             [g] { return g->bud_state != 1; }, 260, "ears", "bud_state 2");
        up(centreOf(g->thumb_bud));
        // When right is false the failure has been reported already, and the short circuit avoids
        // a second report. The state check catches a bud that left state 1 for something other
        // than 2.
        return right && (g->bud_state == 2 || fail("ears", "bud_state 2"));
    }

    // The spray is free in state 1, in hand in 2 and done in 10. A germ with tag -1 is still to be
    // sprayed, and a changed tag means it is out.
    bool germs() {
        Puppy_care_view* g = g_;
        if (g->spray_state == 10) return true;
        if (!waitFor([g] { return g->spray_state == 1 && g->touch_lock == 0; }, "germs", "spray_state 1, touch_lock 0"))
            return false;
        down(centreOf(g->thumb_spray));
        // The pick takes effect within the press itself, so there is no wait here.
        if (g->spray_state != 2) return fail("germs", "spray_state 2 on the pick");
        for (int n = 1; n <= 3; ++n) {
            Sprite* germ = g->germs[n];
            if (germ->getTag() != -1) continue;
            // The aim is worked out again before each move, and a germ gets at most 10 moves.
            if (!moveUntil([this, germ] { return fingerFor(germ, {80, 80}); }, [germ] { return germ->getTag() != -1; }, 10,
                           "germs", "germ " + std::to_string(n) + " out"))
                return false;
        }
        up(centreOf(g->thumb_spray));
        return g->spray_state == 10 || fail("germs", "spray_state 10");
    }

    // Each hair takes one move, which brings its opacity below 255. The task does not end with the
    // last cut, so the finger stays down and keeps moving.
    bool trim() {
        Puppy_care_view* g = g_;
        if (g->trimmer_state == 2) return true;
        if (!waitFor([g] { return g->trimmer_state == 0; }, "trim", "trimmer_state 0")) return false;
        down(centreOf(g->thumb_trimmer));
        if (!waitFor([g] { return g->trim_popup->getScale() == 1.f && g->trimmer_state == 1; }, "trim",
                     "trim_popup at scale 1"))
            return false;
        // If all six hairs were cut before, the loop never sets this point, and the closing moves
        // still need somewhere to go.
        Vec2 last = centreOf(g->thumb_trimmer);
        for (int n = 1; n <= 6; ++n) {
            if (g->trim_hairs[n]->getOpacity() != 255) continue;
            last = fingerFor(g->trim_hairs[n], {120, 70});
            move(last);
            if (g->trim_hairs[n]->getOpacity() == 255) return fail("trim", "the cut of hair " + std::to_string(n));
        }
        // The hairs fade out 2.5 s after their cut; the task ends on a move after that.
        const bool done = moveUntil([last] { return last; }, [g] { return g->trimmer_state != 1; }, 4 * 60, "trim",
                                    "trimmer_state 2");
        up(last);
        return done;
    }

    // One fixed finger place is enough here, since the jitter turns it into a rub.
    bool teeth() {
        Puppy_care_view* g = g_;
        if (g->tooth_brush_state == 2) return true;
        // The press aims at the thumbnail's live centre, so it must have landed in its slot at
        // full size first; the state alone does not say that.
        if (!waitFor([g] { return g->tooth_brush_state == 0 && g->thumb_tooth_brush->getPosition() == Vec2{70, 669} &&
                                  g->thumb_tooth_brush->getScale() == 1.f; },
                     "teeth", "tooth_brush_state 0 with its thumbnail in its slot"))
            return false;
        down(centreOf(g->thumb_tooth_brush));
        // The bristles are 120 left of and 30 above the finger, so reaching {464, 351} puts the
        // finger at {584, 321} in the layer, which is then turned into a window point.
        const Vec2 at = onWindow(Vec2{464, 351} - Vec2{-120, 30});
        const bool done = moveUntil([at] { return at; }, [g] { return g->tooth_brush_state != 1; }, 260, "teeth",
                                    "tooth_brush_state 2");
        up(at);
        return done;
    }

    // hair_feed_state is shared with feeding and the bowls and moves on past 2, so a cream_state
    // other than 0 also counts as proof that the brushing is over.
    bool hair() {
        Puppy_care_view* g = g_;
        if (g->hair_feed_state == 2 || g->cream_state != 0) return true;
        if (!waitFor([g] { return g->hair_feed_state == 0; }, "hair", "hair_feed_state 0")) return false;
        down(centreOf(g->thumb_hair_brush));
        if (!waitFor([g] { return g->hair_popup->getScale() == 1.f && g->hair_feed_state == 1; }, "hair",
                     "hair_popup at scale 1"))
            return false;
        // Chooses the first hair with opacity 11 or more. It runs before every move, so once a
        // hair fades to 10 the brush goes to the next one; with none left it returns to the
        // thumbnail.
        auto overAHair = [this, g] {
            for (int n = 1; n <= 11; ++n)
                if (g->brush_hairs[n]->getOpacity() >= 11) return fingerFor(g->brush_hairs[n], {-30, -30});
            return centreOf(g->thumb_hair_brush);
        };
        // The 600 moves are the bound for all eleven hairs together, not for each.
        const bool done = moveUntil(overAHair, [g] { return g->hair_feed_state != 1; }, 600, "hair",
                                    "hair_feed_state 2");
        up(centreOf(g->thumb_hair_brush));
        return done;
    }

    // The cream is free in state 1, in hand in 2 and done in 3. One move onto the wound and a lift
    // there finish it, so the end state is read without waiting.
    bool cream() {
        Puppy_care_view* g = g_;
        if (g->cream_state == 3) return true;
        if (!waitFor([g] { return g->cream_state == 1 && g->touch_lock == 0; }, "cream", "cream_state 1, touch_lock 0"))
            return false;
        down(centreOf(g->thumb_cream));
        const Vec2 at = fingerFor(g->wound_drop, {-80, 0});
        move(at);
        up(at);
        return g->cream_state == 3 || fail("cream", "cream_state 3");
    }

    // Has two halves: dragging the bandage onto the wound takes the state from 1 to 3, and a tap
    // on the placed bandage takes it from 4 to 5.
    bool bandage() {
        Puppy_care_view* g = g_;
        if (g->bandage_state == 5) return true;
        // At 3 or 4 the bandage is already on, so only the tap remains.
        if (g->bandage_state < 3) {
            if (!waitFor([g] { return g->bandage_state == 1 && g->touch_lock == 0; }, "bandage",
                         "bandage_state 1, touch_lock 0"))
                return false;
            down(centreOf(g->thumb_bandage));
            const Vec2 at = fingerFor(g->wound_drop, {0, 0});
            move(at);
            up(at);
            if (g->bandage_state != 3) return fail("bandage", "bandage_state 3");
        }
        // The step from 3 to 4 happens without a touch, and the tap has to wait for it and for the
        // lock.
        if (!waitFor([g] { return g->bandage_state == 4 && g->touch_lock == 0; }, "bandage", "bandage_state 4"))
            return false;
        tap(centreOf(g->bandage_on));
        return g->bandage_state == 5 || fail("bandage", "bandage_state 5");
    }

    // The lowest piece still falling towards the bowl, or null.
    Node* nextPiece() const {
        Node* lowest = nullptr;
        for (Node* child : g_->getChildren()) {
            const int op = child->getOpacity();
            // Only children with a tag above 100000 and opacity 252, 253 or 254 count; a child at
            // 255 is passed over.
            if (child->getTag() <= 100000 || op < 252 || op > 254) continue;
            // A piece whose top edge is under the bowl's bottom edge can no longer be caught.
            // Following it would pull the bowl away from the pieces still above.
            if (child->getBoundingBox().getMaxY() < g_->bowl_back->getBoundingBox().getMinY()) continue;
            if (!lowest || child->getPositionY() < lowest->getPositionY()) lowest = child;
        }
        return lowest;
    }

    // In hair_feed_state, 2 is the popup with its play button and 3 is the falling food. States 4,
    // 6 and 7 return at once, and 5 does so when bandage_state is 5 as well.
    bool feeding() {
        Puppy_care_view* g = g_;
        if (g->hair_feed_state >= 4 && g->hair_feed_state != 5) return true;
        if (g->hair_feed_state == 5 && g->bandage_state == 5) return true;
        if (g->hair_feed_state == 2) {
            if (!waitFor([g] { return g->feed_popup->getScale() == 1.f; }, "feeding", "feed_popup at scale 1")) return false;
            tap(centreOf(g->feed_play_button));
            if (g->hair_feed_state != 3) return fail("feeding", "hair_feed_state 3 on the play button");
        }
        // One finger kept down clear of the top bar; the bowl takes its x.
        Vec2 finger = onWindow({384, 560});
        down(finger);
        // Up to 3600 moves. When no piece is falling the move repeats the last x, so the bowl
        // stays put.
        for (int f = 0; f < 60 * 60 && g->hair_feed_state == 3; ++f) {
            // Only x follows the piece. The piece's place is in the layer, so it is converted to
            // the window's coordinates before the finger uses it.
            if (Node* piece = nextPiece()) finger.x = inWindow(g->convertToWorldSpace(piece->getPosition())).x;
            move(finger);
        }
        up(finger);
        // Holds at once if the loop ended on a state change; if the loop ran out of moves instead,
        // this wait reports the failure.
        return waitFor([g] { return g->hair_feed_state != 3; }, "feeding", "hair_feed_state 4", 1);
    }

    // Drags bowl_2 onto its target, taking hair_feed_state from 5 through 6 in hand to 7. The wait
    // for an idle bowl keeps its centre steady for the press.
    bool bowls() {
        Puppy_care_view* g = g_;
        if (g->hair_feed_state == 7) return true;
        if (!waitFor([g] { return g->hair_feed_state == 5 && idle(g->bowl_2); }, "bowls", "hair_feed_state 5"))
            return false;
        down(centreOf(g->bowl_2));
        const Vec2 at = centreOf(g->bowl_target);
        move(at);
        up(at);
        return g->hair_feed_state == 7 || fail("bowls", "hair_feed_state 7");
    }

    // {452, 972} is the button's place in the top bar's row; it is built far below at y -9720.
    // Puppycare_Coin may be null, and then a null button is passed on.
    bool next() { return tapNext(Puppycare_Coin ? Puppycare_Coin->nextButton : nullptr, Vec2{452, 972}); }

    // Not owned. It is good only while this screen runs, which alive() tests by comparing it with
    // the game's current screen.
    Puppy_care_view* g_;
    float jitter_ = 1;
};

}  // namespace

bool playGroomingUpTo(ActivityTest& game, int stopBefore) {
    // Skipped when the grooming or a screen leading to it is already running.
    if (game.screen<LevelScreenScroll>()) {
        testsupport::tapActivityIcon(game, 7);
        EXPECT_EQ(LEVELNO, 7);
    }
    if (!game.waitFor([&game] { return game.screen<Puppy_care_view>() != nullptr; }, "the grooming")) return false;
    // The Player lasts for this one call and keeps no record of progress; a later call finds its
    // place from the screen's state fields.
    return Player(game, game.screen<Puppy_care_view>()).play(stopBefore);
}

bool playGrooming(ActivityTest& game) {
    // 12 is one past the last task, so Next is tapped too.
    if (!playGroomingUpTo(game, 12)) return false;
    const bool next = game.waitFor([&game] { return game.screenName() == "loading_screen_complete"; },
                                   "the between-activities screen");
    EXPECT_EQ(LEVELNO, 8);
    // The expectation above marks the test as failed but does not stop it, so the result repeats
    // the check for the caller.
    return next && LEVELNO == 8;
}
