/*
 * Plays the dentist treatment the way a finger would, sending presses, moves and lifts to the
 * running game and reading the screen's public state to learn what it waits for. playDentist opens
 * the activity if the level screen is showing, then playToTheEnd calls playStage until step 26,
 * and playStage picks the method that fits the current step and rinse sub-state. Tools that are
 * rubbed over targets go through useTool, which also records a result; tweezers, hammer and new
 * teeth have their own loops. A false return stops the play, while a failed EXPECT is reported and
 * the play goes on.
 */
#include "tests/dentist/dentist_player.h"

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "services/coin_panal.h"
#include "engine/ui_button.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Thumbnail x places after each put-away (y never changes), the tool to take next in front.
struct Carousel {
    int arrival;
    // A zero in a[0] marks the row as one for the second tray, so a row that fills this array
    // needs a nonzero tweezers place.
    float a[4];  // tweezers, freshener, tongue cleaner, drill
    float b[4];  // scaler, toothbrush, hammer, roller
};
// In each row the tool just put away has the largest x and the next one the smallest. After
// arrival 3 the tweezers stand at 577.442 and the freshener leads at 284.02; after arrival 4 the
// freshener is at 574.307 and the tongue cleaner leads at 275.289.
constexpr Carousel kCarousels[] = {
    {3, {577.442f, 284.02f, 405.289f, 493.715f}, {}},
    {4, {477.442f, 574.307f, 275.289f, 373.715f}, {}},
    {5, {377.442f, 474.307f, 573.348f, 273.715f}, {}},
    {6, {277.442f, 374.307f, 473.348f, 571.492f}, {}},
    {7, {}, {575.615f, 241.071f, 359.813f, 483.61f}},
    {8, {}, {475.615f, 581.404f, 259.813f, 383.61f}},
    {11, {}, {375.615f, 481.404f, 585.988f, 283.61f}},
    {13, {}, {275.615f, 381.404f, 485.988f, 579.604f}},
};

// Both conditions count: a one-shot sound that is still playing is not a loop left running.
bool looping(int id) { return AudioEngine::getState(id) == AudioState::Playing && AudioEngine::isLoop(id); }

}  // namespace

// The screen is fetched anew on each poll and tested first, because it can be null while screens
// change. A pick needs all three at once: the expected state, an open touch lock and an idle node.
bool DentistPlayer::waitForPick(const std::function<bool()>& waiting, const Node* node, const std::string& what) {
    return game_.waitFor([&] { return screen() && waiting() && screen()->touchLock == 0 && ActivityTest::idle(node); }, what);
}

// Picks the tool up, rubs each target until its done() holds, then checks the lock and lifts the
// finger. The callers' done() tests also turn true when the step or sub-state leaves the held
// value, so a true return doesn't prove that the treatment reached the right next step; each
// caller checks that itself. pickAt is a function so that every press uses the node's place at
// that moment.
bool DentistPlayer::useTool(const std::string& name, const std::function<bool()>& waiting, const Node* pickNode,
                            const std::function<Vec2()>& pickAt, const std::function<bool()>& held,
                            const std::vector<Target>& targets, int letGoAfter) {
    Dentist_dorvel* d = screen();
    if (!waitForPick(waiting, pickNode, name)) return false;
    game_.down(pickAt());
    if (!held()) {
        ADD_FAILURE() << name << " was not picked up";
        return false;
    }
    DentistToolResult r{name};
    // Starting as true when the option is off skips the let-go branch; otherwise that branch runs
    // once, on the first target still to be done.
    bool letGo = !options_.letGoHalfway;
    for (const Target& t : targets) {
        // One move can finish several targets, and the end of the step finishes all that remain,
        // so these are passed over without a touch.
        if (t.done()) continue;
        const Vec2 at = game_.fingerFor(t.node, t.offset);
        if (!letGo) {
            letGo = true;
            // These moves count in r.moves but don't update barBeforeJump. For a tool whose single
            // target is done only when the step moves on, letGoAfter must be smaller than the
            // moves that target needs, or the waiting state below would not come back.
            for (int n = 0; n < letGoAfter && !t.done(); ++n, ++r.moves) game_.move({at.x + ((n % 2 == 0) ? 1.f : -1.f), at.y});
            game_.up(at);
            if (held()) ADD_FAILURE() << name << " still in hand after the finger left";
            if (!waitForPick(waiting, pickNode, name + " again")) return false;
            game_.down(pickAt());
            if (!held()) {
                ADD_FAILURE() << name << " was not picked up again";
                return false;
            }
        }
        // The finger swings one unit right and left of the same point, so each move differs from
        // the one before. The limit of 1000 moves turns a target that makes no progress into a
        // failure instead of an endless loop.
        for (int n = 0; n < 1000 && !t.done(); ++n, ++r.moves) {
            if (!held()) {
                ADD_FAILURE() << name << " left the hand before its work was done";
                return false;
            }
            // Read before the move, because the move that completes the work makes the bar jump to
            // 100 and the value before it would be lost.
            r.barBeforeJump = d->progressTimer->getPercentage();
            game_.move({at.x + ((n % 2 == 0) ? 1.f : -1.f), at.y});
        }
        if (!t.done()) {
            ADD_FAILURE() << name << " never finished a target";
            return false;
        }
    }
    // Checked while the finger is still down, so that the lift can't be what changed the lock.
    EXPECT_EQ(d->touchLock, 1) << name << ": the touch stays locked until the next tool arrives";
    game_.up(pickAt());
    results_.push_back(r);
    return true;
}

