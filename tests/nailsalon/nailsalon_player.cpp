/*
 * Plays the nail salon through touches, so that tests can bring it to a chosen stage or finish it.
 * nailSalonStage reads the current stage off sprite opacities and doneStage, and Player::play runs
 * one method per stage, passing over those already done. A stage method typically waits for its
 * StepState and a free TouchLock, puts the finger down, drags, lifts and checks the effect; one
 * that fails ends the play. Progress is read from the salon and not kept here, so the player can
 * take over a salon that is half finished.
 */
#include "tests/nailsalon/nailsalon_player.h"

#include "activities/nailsalon/Nail_Salon.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/ui_button.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"
#include "tests/support/player_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

using namespace engine;

// The checks run in stage order and the first unfinished stage wins: one shard still at 255 gives
// 1, whatever the later sprites show. Treated shards and nails drop to 254 and peeled strips to
// 253, so 255 marks work still to do. The result is 11 once only the Next button is left.
int nailSalonStage(const Nail_Salon* s) {
    // The bounds are inclusive and the callers pass 1 to 4, so element 0 of the arrays is not
    // looked at.
    auto any = [](const auto& nodes, int from, int to, const std::function<bool(const Sprite*)>& test) {
        for (int k = from; k <= to; ++k)
            if (test(nodes[static_cast<std::size_t>(k)])) return true;
        return false;
    };
    if (any(s->shardHitBoxes, 1, 4, [](const Sprite* b) { return b->getOpacity() == 255; })) return 1;
    // A blood spot counts as clean at 44 or below, not at 0. cotton() skips spots by the same
    // bound, and the two have to agree.
    if (any(s->bloodSpots, 1, 4, [](const Sprite* b) { return b->getOpacity() > 44; })) return 2;
    // Full dust is common to the spray stage and the start of the tissue stage; the wet film
    // reaching 250 tells them apart. Once the dust has begun to fade, the stage is 4 whatever the
    // film shows.
    if (s->dust->getOpacity() == 255 && s->wetFilm->getOpacity() < 250) return 3;
    if (s->dust->getOpacity() > 0) return 4;
    if (any(s->bandageStrips, 1, 4, [](const Sprite* b) { return b->getOpacity() == 255; })) return 5;
    if (any(s->nailHitBoxes, 1, 4, [](const Sprite* b) { return b->getOpacity() == 255; })) return 6;
    if (any(s->nailRoughEdges, 1, 4, [](const Sprite* b) { return b->getOpacity() > 0; })) return 7;
    // From here doneStage decides. An odd value means the done button is waiting to be tapped, and
    // the tap makes it even: 1 to 2 for polish, 3 to 4 for the bracelet, 5 to 6 for the gems.
    if (s->doneStage < 2) return 8;
    if (s->doneStage < 4) return 9;
    if (s->doneStage < 6) return 10;
    return 11;
}

namespace {

bool idle(const Node* node) { return ActivityTest::idle(node); }

// A player is bound to one salon. alive() compares that pointer with the running screen, so play()
// returns false once another screen has taken its place.
class Player : public testsupport::PlayerSteps {
public:
    Player(ActivityTest& game, Nail_Salon* s) : PlayerSteps(game, "nail salon"), s_(s) {}

    // `stopBefore` is exclusive: 8 plays stages 1 to 7, 12 plays all eleven and 1 plays none.
    bool play(int stopBefore) {
        // The order has to match the numbers nailSalonStage returns, with stage 1 at index 0.
        const std::function<bool()> stages[] = {
            [this] { return tweezers(); }, [this] { return cotton(); }, [this] { return spray(); },
            [this] { return tissue(); },   [this] { return strips(); }, [this] { return cutter(); },
            [this] { return file(); },     [this] { return polish(); }, [this] { return bracelet(); },
            [this] { return gems(); },     [this] { return next(); },
        };
        for (int stage = 1; stage < stopBefore && stage <= 11; ++stage) {
            // An open pop-up would swallow the touches of the stage, so it is closed first.
            if (!alive() || !closePopup()) return false;
            // A stage already behind is skipped. One that is half done is entered again, and its
            // method leaves out the targets already treated.
            if (nailSalonStage(s_) > stage) continue;
            if (!stages[stage - 1]()) return false;
        }
        return true;
    }

private:
    // --- the child's hand ------------------------------------------------------------------

