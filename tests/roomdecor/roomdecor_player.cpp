/*
 * Plays a running Room_Decoration_view by touch, starting from the step its fields show.
 * roomPhaseOf turns those fields into a phase, and Player::play runs the phase methods in order
 * from there up to the phase it must stop before. A phase method waits until the view accepts a
 * touch, makes the gesture and checks what the view changed; the first one to return false ends
 * the walk. Progress is read from the view itself (StepState, counters and node opacities), so a
 * walk can start halfway through the room.
 */
#include "tests/roomdecor/roomdecor_player.h"

#include "activities/roomdecor/Room_Decoration_view.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"
#include "tests/support/player_steps.h"
#include "tests/support/child_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

using namespace engine;

namespace {

bool idle(const Node* node) { return ActivityTest::idle(node); }

// A glide that starts where a finger left the tool ends a rounding error off its home.
bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

}  // namespace

// StepState alone does not settle the phase from 10 to 18; there the counters tell whether the
// phase's work is done. StepState 10 with colourIndex 2 is a brush in hand and gives Colour, while
// 10 with colourIndex 0 is a plank waiting and gives Planks. The numbers do not rise with the
// walk: it begins at 50 and passes 100 to 103 between 3 and 4.
RoomPhase roomPhaseOf(const Room_Decoration_view* r) {
    switch (r->StepState) {
        case 50: return RoomPhase::Trash;
        case 0: case 1: return RoomPhase::Brush;
        case 2: case 3: return RoomPhase::SpiderTool;
        case 100: case 101: return RoomPhase::Broom;
        case 102: case 103: return RoomPhase::Mop;
        case 4: case 5: return RoomPhase::Frame;
        case 6: case 7: return RoomPhase::Carpet;
        case 8: case 9: return RoomPhase::Colour;
        case 10: return r->colourIndex >= 1 ? RoomPhase::Colour : RoomPhase::Planks;
        // planksPlaced goes from 1 to 3 when the second plank is nailed, so 3 in StepState 12
        // means both are down and only the callback to 13 is pending. bolts() can start then, as
        // its first wait covers that change.
        case 11: case 12: return r->planksPlaced >= 3 ? RoomPhase::Bolts : RoomPhase::Planks;
        case 13: case 14: case 15: return r->boltsPlaced >= 5 ? RoomPhase::Hammer : RoomPhase::Bolts;
        // The fourth strike takes boltsHammered from 3 to 5 while StepState is still 18; from then
        // on only Next is left.
        case 16: case 17: case 18: return r->boltsHammered >= 5 ? RoomPhase::Next : RoomPhase::Hammer;
        default: return RoomPhase::Next;
    }
}

namespace {

class Player : public testsupport::PlayerSteps {
public:
    Player(ActivityTest& game, Room_Decoration_view* r) : PlayerSteps(game, "room"), r_(r) {}

    // The phase is read once, at the start; after that the methods follow one another without
    // looking at it again. RoomPhase counts from 1 and the array from 0, hence p - 1: StepState 6
    // gives Carpet, which is 7, and so phases[6], carpet(). A room already at or past stopBefore
    // gets no touch and the answer is true.
    bool play(RoomPhase stopBefore) {
        const std::function<bool()> phases[] = {
            [this] { return trash(); },  [this] { return brush(); },  [this] { return spiderTool(); },
            [this] { return broom(); },  [this] { return mop(); },    [this] { return frame(); },
            [this] { return carpet(); }, [this] { return colour(); }, [this] { return planks(); },
            [this] { return bolts(); },  [this] { return hammer(); }, [this] { return next(); },
        };
        for (int p = static_cast<int>(roomPhaseOf(r_)); p < static_cast<int>(stopBefore) && p <= 12; ++p)
            if (!phases[p - 1]()) return false;
        return true;
    }

private:
    // --- the child's hand ------------------------------------------------------------------

    bool alive() const override { return game_.screen<Room_Decoration_view>() == r_; }
    void down(Vec2 p) { hand_.down(p); }
    void move(Vec2 p) { hand_.move(p); }
    void moveExactly(Vec2 p) { hand_.moveExactly(p); }
    void up(Vec2 p) { hand_.up(p); }
    void tap(Vec2 p) { hand_.tap(p); }
    static Vec2 centreOf(const Node* node) { return ActivityTest::centreOf(node); }
    Vec2 fingerFor(const Node* target, Vec2 offset) const { return game_.fingerFor(target, offset); }