// The bar value the player read before the last move, plus that move's step: what the bar
// showed just before it jumped to 100.
static void addLastStep(DentistToolResult& r, double step) {
    // The sum is made in double and rounded to float once, so a step such as 0.08221428571 isn't
    // rounded before it is added.
    r.barBeforeJump = static_cast<float>(static_cast<double>(r.barBeforeJump) + step);
}

bool DentistPlayer::tapPuppy() {
    Dentist_dorvel* d = screen();
    if (!d || !game_.waitFor([d] { return d->touchLock == 0 && d->step == 0; }, "the waiting view to take taps")) return false;
    const Rect box = d->normalPuppy->getBoundingBox();
    const Vec2 p = game_.onWindow({box.getMidX(), box.getMidY()});
    game_.down(p);
    game_.up(p);
    // The step changes on the tap itself, while the zoom is still to run; the wait below lets the
    // mouth reach its full scale and the lock open before the next stage touches anything.
    EXPECT_EQ(d->step, 1) << "the tap on the puppy";
    return game_.waitFor([d] { return d->touchLock == 0 && d->mouthLayer->getScale() == 1.f; }, "the zoom");
}

// Each bit of food takes two presses. The first goes from step 1 to 2 and grips a bit, which gives
// step 3; the second goes from 3 to 4 and carries it to the tray, which gives step 1 again, or 5
// after the last. Each turn of the loop makes one of these presses, so play can also start with a
// bit already gripped.
bool DentistPlayer::playTweezers() {
    Dentist_dorvel* d = screen();
    bool carriedOnce = !options_.letGoHalfway;
    while (d->step >= 1 && d->step <= 4) {
        if (!waitForPick([d] { return d->step == 1 || d->step == 3; }, d->tweezersOpen, "the tweezers")) return false;
        if (d->step == 1) {
            game_.down(ActivityTest::centreOf(d->tweezersOpen));
            if (d->step != 2) {
                ADD_FAILURE() << "tweezers not picked at " << d->doneCount << " bits";
                return false;
            }
            // Full opacity marks a bit that is still there. Searching from 1 upward gives the same
            // bit that hitIndex must name after the move.
            int lowest = 1;
            while (lowest <= 4 && d->foodHitBoxes[lowest]->getOpacity() != 255) ++lowest;
            if (lowest > 4) return false;
            const Vec2 zone = ActivityTest::centreOf(d->foodHitBoxes[lowest]);
            game_.move(zone);
            EXPECT_EQ(d->step, 3) << "bit " << lowest << " gripped";
            EXPECT_EQ(d->hitIndex, lowest);
            game_.up(zone);
            continue;
        }
        game_.down(ActivityTest::centreOf(d->tweezersOpen));
        // Lets go once with a bit in the tweezers, 60 units away from where they were pressed. The
        // step must fall back to 3, not 1, since the bit stays gripped.
        if (!carriedOnce) {
            carriedOnce = true;
            game_.move(ActivityTest::centreOf(d->tweezersOpen) + Vec2{0, 60});
            game_.up(ActivityTest::centreOf(d->tweezersOpen));
            EXPECT_EQ(d->step, 3) << "the bit back where it was taken";
            if (!waitForPick([d] { return d->step == 3; }, d->tweezersOpen, "the tweezers back at the bit")) return false;
            game_.down(ActivityTest::centreOf(d->tweezersOpen));
        }
        EXPECT_EQ(d->step, 4);
        // Read before the drop and already counting the bit in hand: with 1, 2 or 3 the treatment
        // must return to step 1 for another bit, and with 4 it must go on to step 5.
        const int carried = d->doneCount;
        const Vec2 tray = ActivityTest::centreOf(d->toolTip);
        game_.move(tray);
        game_.up(tray);
        EXPECT_EQ(d->step, carried < 4 ? 1 : 5) << "bit " << carried << " dropped";
    }
    EXPECT_EQ(d->step, 5);
    return true;
}