    bool alive() const override { return game_.screen<Nail_Salon>() == s_; }
    void frame() { game_.step(); }
    void down(Vec2 p) { game_.down(inWindow(p)); }
    void move(Vec2 p) { game_.move(inWindow(p)); }
    void up(Vec2 p) { game_.up(inWindow(p)); }
    void tap(Vec2 p) { game_.tapAt(inWindow(p)); }
    // Keeps a touch inside the 768 by 1024 window: a point worked out at x = -20 is touched at x =
    // 1.
    static Vec2 inWindow(Vec2 p) { return {std::clamp(p.x, 1.f, 767.f), std::clamp(p.y, 1.f, 1023.f)}; }
    static Vec2 centreOf(const Node* node) { return ActivityTest::centreOf(node); }
    Vec2 fingerFor(const Node* target, Vec2 offset) const { return game_.fingerFor(target, offset); }
    Vec2 onWindow(Vec2 layerPoint) const { return game_.onWindow(layerPoint); }

    std::string fields() const override {
        std::ostringstream o;
        o << "StepState " << s_->StepState << ", TouchLock " << s_->TouchLock << ", stageCounter " << s_->stageCounter
          << ", doneStage " << s_->doneStage;
        return o.str();
    }
    // The stage's pick value with the lock free and the thumb at rest.
    bool waitToPick(int pickValue, const Node* thumb, const std::string& stage) {
        Nail_Salon* s = s_;
        return waitFor([s, pickValue, thumb] { return s->StepState == pickValue && s->TouchLock == 0 && idle(thumb); },
                       stage, "StepState " + std::to_string(pickValue) + " with the lock free");
    }
    // Moves one unit either side of `at` until done() holds.
    bool rubUntil(const std::function<Vec2()>& at, const std::function<bool()>& done, int bound, const std::string& stage) {
        // Flipping jitter_ keeps the finger moving even over a fixed point: around x = 100 it goes
        // to 99, 101, 99 and so on. `at` is asked anew for each move, so a moving target is
        // followed. done() comes first, so a finished target gets no move, and `bound` turns a
        // stuck stage into a failure instead of an endless loop.
        for (int n = 0; n < bound && !done(); ++n) {
            jitter_ = -jitter_;
            const Vec2 p = at();
            move({p.x + jitter_, p.y});
        }
        // The last allowed move may be the one that finishes the target, so done() is asked once
        // more before failing.
        return done() || fail(stage, "the target's end");
    }
    // A drag from the finger's last point to `to` in moves of about four units.
    void dragTo(Vec2 to) {
        // last_ must already hold the finger's position; paintWith sets it at the pick.
        const Vec2 from = last_;
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // A length of 40 gives 10 moves. A length of 3 gives 0, which is raised to 1 so that the
        // finger still arrives and the division below is not by zero.
        const int moves = std::max(1, static_cast<int>(length / 4));
        for (int m = 1; m <= moves; ++m) move(from + (to - from) * (static_cast<float>(m) / moves));
        last_ = to;
    }

    // The unlock pop-up takes every touch while it is open: a child closes it first.
    bool closePopup() {
        Nail_Salon* s = s_;
        // With the dim already at its closed position the loop is skipped and no touch is made.
        // Ten rounds bound the wait for a pop-up that will not close.
        for (int tries = 0; tries < 10 && s->unlockDim->getPosition() != Vec2{3840, 5120}; ++tries) {
            if (!waitFor([s] { return idle(s->unlockLayer) && idle(s->background); }, "pop-up", "the pop-up at rest"))
                return false;
            // A layer at rest at any other scale is not open, so this round makes no tap and the
            // next one looks again.
            if (s->unlockLayer->getScale() == 1) tap(centreOf(s->unlockClose));
            waitFor([s] { return idle(s->unlockDim) && idle(s->unlockLayer); }, "pop-up", "the pop-up closed");
        }
        return s->unlockDim->getPosition() == Vec2{3840, 5120} || fail("pop-up", "the close");
    }

    // --- the care stages -------------------------------------------------------------------

