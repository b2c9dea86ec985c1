// The mouse-hole repair: two planks onto the hole, four bolts into the planks' holes, four
// hammer strikes, and the Next button at the end.
#include "activities/roomdecor/Room_Decoration_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/scene_hint_hand.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/animation.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::easedMove;
using kit::pause;
using kit::play;

namespace {

// Repairs the hole in three rounds of take, drag and drop: planks (states 10 to 12), bolts (13 to
// 15) and hammer (16 to 18), ending in 19. repairTouched takes a piece up, the drag methods move
// it and test for a hit, and the release methods send it back and restore the waiting state. A hit
// sets a busy state at once; stepLater writes the next one when the animations are over, just
// before touch_manage lifts the lock. Opacity marks pieces as Free, Picked or Used, which decides
// what can still be taken or struck.
constexpr Vec2 kPlankWaits{645.6f, 222.65f};
constexpr Vec2 kBoltPanelIn{658.8f, 237.97f};
constexpr Vec2 kBoltOnPanel{668.4f, 224.45f};
constexpr Vec2 kHammerPanelIn{661.2f, 245.18f};
constexpr Vec2 kHammerRest{578.4f, 284.85f};
// Entry 0 is a filler, so hole numbers 1 to 4 index their spots directly.
constexpr Vec2 kStrikeSpots[5] = {{}, {271, 425}, {218, 425}, {215, 379}, {268, 378}};

}  // namespace

// The sway starts at once but unseen, and Show uncovers it after wait seconds. Stopping old
// actions first also drops a Show still pending from an earlier call, which would bring the hand
// up too soon.
void Room_Decoration_view::handWiggle(float wait) {
    handPointer->stopAllActions();
    handPointer->setVisible(false);
    handPointer->setPosition(576, 224.45f);
    handPointer->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, {565, 224.45f}), MoveTo::create(0.5f, {576, 224.45f}), nullptr)));
    handPointer->runAction(Sequence::create(pause(wait), Show::create(), nullptr));
}

// Takes 1.5 s in all, 0.5 s of waiting and 1 s of travel; callers time the next state to match.
void Room_Decoration_view::slideIn(Sprite* item, Vec2 to) {
    item->runAction(Sequence::create(pause(0.5f), Spawn::create(easedMove(1, to), kit::soundCue("panel_come.mp3")), nullptr));
}

// The value is written whatever StepState holds by then, so callers keep the lock on 0.1 s longer
// than this wait.
void Room_Decoration_view::stepLater(float seconds, int value) {
    kit::later(this, seconds, [this, value] { StepState = value; });
}

bool Room_Decoration_view::repairTouched(Vec2 p) {
    // colourIndex 0 tells the waiting planks from a brush in the hand, which uses state 10 too.
    if (StepState == 10 && colourIndex == 0) {
        for (int i = 1; i <= 2; ++i) {
            Sprite* plank = planks[static_cast<std::size_t>(i)];
            // A plank that has landed stays Picked and is passed over here, so it cannot be pulled
            // off again.
            if (!boxContains(plank, p) || plank->getOpacity() != OpacityState::Free) continue;
            kit::hideHint(handPointer);
            play("button_touch.mp3");
            plankIndex = i;
            plankHome = plank->getPosition();
            plank->setOpacity(OpacityState::Picked);
            StepState = 11;
            TouchLock = 1;
            return true;
        }
        return false;
    }
    if (StepState == 13 && boxContains(boltPanel, p)) {
        kit::hideHint(handPointer);
        play("button_touch.mp3");
        boltPanel->setVisible(false);
        loadedBolt->setVisible(true);
        // Rings mark the holes still open: with bolt 2 in place, holes 1, 3 and 4 get one.
        for (int k = 1; k <= 4; ++k)
            if (holeBolts[static_cast<std::size_t>(k)]->getOpacity() == OpacityState::Free)
                boltRings[static_cast<std::size_t>(k)]->setVisible(true);
        StepState = 14;
        TouchLock = 1;
        return true;
    }
    if (StepState == 16 && boxContains(hammerPanel, p)) {
        kit::hideHint(handPointer);
        play("button_touch.mp3");
        hammerPanel->setVisible(false);
        hammer->setVisible(true);
        StepState = 17;
        TouchLock = 1;
        return true;
    }
    return false;
}