    // Text for the failure message. The stalled-walk test matches it literally, as in "StepState
    // 50, carriedState 7, TouchLock 0", so a change of wording or order has to be made there too.
    std::string fields() const override {
        std::ostringstream s;
        s << "StepState " << r_->StepState << ", carriedState " << r_->carriedState << ", TouchLock " << r_->TouchLock;
        return s.str();
    }
    bool free() const { return r_->TouchLock == 0; }
    bool atState(int state) const { return r_->StepState == state && r_->TouchLock == 0; }

    // --- the cleaning ----------------------------------------------------------------------

    bool trash() {
        Room_Decoration_view* r = r_;
        for (int i = 1; i <= 9; ++i) {
            Sprite* item = r->trashItems[static_cast<std::size_t>(i)];
            // Items no longer at 255 are passed over, which lets a walk that starts in the middle
            // of the trash go on with the rest.
            if (item->getOpacity() != 255) continue;
            if (!waitFor([r, item] { return r->carriedState == 0 && item->getOpacity() == 255 && idle(item); }, "trash",
                         "carriedState 0 for item " + std::to_string(i)))
                return false;
            down(centreOf(item));
            const Vec2 bin = centreOf(r->dustbinFront);
            moveExactly(bin);
            up(bin);
            if (item->getOpacity() != 253) return fail("trash", "item " + std::to_string(i) + " in the bin");
        }
        return true;
    }

    // Picks a cleaning tool when it is home and the lock is free, rubs each target with the hit
    // box `offset` from the finger until it is at 0, and lifts.
    bool cleaningTool(const char* phase, int ready, Sprite* tool, Vec2 home, std::initializer_list<Sprite*> targets,
                      Vec2 offset) {
        Room_Decoration_view* r = r_;
        // The description is built before the wait begins, so the position and the number of
        // actions in a failure message are those at the start of the wait, not at its end.
        if (!waitFor([r, ready, tool, home] { return r->StepState == ready && r->TouchLock == 0 && near(tool->getPosition(), home) && idle(tool); },
                     phase,
                     "the tool home with the lock free (at " + std::to_string(tool->getPositionX()) + ", " +
                         std::to_string(tool->getPositionY()) + ", " +
                         std::to_string(tool->getNumberOfRunningActions()) + " actions)"))
            return false;
        down(centreOf(tool));
        if (r->StepState != ready + 1) return fail(phase, "the tool in hand");
        Vec2 at = centreOf(tool);
        for (Sprite* target : targets) {
            // A target can take many moves to reach 0. The limit of 400 moves per target ends the
            // loop when its opacity stops falling, and the check below then reports it.
            for (int n = 0; n < 400 && target->getOpacity() != 0; ++n) {
                at = fingerFor(target, offset);
                move(at);
            }
            if (target->getOpacity() != 0) {
                up(at);
                return fail(phase, "a target at 0");
            }
        }
        up(at);
        // Only leaving ready + 1 is asked for: the mop holds 103 while in hand, and whatever
        // number follows counts as the end.
        return r->StepState != ready + 1 || fail(phase, "the step's end");
    }

    bool brush() {
        // Piece 1 is not rubbed here; broom() sweeps it two phases later.
        return cleaningTool("brush", 0, r_->dustBrush, Room_Decoration_view::kBrushHome,
                            {r_->dustPieces[2], r_->dustPieces[3]}, {-10, 0});
    }
    bool spiderTool() {
        auto& s = r_->spiders;
        return cleaningTool("spider tool", 2, r_->spiderTool, Room_Decoration_view::kSpiderToolHome,
                            {s[1], s[2], s[3], s[4], s[5], s[6]}, {-20, 30});
    }
    bool broom() {
        return cleaningTool("broom", 100, r_->broom, Room_Decoration_view::kBroomHome, {r_->dustPieces[1]}, {1, -50});
    }
    bool mop() {
        return cleaningTool("mop", 102, r_->mop, Room_Decoration_view::kMopHome, {r_->puddles[1], r_->puddles[2]},
                            {-50, -60});
    }

    // --- the decoration --------------------------------------------------------------------

    bool atSlot(const Sprite* item) const {
        return item->getPosition() == Room_Decoration_view::kSlots[1] && idle(item) && free();
    }

    // An unlock pop-up the child left open takes every touch: its close button shuts it.
    bool closePopup(const std::string& phase) {
        Room_Decoration_view* r = r_;
        if (r->popupLayer->getScale() == 0 && idle(r->popupLayer)) return true;
        // The background runs the 1 s cooldown of the pop-up's buttons, and a press during it is
        // ignored, so the tap waits for the background as well as for the pop-up.
        if (!waitFor([r] { return idle(r->popupLayer) && idle(r->background); }, phase, "the pop-up settled")) return false;
        if (r->popupLayer->getScale() > 0) tap(centreOf(r->closeButton));
        return waitFor([r] { return r->popupLayer->getScale() == 0 && idle(r->popupLayer); }, phase, "the pop-up closed");
    }