    bool tweezers() {
        Nail_Salon* s = s_;
        for (int k = 1; k <= 4; ++k) {
            // A shard that has left 255 was pulled earlier, perhaps before this player took over.
            if (s->shardHitBoxes[k]->getOpacity() != 255) continue;
            if (!waitToPick(1, s->tweezerThumb, "tweezers")) return false;
            const Vec2 thumb = centreOf(s->tweezerThumb);
            down(thumb);
            if (s->StepState != 2) return fail("tweezers", "the pick");
            const Vec2 at = fingerFor(s->shardHitBoxes[k], {-85, 10});
            move(at);
            up(at);
            if (s->shardHitBoxes[k]->getOpacity() != 254) return fail("tweezers", "shard " + std::to_string(k));
        }
        // StepState moves on to 3 some time after the last shard, so the wait keeps the next stage
        // from starting early.
        return waitFor([s] { return s->StepState == 3; }, "tweezers", "the cotton (StepState 3)");
    }

    bool cotton() {
        Nail_Salon* s = s_;
        for (int k = 1; k <= 4; ++k) {
            if (s->bloodSpots[k]->getOpacity() <= 44) continue;
            if (!waitToPick(3, s->cottonThumb, "cotton")) return false;
            down(centreOf(s->cottonThumb));
            Sprite* spot = s->bloodSpots[k];
            // StepState leaves 4 when the spot is finished, which is the sign to stop rubbing and
            // lift.
            if (!rubUntil([&] { return fingerFor(spot, {-85, -90}); }, [s] { return s->StepState != 4; }, 400, "cotton"))
                return false;
            up(fingerFor(spot, {-85, -90}));
        }
        return waitFor([s] { return s->StepState == 5; }, "cotton", "the spray (StepState 5)");
    }

    bool spray() {
        Nail_Salon* s = s_;
        if (!waitToPick(5, s->sprayThumb, "spray")) return false;
        down(centreOf(s->sprayThumb));
        // One fixed zone serves the whole stage, so there is no loop over four targets as in
        // cotton().
        const Vec2 zone = onWindow({392, 660});
        if (!rubUntil([zone] { return zone; }, [s] { return s->StepState != 6; }, 600, "spray")) return false;
        up(zone);
        return waitFor([s] { return s->StepState == 7; }, "spray", "the tissue (StepState 7)");
    }

    bool tissue() {
        Nail_Salon* s = s_;
        if (!waitToPick(7, s->tissueThumb, "tissue")) return false;
        down(centreOf(s->tissueThumb));
        const Vec2 at = centreOf(s->dust);
        if (!rubUntil([at] { return at; }, [s] { return s->StepState != 8; }, 600, "tissue")) return false;
        up(at);
        // Unlike spray(), this returns without waiting for the next StepState; strips() does its
        // own waiting.
        return true;
    }

    // Works in two halves: the strips are laid one by one on cuts 1 to 4, then at StepState 93
    // each is peeled off with a tap.
    bool strips() {
        Nail_Salon* s = s_;
        // At 93 the laying is over and the loop is skipped, so a salon taken over during the peel
        // goes straight to the second half. State 1000 leads into the loop only while fewer than
        // four strips are on.
        while (s->StepState == 91 || s->StepState == 92 || (s->StepState == 1000 && s->stageCounter < 4)) {
            if (!waitToPick(91, s->bandageThumb, "strips")) return false;
            // stageCounter holds the number of strips already on, so a count of 2 aims at cut 3.
            // It is read again on each pass, which lets the player continue a row begun by someone
            // else.
            const int c = s->stageCounter;
            // With four strips on, c + 1 would be 5, past the last cut.
            if (c > 3) break;
            down(centreOf(s->bandageThumb));
            if (s->StepState != 92) return fail("strips", "the pick of strip " + std::to_string(c + 1));
            const Vec2 at = centreOf(s->pawCuts[c + 1]);
            move(at);
            up(at);
            // After the fourth strip the salon may already have gone to 93 and set the counter
            // back to 0, so a count other than c + 1 is a failure only in the other states.
            if (s->stageCounter != c + 1 && s->StepState != 93) return fail("strips", "strip " + std::to_string(c + 1) + " on its cut");
        }
        if (!waitFor([s] { return s->StepState == 93 && s->stageCounter == 0 && s->TouchLock == 0; }, "strips",
                     "the peel arrows (stageCounter 0)"))
            return false;
        for (int k = 1; k <= 4; ++k) {
            if (s->bandageStrips[k]->getOpacity() != 255) continue;
            tap(centreOf(s->bandageStrips[k]));
            if (s->bandageStrips[k]->getOpacity() != 253) return fail("strips", "the peel of strip " + std::to_string(k));
        }
        return true;
    }