// The green breath has no finished look that is tested here; its target is done when step 6 ends.
// The recorded bar value then gets the last move's 0.4018 added, so it can be compared with what
// the bar showed before its jump.
bool DentistPlayer::playFreshener() {
    Dentist_dorvel* d = screen();
    const bool ok = useTool(
        "freshener", [d] { return d->step == 5; }, d->freshenerThumb, [d] { return ActivityTest::centreOf(d->freshenerThumb); },
        [d] { return d->step == 6; }, {{d->greenBreath, {40, 25}, [d] { return d->step != 6; }}}, 120);
    if (ok) addLastStep(results_.back(), 0.4018);
    if (ok) {
        EXPECT_EQ(d->step, 7);
    }
    return ok;
}

bool DentistPlayer::playTongueCleaner() {
    Dentist_dorvel* d = screen();
    const bool ok = useTool(
        "tongue cleaner", [d] { return d->step == 7; }, d->tongueCleanerThumb,
        [d] { return ActivityTest::centreOf(d->tongueCleanerThumb); }, [d] { return d->step == 8; },
        {{d->tongueDirt, {10, 40}, [d] { return d->step != 8; }}}, 120);
    if (ok) addLastStep(results_.back(), 0.4);
    if (ok) {
        EXPECT_EQ(d->step, 9);
    }
    return ok;
}

// The six cavities are numbered from 1, and each lambda copies its own sprite pointer, so each
// target watches its own cavity fade to opacity 0. The last one ends step 10 and leads to the
// first rinse, step 100 at sub-state 1.
bool DentistPlayer::playDrill() {
    Dentist_dorvel* d = screen();
    std::vector<Target> holes;
    for (int i = 1; i <= 6; ++i) {
        Sprite* c = d->cavities[i];
        holes.push_back({c, {-30, 60}, [d, c] { return c->getOpacity() == 0 || d->step != 10; }});
    }
    const bool ok = useTool(
        "drill", [d] { return d->step == 9; }, d->drillThumb, [d] { return ActivityTest::centreOf(d->drillThumb); },
        [d] { return d->step == 10; }, holes, 40);
    if (!ok) return false;
    addLastStep(results_.back(), 0.2);
    EXPECT_EQ(d->step, 100);
    EXPECT_EQ(d->rinseSubState, 1);
    EXPECT_FALSE(looping(d->toolSoundId)) << "the drill's loop outlived its step";
    return true;
}