    // Waits until the panel's first item stands at its slot, paging back to page 1 when the
    // child left the panel on page 2.
    bool firstPage(Sprite* first, int state, const std::string& phase) {
        Room_Decoration_view* r = r_;
        if (!closePopup(phase)) return false;
        // A pass either finds item 1 at its slot, or taps the up arrow and waits again for the
        // panel to settle. With no up arrow showing there is no page to go back to, so the wait is
        // for item 1 alone.
        for (int tries = 0; tries < 3; ++tries) {
            if (!waitFor([this, r, first, state] {
                    return r->StepState == state && free() && idle(r->decorPanel) && idle(first) &&
                           (atSlot(first) || r->panelUpArrow->isVisible() || r->panelDownArrow->isVisible());
                }, phase, "the panel settled"))
                return false;
            if (atSlot(first)) return true;
            if (r->panelUpArrow->isVisible()) tap(centreOf(r->panelUpArrow));
            else return waitFor([this, first] { return atSlot(first); }, phase, "item 1 at its slot");
        }
        return fail(phase, "page 1 of the panel");
    }

    bool frame() {
        Room_Decoration_view* r = r_;
        // Three starting points are covered: the panel not yet open (StepState 4), open with no
        // frame taken (frameNumber 0), and a frame taken, where only the done board is left to
        // tap.
        if (r->StepState == 4) {
            if (!waitFor([this] { return atState(4); }, "frame", "StepState 4")) return false;
            tap(centreOf(r->wallFrame));
        }
        Sprite* first = r->panelFrames[1];
        if (r->frameNumber == 0) {
            if (!firstPage(first, 5, "frame")) return false;
            tap(centreOf(first));
        }
        if (!closePopup("frame")) return false;
        if (!waitFor([this, r] { return free() && r->doneBoard->isVisible(); }, "frame", "the done board")) return false;
        tap(centreOf(r->doneBoard));
        return r->StepState == 6 || fail("frame", "StepState 6");
    }

    bool carpet() {
        Room_Decoration_view* r = r_;
        if (r->StepState == 6) {
            if (!waitFor([this] { return atState(6); }, "carpet", "StepState 6")) return false;
            tap(centreOf(r->dirtyCarpet));
        }
        Sprite* first = r->panelCarpets[1];
        // The board's opacity tells whether a carpet was taken. carpet() looks for 253 and
        // closeColour() for 251 on the same board, so neither takes the other's mark for its own.
        if (r->doneBoard->getOpacity() != 253) {
            if (!firstPage(first, 7, "carpet")) return false;
            tap(centreOf(first));
        }
        if (!closePopup("carpet")) return false;
        if (!waitFor([this, r] { return free() && r->doneBoard->getOpacity() == 253; }, "carpet", "the done board"))
            return false;
        tap(centreOf(r->doneBoard));
        return r->StepState == 8 || fail("carpet", "StepState 8");
    }

    bool colour() {
        Room_Decoration_view* r = r_;
        if (r->StepState == 8) {
            if (!waitFor([this] { return atState(8); }, "colour", "StepState 8")) return false;
            // The room away from every target and from the top bar.
            tap(game_.onWindow({400, 600}));
        }
        Sprite* first = r->panelBrushes[1];
        if (r->doneBoard->getOpacity() == 251 && r->paintHits == 41) return closeColour();
        if (!firstPage(first, 9, "colour")) return false;
        Vec2 at = centreOf(first);
        down(at);
        if (r->StepState != 10) return fail("colour", "brush 1 in hand");
        // The view decides when the painting is complete: the loop ends once StepState leaves 10,
        // which may be before point 50. Points no longer at 255 are skipped without a move.
        for (int i = 1; i <= 50 && r->StepState == 10; ++i) {
            Sprite* point = r->paintCheckPoints[static_cast<std::size_t>(i)];
            if (point->getOpacity() != 255) continue;
            at = fingerFor(point, {-10, 55});
            moveExactly(at);
        }
        up(at);
        if (r->StepState != 9) return fail("colour", "the house completed (StepState 9)");
        return closeColour();
    }

    bool closeColour() {
        Room_Decoration_view* r = r_;
        if (!closePopup("colour")) return false;
        if (!waitFor([this, r] { return free() && r->doneBoard->getOpacity() == 251; }, "colour", "the done board"))
            return false;
        tap(centreOf(r->doneBoard));
        // StepState 10 is also the number for a brush in hand, so colourIndex 0 is needed to show
        // that the planks have begun.
        return (r->StepState == 10 && r->colourIndex == 0) || fail("colour", "StepState 10 with colourIndex 0");
    }