    bool cutter() {
        Nail_Salon* s = s_;
        for (int b = 1; b <= 4; ++b) {
            if (s->nailHitBoxes[b]->getOpacity() != 255) continue;
            // The lock can free and StepState return to 9 while the cutter is still flying home,
            // so the tool itself has to be at rest as well as its thumb.
            if (!waitFor([s] { return s->StepState == 9 && s->TouchLock == 0 && idle(s->cutterThumb) && idle(s->cutterTool); },
                         "cutter", "the cutter home with StepState 9"))
                return false;
            down(centreOf(s->cutterThumb));
            if (s->StepState != 10) return fail("cutter", "the pick");
            const Vec2 at = fingerFor(s->nailHitBoxes[b], {-85, -40});
            move(at);
            up(at);
            if (s->nailHitBoxes[b]->getOpacity() != 254) return fail("cutter", "nail " + std::to_string(b));
        }
        return true;
    }

    bool file() {
        Nail_Salon* s = s_;
        for (int a = 1; a <= 4; ++a) {
            Sprite* edge = s->nailRoughEdges[a];
            // A rough edge is finished only at opacity 0, whereas the hit boxes of the cutter drop
            // by just one.
            if (edge->getOpacity() == 0) continue;
            if (!waitToPick(101, s->shaperThumb, "file")) return false;
            down(centreOf(s->shaperThumb));
            if (!rubUntil([&] { return fingerFor(edge, {-70, 20}); }, [s] { return s->StepState != 102; }, 400, "file"))
                return false;
            up(fingerFor(edge, {-70, 20}));
        }
        return waitFor([s] { return s->StepState == 11; }, "file", "the polish panel (StepState 11)");
    }

    // --- the panels ------------------------------------------------------------------------

    // Pages a panel back to its first page with its Prev button.
    bool firstPage(int& page, Sprite* prev, const std::string& stage) {
        // `page` refers to the salon's own field, so the loop sees it fall as the presses take
        // effect. The bracelets run from page 0 to 4 and need at most four presses; if five have
        // not reached page 0, the stage fails.
        Nail_Salon* s = s_;
        for (int presses = 0; page > 0; ++presses) {
            if (presses == 5) return fail(stage, "the first page");
            if (!waitFor([s, prev] { return s->TouchLock == 0 && prev->isVisible() && idle(prev); }, stage, "Prev"))
                return false;
            tap(centreOf(prev));
            if (!waitFor([s, prev] { return s->TouchLock == 0 && idle(prev); }, stage, "the page")) return false;
        }
        return true;
    }

    // Picks polish `i` and, without lifting, paints across the probes of `nails`.
    bool paintWith(int i, std::initializer_list<int> nails, bool untilDone) {
        Nail_Salon* s = s_;
        Sprite* thumb = s->polishThumbs[i];
        // Thumbs fade in after the panel has paged, so full opacity is asked for besides the lock
        // and the rest. The panel must already be on the page that holds polish `i`.
        if (!waitFor([s, thumb] { return s->StepState == 11 && s->TouchLock == 0 && idle(thumb) && thumb->getOpacity() == 255; },
                     "polish", "polish " + std::to_string(i) + " free"))
            return false;
        last_ = centreOf(thumb);
        down(last_);
        if (s->StepState != 12) return fail("polish", "the pick of polish " + std::to_string(i));
        EXPECT_TRUE(FileUtils::getInstance().isFileExist(FileUtils::getInstance().getWritablePath() + Nail_Salon::kSnapshotName))
            << "the snapshot is written at the pick";
        for (int nail : nails)
            for (int p = 13 - 3 * nail; p <= 15 - 3 * nail; ++p) {
                // Probes 10..12 lie on nail 1, 7..9 on nail 2, 4..6 on nail 3, 1..3 on nail 4.
                dragTo(onWindow(s->paintProbes[p]->getPosition() - Vec2{3, 66}));
            }
        // The twelfth probe raises doneStage to 1 while the finger is still down, so this is
        // checked before the lift.
        if (untilDone && s->doneStage != 1) return fail("polish", "the done button after all twelve probes");
        up(last_);
        return true;
    }