// Touching the hole is enough: the plank covers the rest of the way itself in 0.5 s, to (209, 419)
// for the first and (206, 379) for the second. The burst and the sound wait for that moment.
void Room_Decoration_view::dragPlank(Vec2 p) {
    if (plankIndex < 1 || plankIndex > 2) return;
    Sprite* plank = planks[static_cast<std::size_t>(plankIndex)];
    plank->setPosition(p);
    if (!boxesOverlap(plank, mouseHole) || plank->getOpacity() != OpacityState::Picked) return;
    ++planksPlaced;
    ParticleSystemQuad* burst = ParticleSystemQuad::create("Back_Level_Button.plist");
    burst->setScale(1);
    burst->setDuration(0.5f);
    burst->setVisible(false);
    addChild(burst, 10);
    if (plankIndex == 1) {
        plank->runAction(MoveTo::create(0.5f, {209, 419}));
        burst->setPosition(174, 342.54f);
        kit::hideHint(handPointer);
        kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {597.6f, 206.42f}, {229, 391}, 1);
    } else {
        plank->runAction(MoveTo::create(0.5f, {206, 379}));
        burst->setPosition(170.4f, 289.35f);
    }
    burst->runAction(Sequence::create(pause(0.5f), Show::create(), nullptr));
    kit::later(this, 0.5f, [this] {
        play("coloring_selected.mp3");
        scheduleOnce(&Room_Decoration_view::appreciate_sound, 0.1f);
    });
    // With one plank down, the second is sent in; with both down, the bolt panel comes instead.
    if (planksPlaced != 2) slideIn(planks[2], kPlankWaits);
    stepLater(1.5f, 10);
    scheduleOnce(&Room_Decoration_view::touch_manage, 1.6f);
    StepState = 12;
    if (planksPlaced == 2) {
        handWiggle(1.5f);
        planksPlaced = 3;
        // The timer for 10 above is due at the same 1.5 s. This one is queued after it and has to
        // run last for the bolts to begin.
        stepLater(1.5f, 13);
        loadedBolt->setPosition(kBoltOnPanel);
        slideIn(boltPanel, kBoltPanelIn);
        scheduleOnce(&Room_Decoration_view::touch_manage, 1.6f);
    }
}

// The hint's target follows the number of planks in place: (87.6, 329.01) with none, (72, 283.94)
// with one.
void Room_Decoration_view::releasePlank() {
    if (planksPlaced <= 1) {
        kit::hideHint(handPointer);
        kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {597.6f, 206.42f},
                       planksPlaced == 0 ? Vec2{87.6f, 329.01f} : Vec2{72, 283.94f}, 0.5f);
    }
    play("return_tool.mp3");
    Sprite* plank = planks[static_cast<std::size_t>(plankIndex)];
    plank->runAction(easedMove(0.5f, plankHome));
    // Without this the plank would fail the opacity test in repairTouched and could not be taken
    // again.
    plank->setOpacity(OpacityState::Free);
    StepState = 10;
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.6f);
}

// Searches for the lowest-numbered open hole the bolt touches. The hole == 0 condition ends the
// search there, so one drop fills one hole even when the bolt overlaps two.
void Room_Decoration_view::dragBolt(Vec2 p) {
    loadedBolt->setPosition(p);
    int hole = 0;
    for (int k = 1; k <= 4 && hole == 0; ++k) {
        Sprite* bolt = holeBolts[static_cast<std::size_t>(k)];
        if (boxesOverlap(bolt, loadedBolt) && bolt->getOpacity() == OpacityState::Free) hole = k;
    }
    if (hole == 0) return;
    Sprite* bolt = holeBolts[static_cast<std::size_t>(hole)];
    handWiggle(1.5f);
    ++boltsPlaced;
    // The panel was hidden when the bolt was taken, so this jump is unseen; it sets the start of
    // the slide back in.
    boltPanel->setPosition(2158.8f, 237.97f);
    for (int k = 1; k <= 4; ++k) boltRings[static_cast<std::size_t>(k)]->setVisible(false);
    bolt->setOpacity(OpacityState::Picked);
    // The dragged bolt arrives and hides at 0.5 s, just as the hole's own bolt is shown; Place
    // then returns it to the panel spot for the next round.
    loadedBolt->runAction(
        Sequence::create(MoveTo::create(0.5f, bolt->getPosition()), Hide::create(), Place::create(kBoltOnPanel), nullptr));
    bolt->runAction(Sequence::create(pause(0.5f), Show::create(), nullptr));
    if (boltsPlaced != 4)
        boltPanel->runAction(Sequence::create(pause(0.5f), Show::create(),
                                              Spawn::create(easedMove(1, kBoltPanelIn), kit::soundCue("panel_come.mp3")), nullptr));
    StepState = 15;
    stepLater(1.5f, 13);
    scheduleOnce(&Room_Decoration_view::touch_manage, 1.6f);
    // The fourth bolt overrides the steps above: a pointing hand replaces the swaying one, the
    // bolt panel is not brought back, and the timer for 16 is queued behind the one for 13.
    if (boltsPlaced == 4) {
        kit::hideHint(handPointer);
        kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {567.6f, 252.39f},
                       {157.2f, 344.34f}, 1.5f);
        boltsPlaced = 5;
        slideIn(hammerPanel, kHammerPanelIn);
        // Travels in step with its panel, so it is at its rest point when repairTouched shows it.
        hammer->runAction(Sequence::create(pause(0.5f), easedMove(1, kHammerRest), nullptr));
        stepLater(1.5f, 16);
        scheduleOnce(&Room_Decoration_view::touch_manage, 1.6f);
    }
}