    // --- the repair ------------------------------------------------------------------------

    bool planks() {
        Room_Decoration_view* r = r_;
        for (int i = 1; i <= 2; ++i) {
            Sprite* plank = r->planks[static_cast<std::size_t>(i)];
            // planksPlaced reads 0, 1, then 3, so at 1 this skips plank 1 only. The check after
            // the release uses < for the same reason: 3 is the right count after plank 2.
            if (r->planksPlaced >= i) continue;
            if (!waitFor([this, plank] { return atState(10) && r_->colourIndex == 0 && idle(plank); }, "planks",
                         "plank " + std::to_string(i) + " waiting"))
                return false;
            down(centreOf(plank));
            const Vec2 hole = centreOf(r->mouseHole);
            moveExactly(hole);
            up(hole);
            if (r->planksPlaced < i) return fail("planks", "plank " + std::to_string(i) + " nailed");
        }
        return waitFor([r] { return r->StepState == 13 || r->StepState >= 16; }, "planks", "StepState 13");
    }

    bool bolts() {
        Room_Decoration_view* r = r_;
        // boltsPlaced runs 1, 2, 3 and then 5; the loop ends after the fourth bolt although the
        // counter skips 4.
        while (r->boltsPlaced < 4) {
            if (!waitFor([this, r] { return atState(13) && idle(r->boltPanel); }, "bolts", "StepState 13")) return false;
            int hole = 1;
            while (hole <= 4 && r->holeBolts[static_cast<std::size_t>(hole)]->getOpacity() != 255) ++hole;
            if (hole > 4) return fail("bolts", "an empty hole");
            down(centreOf(r->boltPanel));
            const Vec2 at = centreOf(r->holeBolts[static_cast<std::size_t>(hole)]);
            moveExactly(at);
            up(at);
            if (r->holeBolts[static_cast<std::size_t>(hole)]->getOpacity() != 254)
                return fail("bolts", "bolt in hole " + std::to_string(hole));
        }
        return true;
    }

    bool hammer() {
        Room_Decoration_view* r = r_;
        while (r->boltsHammered < 4) {
            // bolts() returns as soon as the fourth bolt is in, so the change to 16 and the
            // arrival of the hammer panel are waited for here.
            if (!waitFor([this, r] { return atState(16) && r->hammerPanel->isVisible() && idle(r->hammerPanel); }, "hammer",
                         "StepState 16"))
                return false;
            int hole = 1;
            while (hole <= 4 && r->holeBolts[static_cast<std::size_t>(hole)]->getOpacity() != 254) ++hole;
            if (hole > 4) return fail("hammer", "a bolt to strike");
            down(centreOf(r->hammerPanel));
            const Vec2 at = fingerFor(r->holeBolts[static_cast<std::size_t>(hole)], {50, 30});
            moveExactly(at);
            up(at);
            if (r->holeBolts[static_cast<std::size_t>(hole)]->getOpacity() != 253)
                return fail("hammer", "the strike on hole " + std::to_string(hole));
        }
        return true;
    }

    bool next() {
        // The button is parked at (452, -9720) until the last strike's callback brings it to (452,
        // 972), so that position shows it has arrived. Without a PuppyRoomDecoration_Coin a null
        // button is passed on.
        return tapNext(PuppyRoomDecoration_Coin ? PuppyRoomDecoration_Coin->nextButton : nullptr, Vec2{452, 972});
    }

    Room_Decoration_view* r_;
    // game_ belongs to the base class, which is constructed before this member, so it can be used
    // here.
    testsupport::ChildHand hand_{game_};
};

}  // namespace

bool playRoomDecorationUpTo(ActivityTest& game, RoomPhase stopBefore) {
    if (game.screen<LevelScreenScroll>()) testsupport::tapActivityIcon(game, 10);
    if (!game.waitFor([&game] { return game.screen<Room_Decoration_view>() != nullptr; }, "the room decoration"))
        return false;
    return Player(game, game.screen<Room_Decoration_view>()).play(stopBefore);
}

bool playRoomDecoration(ActivityTest& game) {
    if (!playRoomDecorationUpTo(game, RoomPhase::End)) return false;
    const bool next = game.waitFor([&game] { return game.screenName() == "loading_screen_complete"; },
                                   "the between-activities screen");
    EXPECT_EQ(LEVELNO, 1);
    return next && LEVELNO == 1;
}