    bool polish() {
        Nail_Salon* s = s_;
        if (!firstPage(s->polishPage, s->polishPrev, "polish")) return false;
        // At doneStage 1 the probes are all painted and only the done tap is left, so a salon
        // taken over there skips the painting.
        if (s->doneStage == 0) {
            // Nails in the order 4, 3, 2, 1 visit the probes in rising order, from 1 to 12.
            if (!paintWith(1, {4, 3, 2, 1}, true)) return false;
            // The second polish goes over nails 1 and 2 while 3 and 4 keep the first. The probes
            // are already counted, so there is no new done button to check for.
            if (!paintWith(2, {1, 2}, false)) return false;
            for (int f = 0; f < 6; ++f) frame();
            EXPECT_NE(s->paintOverlay->getTexture(), nullptr) << "the snapshot shows 0.1 s after the pick";
        }
        if (!waitFor([s] { return s->TouchLock == 0 && s->doneButton->isVisible(); }, "polish", "the done button"))
            return false;
        tap(centreOf(s->doneButton));
        return s->doneStage == 2 || fail("polish", "the done tap");
    }

    bool bracelet() {
        Nail_Salon* s = s_;
        // At doneStage 2 no bracelet is worn yet; at 3 one is, and only the done button remains.
        if (s->doneStage == 2) {
            if (!waitFor([s] { return s->StepState == 14; }, "bracelet", "the bracelet panel (StepState 14)")) return false;
            if (!firstPage(s->braceletPage, s->braceletPrev, "bracelet")) return false;
            Sprite* thumb = s->braceletThumbs[1];
            if (!waitFor([s, thumb] { return s->StepState == 14 && s->TouchLock == 0 && idle(thumb); }, "bracelet",
                         "bracelet 1 free"))
                return false;
            down(centreOf(thumb));
            if (s->StepState != 15) return fail("bracelet", "the pick");
            const Vec2 wrist = onWindow({361, 886});
            move(wrist);
            up(wrist);
        }
        if (!waitFor([s] { return s->doneStage == 3 && s->TouchLock == 0 && s->doneButton->isVisible(); }, "bracelet",
                     "the done button"))
            return false;
        tap(centreOf(s->doneButton));
        return s->doneStage == 4 || fail("bracelet", "the done tap");
    }

    bool gems() {
        Nail_Salon* s = s_;
        // gemSlotsNeeded may still be 0 on entry, so the loop is entered anyway and the wait
        // inside holds until the count is known. The condition then uses the real number: with one
        // slot, k = 2 ends the loop.
        for (int k = 1; k <= s->gemSlotsNeeded || s->gemSlotsNeeded == 0; ++k) {
            if (!waitFor([s] { return s->StepState == 17 && s->TouchLock == 0 && idle(s->gemThumbs[1]) && s->gemSlotsNeeded > 0; },
                         "gems", "gem 1 free"))
                return false;
            // An empty slot has the tag -1; any other value means it already holds a gem.
            if (s->gemSlots[k]->getTag() != -1) continue;
            down(centreOf(s->gemThumbs[1]));
            if (s->StepState != 18) return fail("gems", "the pick");
            const Vec2 at = centreOf(s->gemSlots[k]);
            move(at);
            up(at);
        }
        if (!waitFor([s] { return s->doneStage == 5 && s->TouchLock == 0 && s->doneButton->isVisible(); }, "gems",
                     "the done button"))
            return false;
        tap(centreOf(s->doneButton));
        return s->doneStage == 6 || fail("gems", "the done tap");
    }

    bool next() { return tapNext(coin_Nail_Salon ? coin_Nail_Salon->nextButton : nullptr, Vec2{252, 972}); }

    Nail_Salon* s_;
    float jitter_ = 1;
    Vec2 last_;
};

}  // namespace

// Starts from the level screen or from a running salon; the activity icon is tapped only in the
// first case. The Player is built after the wait, when the salon to bind it to exists.
bool playNailSalonUpTo(ActivityTest& game, int stopBefore) {
    if (game.screen<LevelScreenScroll>()) {
        testsupport::tapActivityIcon(game, 8);
        EXPECT_EQ(LEVELNO, 8);
    }
    if (!game.waitFor([&game] { return game.screen<Nail_Salon>() != nullptr; }, "the nail salon")) return false;
    return Player(game, game.screen<Nail_Salon>()).play(stopBefore);
}

bool playNailSalon(ActivityTest& game) {
    // 12 lies past the last stage, so the tap on Next is played too.
    if (!playNailSalonUpTo(game, 12)) return false;
    const bool next = game.waitFor([&game] { return game.screenName() == "loading_screen_complete"; },
                                   "the between-activities screen");
    // Leaving the finished salon moves LEVELNO on from 8 to 9.
    EXPECT_EQ(LEVELNO, 9);
    return next && LEVELNO == 9;
}