// Follows rinseSubState alone and not the step, so the same method serves the rinse at step 100
// and the one at step 25. The sub-state goes from 1 to 2 on the pick and to 3 when the filling is
// done, which is where playRinseSucker starts.
bool DentistPlayer::playRinsePipe() {
    Dentist_dorvel* d = screen();
    const bool pipe = useTool(
        "rinse pipe", [d] { return d->rinseSubState == 1; }, d->waterPipe,
        [this, d] { return game_.onWindow(d->waterPipe->getPosition()); }, [d] { return d->rinseSubState == 2; },
        {{d->toothbrushDirt, {60, 120}, [d] { return d->rinseSubState != 2; }}}, 50);
    if (!pipe) return false;
    EXPECT_EQ(d->rinseSubState, 3);
    EXPECT_FALSE(looping(d->toolSoundId)) << "the shower's loop outlived the filling";
    return true;
}

bool DentistPlayer::playRinseSucker() {
    Dentist_dorvel* d = screen();
    // Taken before the sucker is used, so the check at the end goes by the pass that was played,
    // even if finishing it changes the counter. Pass 1 leads to step 11 and the scaler, the other
    // to step 26, where the treatment ends.
    const int pass = d->rinsePass;
    const bool sucker = useTool(
        "rinse sucker", [d] { return d->rinseSubState == 3; }, d->waterSucker,
        [this, d] { return game_.onWindow(d->waterSucker->getPosition()); }, [d] { return d->rinseSubState == 4; },
        {{d->mouthWater, {-80, 120}, [d] { return d->rinseSubState != 4; }}}, 35);
    if (!sucker) return false;
    EXPECT_EQ(d->rinseSubState, 5);
    EXPECT_EQ(d->step, pass == 1 ? 11 : 26);
    return true;
}

// Works like the drill, with four pieces of tartar that are done at opacity 0. No last step is
// added here, so the recorded bar value stays the one read before the final move.
bool DentistPlayer::playScaler() {
    Dentist_dorvel* d = screen();
    std::vector<Target> pieces;
    for (int i = 1; i <= 4; ++i) {
        Sprite* t = d->tartar[i];
        pieces.push_back({t, {-20, 70}, [d, t] { return t->getOpacity() == 0 || d->step != 12; }});
    }
    const bool ok = useTool(
        "scaler", [d] { return d->step == 11; }, d->scalerThumb, [d] { return ActivityTest::centreOf(d->scalerThumb); },
        [d] { return d->step == 12; }, pieces, 40);
    if (ok) {
        EXPECT_EQ(d->step, 13);
    }
    return ok;
}

// The foam works the other way round from dirt: a bubble is done when it has reached full opacity,
// not when it has faded.
bool DentistPlayer::playToothbrush() {
    Dentist_dorvel* d = screen();
    std::vector<Target> foam;
    for (int i = 1; i <= 14; ++i) {
        Sprite* b = d->bubbles[i];
        foam.push_back({b, {-30, 60}, [d, b] { return b->getOpacity() == 255 || d->step != 14; }});
    }
    const bool ok = useTool(
        "toothbrush", [d] { return d->step == 13; }, d->toothbrushThumb, [d] { return ActivityTest::centreOf(d->toothbrushThumb); },
        [d] { return d->step == 14; }, foam, 40);
    if (ok) addLastStep(results_.back(), 0.08221428571);
    if (ok) {
        EXPECT_EQ(d->step, 15);
    }
    return ok;
}

// Uses the same pipe, target and offset as playRinsePipe, but follows the step from 15 through 16
// to 17 instead of the rinse sub-state.
bool DentistPlayer::playPipe() {
    Dentist_dorvel* d = screen();
    const bool pipe = useTool(
        "pipe", [d] { return d->step == 15; }, d->waterPipe,
        [this, d] { return game_.onWindow(d->waterPipe->getPosition()); }, [d] { return d->step == 16; },
        {{d->toothbrushDirt, {60, 120}, [d] { return d->step != 16; }}}, 50);
    if (!pipe) return false;
    EXPECT_EQ(d->step, 17);
    EXPECT_FALSE(looping(d->toolSoundId)) << "the shower's loop outlived step 16";
    return true;
}