// Without a hit the panel has been hidden but not moved, so showing it is enough once the bolt is
// back at 0.5 s.
void Room_Decoration_view::releaseBolt() {
    handWiggle(0.5f);
    for (int k = 1; k <= 4; ++k) boltRings[static_cast<std::size_t>(k)]->setVisible(false);
    play("return_tool.mp3");
    boltPanel->runAction(Sequence::create(pause(0.5f), Show::create(), nullptr));
    loadedBolt->runAction(Sequence::create(MoveTo::create(0.5f, kBoltOnPanel), Hide::create(), nullptr));
    StepState = 13;
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.6f);
}

void Room_Decoration_view::dragHammer(Vec2 p) {
    hammer->setPosition(p);
    // The hit test uses this offset box, not the hammer sprite: with p at (220, 380) the box sits
    // at (270, 410).
    toolHitBox->setPosition(p + Vec2{50, 30});
    int hole = 0;
    for (int k = 1; k <= 4 && hole == 0; ++k) {
        Sprite* bolt = holeBolts[static_cast<std::size_t>(k)];
        // Picked means placed but not yet struck; marking the bolt Used below keeps it from being
        // counted twice.
        if (boxesOverlap(bolt, toolHitBox) && bolt->getOpacity() == OpacityState::Picked) hole = k;
    }
    if (hole == 0) return;
    Sprite* bolt = holeBolts[static_cast<std::size_t>(hole)];
    ++boltsHammered;
    bolt->setOpacity(OpacityState::Used);
    // With five frames of 0.3 s, picture 02 shows from 0.3 to 0.6 s and from 0.9 to 1.2 s. The
    // bolt's textures and the hammer sounds come at 0.3 s and 0.3 + 0.8 = 1.1 s, inside those two
    // spans.
    Animation* strikes = Animation::create(
        {"clean_hammer_01.png", "clean_hammer_02.png", "clean_hammer_01.png", "clean_hammer_02.png", "clean_hammer_01.png"},
        0.3f);
    hammer->runAction(Sequence::create(Animate::create(strikes), pause(0.3f), nullptr));
    hammer->setPosition(kStrikeSpots[hole]);
    bolt->runAction(Sequence::create(pause(0.3f), kit::call([bolt] { bolt->setTexture("clean_bolt_02.png"); }), pause(0.8f),
                                     kit::call([bolt] { bolt->setTexture("clean_bolt_03.png"); }), nullptr));
    runAction(Sequence::create(pause(0.3f), kit::soundCue("hammer.mp3"), pause(0.8f), kit::soundCue("hammer.mp3"), nullptr));
    hammerPanel->runAction(Sequence::create(pause(2), Show::create(), nullptr));
    // 1.5 s is the length of the five frames; the way back ends at 2 s, when the panel is shown
    // and state 16 returns.
    hammer->runAction(Sequence::create(pause(1.5f), MoveTo::create(0.5f, kHammerRest), Hide::create(), nullptr));
    stepLater(2, 16);
    scheduleOnce(&Room_Decoration_view::touch_manage, 2.1f);
    StepState = 18;
    // After the last strike the panel appears and then slides away, 19 is queued behind 16 for the
    // same moment, and end_particle starts the reveal of the Next button.
    if (boltsHammered == 4) {
        boltsHammered = 5;
        hammerPanel->runAction(Sequence::create(pause(2), Show::create(), pause(0.5f),
                                                Spawn::create(easedMove(1, {2161.2f, 245.18f}), kit::soundCue("panel_come.mp3")),
                                                nullptr));
        stepLater(2, 19);
        scheduleOnce(&Room_Decoration_view::end_particle, 2);
    }
}

// The pointing hint comes back only while no bolt has been struck. Its two ends are set first
// because callhandpointer reads them when it fires.
void Room_Decoration_view::releaseHammer() {
    kit::hideHint(handPointer);
    hintFrom = {567.6f, 252.39f};
    hintTo = {157.2f, 344.34f};
    if (boltsHammered == 0) scheduleOnce(&Room_Decoration_view::callhandpointer, 0.5f);
    play("return_tool.mp3");
    hammerPanel->runAction(Sequence::create(pause(0.5f), Show::create(), nullptr));
    hammer->runAction(Sequence::create(MoveTo::create(0.5f, kHammerRest), Hide::create(), nullptr));
    StepState = 16;
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.6f);
}