bool DentistPlayer::playSucker() {
    Dentist_dorvel* d = screen();
    const bool sucker = useTool(
        "sucker", [d] { return d->step == 17; }, d->waterSucker,
        [this, d] { return game_.onWindow(d->waterSucker->getPosition()); }, [d] { return d->step == 18; },
        {{d->mouthWater, {-80, 100}, [d] { return d->step != 18; }}}, 35);
    if (sucker) {
        EXPECT_EQ(d->step, 19);
    }
    return sucker;
}

namespace {

// Step 21 alone is ambiguous: it follows every hammer blow and is also where the new teeth wait. A
// bad tooth still visible tells the two apart.
bool anyBadToothLeft(const Dentist_dorvel* d) {
    for (int i = 1; i <= 3; ++i)
        if (d->badTeeth[i]->isVisible()) return true;
    return false;
}

}  // namespace

// A single move onto a tooth strikes it, so there is no rubbing and no useTool, and no result is
// recorded. Each blow gives step 21, and while bad teeth are left the treatment comes back to 19
// for the next.
bool DentistPlayer::playHammer() {
    Dentist_dorvel* d = screen();
    bool letGo = !options_.letGoHalfway;
    // Three teeth need three turns, and a fourth finds step 21 with no bad tooth left and breaks
    // out. The limit only stops a treatment that keeps returning to step 19.
    for (int guard = 0; guard < 6; ++guard) {
        const bool ready = game_.waitFor(
            [d] { return (d->step == 19 && d->touchLock == 0 && ActivityTest::idle(d->hammerThumb)) || (d->step == 21 && !anyBadToothLeft(d)); },
            "the hammer", 8);
        if (!ready) return false;
        if (d->step == 21) break;
        const Vec2 thumb = ActivityTest::centreOf(d->hammerThumb);
        game_.down(thumb);
        if (!letGo) {
            letGo = true;
            game_.move(thumb + Vec2{0, 100});
            game_.up(thumb + Vec2{0, 100});
            if (!waitForPick([d] { return d->step == 19; }, d->hammerThumb, "the hammer again")) return false;
            game_.down(thumb);
        }
        EXPECT_EQ(d->step, 20);
        // The lowest visible bad tooth is struck, so teeth that are already out are passed over.
        int tooth = 1;
        while (tooth <= 3 && !d->badTeeth[tooth]->isVisible()) ++tooth;
        if (tooth > 3) return false;
        const Vec2 at = game_.fingerFor(d->badTeeth[tooth], {-32, 10});
        game_.move(at);
        EXPECT_EQ(d->step, 21) << "tooth " << tooth << " struck";
        game_.up(at);
    }
    return game_.waitFor([d] { return d->step == 21 && d->touchLock == 0; }, "the new teeth", 10);
}

bool DentistPlayer::playNewTeeth() {
    Dentist_dorvel* d = screen();
    bool letGo = !options_.letGoHalfway;
    for (int k = 1; k <= 3; ++k) {
        // A tooth is in place only when its shadow is hidden and its mark shows. Skipping it lets
        // the method finish a row that was partly filled before it was called.
        if (!d->toothShadows[k]->isVisible() && d->badToothMarks[k]->isVisible()) continue;
        Sprite* thumb = d->newToothThumbs[k];
        // The thumbnail must be visible as well as idle, which after a let-go means it is back in
        // the tray before it is pressed again. The tray layer has to be still too, or the centre
        // read for the press could be out of date.
        auto waiting = [d, thumb] { return d->step == 21 && thumb->isVisible() && ActivityTest::idle(d->trayLayerC); };
        if (!waitForPick(waiting, thumb, "new tooth " + std::to_string(k))) return false;
        if (!letGo) {
            letGo = true;
            game_.down(ActivityTest::centreOf(thumb));
            game_.move(ActivityTest::centreOf(thumb) + Vec2{0, 150});
            game_.up(ActivityTest::centreOf(thumb) + Vec2{0, 150});
            if (!waitForPick(waiting, thumb, "new tooth " + std::to_string(k) + " again")) return false;
        }
        game_.down(ActivityTest::centreOf(thumb));
        EXPECT_EQ(d->step, 22);
        const Vec2 shadow = ActivityTest::centreOf(d->toothShadows[k]);
        game_.move(shadow);
        game_.up(shadow);
        EXPECT_FALSE(d->toothShadows[k]->isVisible()) << "tooth " << k << " in place";
    }
    // Between teeth the step returns to 21, and only after the third does it reach 23.
    EXPECT_EQ(d->step, 23);
    return true;
}

// Besides step 23 this waits for the tray layer to be idle, because the thumbnail's own idleness
// says nothing about the layer that carries it. The three marks are rubbed to opacity 0, and the
// step then moves to 25, the second rinse.
bool DentistPlayer::playRoller() {
    Dentist_dorvel* d = screen();
    std::vector<Target> marks;
    for (int i = 1; i <= 3; ++i) {
        Sprite* m = d->badToothMarks[i];
        marks.push_back({m, {-25, 95}, [d, m] { return m->getOpacity() == 0 || d->step != 24; }});
    }
    const bool ok = useTool(
        "roller", [d] { return d->step == 23 && ActivityTest::idle(d->trayLayerB); }, d->rollerThumb,
        [d] { return ActivityTest::centreOf(d->rollerThumb); }, [d] { return d->step == 24; }, marks, 40);
    if (!ok) return false;
    addLastStep(results_.back(), 0.4);
    EXPECT_EQ(d->step, 25);
    EXPECT_FALSE(looping(d->toolSoundId)) << "the roller's loop outlived its step";
    return true;
}

bool DentistPlayer::tapNextButton() {
    // The coin panel's global pointer may be null, and then this returns false without adding a
    // failure of its own.
    Sprite* next = coin_Dentist ? coin_Dentist->nextButton : nullptr;
    if (!next) return false;
    // The button slides in, so its exact resting place and its idleness are both awaited; a press
    // during the slide would aim at a place it is leaving.
    if (!game_.waitFor([next] { return next->getPosition() == Vec2{152, 972} && ActivityTest::idle(next); }, "the Next button", 5)) return false;
    const Vec2 p = ActivityTest::centreOf(next);
    game_.down(p);
    game_.up(p);
    return game_.waitFor([this] { return game_.screenName() == "loading_screen_complete"; },
                         "the between-activities screen", 3);
}

// An arrival that isn't in the table checks nothing. Each thumbnail is given time to settle before
// its x is compared within 0.01.
void DentistPlayer::expectCarousel(int arrival) {
    Dentist_dorvel* d = screen();
    for (const Carousel& c : kCarousels) {
        if (c.arrival != arrival) continue;
        Sprite* a[4] = {d->tweezersThumb, d->freshenerThumb, d->tongueCleanerThumb, d->drillThumb};
        Sprite* b[4] = {d->scalerThumb, d->toothbrushThumb, d->hammerThumb, d->rollerThumb};
        Sprite* const* thumbs = c.a[0] != 0 ? a : b;
        const float* xs = c.a[0] != 0 ? c.a : c.b;
        for (int i = 0; i < 4; ++i) {
            game_.waitFor([t = thumbs[i]] { return ActivityTest::idle(t); }, "the tray to settle", 3);
            EXPECT_NEAR(thumbs[i]->getPositionX(), xs[i], 0.01f) << "thumbnail " << i << " after arrival " << arrival;
        }
    }
}

// Plays exactly one stage, the first in the table whose test fits the present state, so play can
// be taken up from the middle of a treatment. After a stage with a nonzero arrival the tray places
// are checked as well.
bool DentistPlayer::playStage() {
    struct Stage {
        bool (*ready)(const Dentist_dorvel*);  // whether the treatment waits on this stage
        bool (DentistPlayer::*play)();
        int arrival;  // whose carousel to check afterwards, 0 none
    };
    using D = const Dentist_dorvel*;
    // The order matters where tests overlap. The pipe takes rinse sub-states up to 2 before the
    // sucker's test for up to 4 is tried, and the hammer takes step 21 while a bad tooth is
    // visible, leaving it to the new teeth otherwise.
    static const Stage stages[] = {
        {[](D d) { return d->step == 0; }, &DentistPlayer::tapPuppy, 0},
        {[](D d) { return d->step >= 1 && d->step <= 4; }, &DentistPlayer::playTweezers, 3},
        {[](D d) { return d->step == 5 || d->step == 6; }, &DentistPlayer::playFreshener, 4},
        {[](D d) { return d->step == 7 || d->step == 8; }, &DentistPlayer::playTongueCleaner, 5},
        {[](D d) { return d->step == 9 || d->step == 10; }, &DentistPlayer::playDrill, 6},
        {[](D d) { return (d->step == 100 || d->step == 25) && d->rinseSubState <= 2; }, &DentistPlayer::playRinsePipe, 0},
        {[](D d) { return (d->step == 100 || d->step == 25) && d->rinseSubState <= 4; }, &DentistPlayer::playRinseSucker, 0},
        {[](D d) { return d->step == 11 || d->step == 12; }, &DentistPlayer::playScaler, 7},
        {[](D d) { return d->step == 13 || d->step == 14; }, &DentistPlayer::playToothbrush, 8},
        {[](D d) { return d->step == 15 || d->step == 16; }, &DentistPlayer::playPipe, 0},
        {[](D d) { return d->step == 17 || d->step == 18; }, &DentistPlayer::playSucker, 0},
        {[](D d) { return d->step == 19 || d->step == 20 || (d->step == 21 && anyBadToothLeft(d)); },
         &DentistPlayer::playHammer, 11},
        {[](D d) { return d->step == 21 || d->step == 22; }, &DentistPlayer::playNewTeeth, 0},
        {[](D d) { return d->step == 23 || d->step == 24; }, &DentistPlayer::playRoller, 13},
    };
    Dentist_dorvel* d = screen();
    if (!d) {
        ADD_FAILURE() << "no dentist running";
        return false;
    }
    for (const Stage& s : stages) {
        if (!s.ready(d)) continue;
        if (!(this->*s.play)()) return false;
        if (s.arrival) expectCarousel(s.arrival);
        return true;
    }
    ADD_FAILURE() << "no stage waits at step " << d->step << ", rinse sub-state " << d->rinseSubState;
    return false;
}

bool DentistPlayer::playToTheEnd() {
    // A whole treatment takes 16 stages, counting the pipe and sucker of each rinse apart, so 20
    // leaves a little room and still ends a treatment that goes round in circles.
    for (int guard = 0; guard < 20 && screen() && screen()->step != 26; ++guard)
        if (!playStage()) return false;
    if (!screen() || screen()->step != 26) {
        ADD_FAILURE() << "the treatment did not end";
        return false;
    }
    return !options_.tapNext || tapNextButton();
}

// Works only from the level screen and returns false elsewhere, so callers check the screen first.
bool DentistPlayer::tapDentistIcon() {
    if (!game_.screen<LevelScreenScroll>()) return false;
    testsupport::tapActivityIcon(game_, 5);
    EXPECT_EQ(LEVELNO, 5);
    return game_.waitFor([this] { return screen() != nullptr; }, "the dentist");
}

// Gives the first result with that name, or null. The rinse tools are used twice, so the second
// pass's result is reached only through the list itself. The pointer refers into tools and lasts
// only as long as that list is unchanged.
const DentistToolResult* DentistPlay::tool(const std::string& name) const {
    for (const DentistToolResult& r : tools)
        if (r.tool == name) return &r;
    return nullptr;
}

DentistPlay playDentist(ActivityTest& game, DentistPlayOptions options) {
    DentistPlayer player(game, options);
    DentistPlay play;
    if (game.screen<LevelScreenScroll>() && !player.tapDentistIcon()) return play;
    if (!game.waitFor([&] { return player.screen() != nullptr; }, "the dentist")) return play;
    // Read before playing, since the Next button leaves the dentist screen and there may be none
    // to ask afterwards.
    play.layerScaleY = player.screen()->getScaleY();
    play.finished = player.playToTheEnd();
    // Copied even when the play stopped early, so the results of the tools finished before that
    // point are kept.
    play.tools = player.results();
    return play;
}
