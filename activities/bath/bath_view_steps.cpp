// The bath's tool chain: picking a tool, the moves that count on its target, the end of each
// step with the next tool's arrival, and the early release that sends a tool home.
#include "activities/bath/bath_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/offscreen_top_bar.h"
#include "activities/common/opacity_state.h"
#include "activities/common/tool_progress_bar.h"
#include "activities/common/tool_return.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/touch.h"

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::easedMove;
using kit::pause;
using kit::play;

namespace {

// The pipe arrives here for the puzzle, shower and rinse steps, and an early release flies it back
// here, so the next pick finds it at the same spot.
constexpr Vec2 kPipePlace{678.0f, 377.7f};
constexpr Vec2 kBarPlace{34.8f, 680.6f};
// The pipe's spray lands this far below and left of the finger.
constexpr Vec2 kSprayOffset{-120, -75};

}  // namespace

// Every path returns true, so the touch stays claimed and its moves and end still arrive even when
// nothing was picked. The step flags then decide whether those calls do anything.
bool bath_view::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (kit::offscreenTopBarTouched(touchLocation, offscreenPlayButton, offscreenMoreGamesButton, offscreenLevelButton))
        return true;
    // The lock is set by a pick and stays set while tools fly home or arrive. Without this test a
    // tap could pick a tool in mid-flight and two moves would fight over it.
    if (touchLock != 0) return true;
    pickTools();
    return true;
}

void bath_view::onTouchMoved(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    dragTools();
}

void bath_view::onTouchEnded(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    releaseTool();
}

// Each chain has a flag whose even values wait for a pick and whose odd values 1, 3 and 5 mean a
// tool is in the hand. A pick tests the even value and the tool's box, then raises the flag by
// one. That odd value matches no later test here, so one touch cannot move the same chain on
// twice. dragTools and releaseTool act on the odd values.
void bath_view::pickTools() {
    // A pick also drops a hint that is still due, or it would loop over the working tool.
    auto picked = [this] {
        unschedule(&bath_view::callhandpointer);
        hideHint();
        play("button_touch.mp3");
        touchLock = 1;
    };
    if (toysFlag == 0) {
        for (int n = 1; n <= 5; ++n) {
            // toyLands leaves a placed toy at opacity 254, which looks the same as 255 but keeps
            // the toy from being picked again.
            if (!boxContains(panelToys[n], touchLocation) || panelToys[n]->getOpacity() != 255) continue;
            picked();
            heldToyIndex = n;
            // The toys are sent back to wherever they stood at the pick, so that place must be
            // saved before the first move changes it.
            toolHome = panelToys[n]->getPosition();
            toysFlag = 1;
            // Where toy boxes overlap, the lowest index wins and only one toy is held.
            break;
        }
    }
    if (combTrimmerFlag == 0 && boxContains(combPanel, touchLocation)) {
        picked();
        // The loop starts silent, and dragTools resumes it on a move that works on the hair, so
        // lifting the comb makes no rubbing sound. The id is kept because both combEnd and
        // releaseTool need it to stop the loop.
        combSoundId = kit::startPausedLoop("brush_comb_hair1.mp3");
        // The panel picture and the tool in the hand are separate sprites, swapped at the pick and
        // swapped back when the tool goes home.
        combPanel->setVisible(false);
        comb->setVisible(true);
        combHand->setVisible(false);
        combTrimmerFlag = 1;
    }
    if (combTrimmerFlag == 2 && boxContains(trimmerPanel, touchLocation)) {
        picked();
        trimmerSoundId = kit::startPausedLoop("Trimmer.mp3");
        trimmerPanel->setVisible(false);
        trimmer->setVisible(true);
        combHand->setVisible(false);
        combTrimmerFlag = 3;
    }
    if (shampooFlag == 0 && boxContains(shampooDropBrush, touchLocation)) {
        picked();
        shampooFlag = 1;
    }
    if (shampooFlag == 2 && boxContains(shampooBottle, touchLocation)) {
        picked();
        shampooBottle->setVisible(false);
        combHand->setVisible(false);
        shampooBottleInHand->setVisible(true);
        shampooBottleInHand->setRotation(-20);
        shampooFlag = 3;
    }
    // The same sprite that was carried in at flag 0 is now the thing to tap. It gives way to the
    // brush, which appears close to the spot where brushPlaced left it.
    if (shampooFlag == 4 && boxContains(shampooDropBrush, touchLocation)) {
        picked();
        brushSoundId = kit::startPausedLoop("shampoo.mp3");
        shampooBody->setVisible(false);
        shampooDropBrush->setVisible(false);
        brush->setPosition(376.8f, 674.3f);
        brush->setVisible(true);
        shampooFlag = 5;
    }
    if (pipeFlag == 0 && boxContains(showerPipe, touchLocation)) {
        picked();
        pipeFlag = 1;
    }
    // Puzzle taps also pass through this method, so they too are refused while touchLock is set.
    if (pipeFlag == 2) puzzleTap();
    if (showerFlag == 0 && boxContains(showerPipe, touchLocation)) {
        picked();
        showerSoundId = kit::startPausedLoop("shower_new_1.mp3");
        showerFlag = 1;
    }
    if (towelFlag == 0 && boxContains(towelPanel, touchLocation)) {
        picked();
        towelSoundId = kit::startPausedLoop("towel_use.mp3");
        combHand->setVisible(false);
        towelPanel->setVisible(false);
        towel->setVisible(true);
        towelFlag = 1;
    }
    if (soapFlag == 0 && boxContains(soap, touchLocation)) {
        picked();
        soapSoundId = kit::startPausedLoop("rubbing_soap.mp3");
        soapFlag = 1;
    }
    // The rinse reuses the shower pipe and its sound but belongs to the soap chain, so soapFlag
    // and not showerFlag tells the two uses apart.
    if (soapFlag == 2 && boxContains(showerPipe, touchLocation)) {
        picked();
        showerSoundId = kit::startPausedLoop("shower_new_1.mp3");
        soapFlag = 3;
    }
    if (dryerFlag == 0 && boxContains(dryerPanel, touchLocation)) {
        picked();
        dryerSoundId = kit::startPausedLoop("dryer.mp3");
        dryerPanel->setVisible(false);
        dryer->setVisible(true);
        dryerFlag = 1;
    }
}

// Runs on every move and does work only for the chain whose flag is odd. Most steps use their
// target's opacity as the progress counter: each touching move shifts it a little, and the step
// ends at a threshold. Progress therefore depends on the number of moves in contact, not on time,
// and holding the finger still adds nothing.
void bath_view::dragTools() {
    const Vec2 at = touchLocation;
    // One hit box serves all the tools. Each branch must place it by its own offset before
    // testing, or it would test the spot left by the previous move.
    auto hitBoxAt = [this, at](Vec2 offset) { toolHitBox->setPosition(at + offset); };

    if (toysFlag == 1) {
        Sprite* toy = panelToys[heldToyIndex];
        toy->setPosition(at);
        // Lifts the toy above its neighbours while it is dragged; releaseTool puts it back to 0.
        toy->setLocalZOrder(5);
        if (boxesOverlap(toy, tub)) toyLands();
    }
    if (combTrimmerFlag == 1) {
        comb->setPosition(at);
        hitBoxAt({30, 50});
        // The guard at 21 and the end test at 20 meet, so no value is left where the step can
        // neither go on nor finish. From a full 255, 235 touching moves bring the hair to 20 and
        // add 94 to the bar; combEnd then sets it to 100.
        if (boxesOverlap(toolHitBox, combHair) && combHair->getOpacity() >= 21) {
            AudioEngine::resume(combSoundId);
            kit::shiftOpacity(combHair, -1);
            kit::addToBar(progressBar, 0.4f);
        }
        // Tested outside the overlap check, and safe from repeating because combEnd moves the flag
        // on to 2.
        if (combHair->getOpacity() <= 20) combEnd();
    }
    if (combTrimmerFlag == 3) {
        trimmer->setPosition(at);
        // The hit box is shared and this scale stays on it, so the tools that follow are tested
        // with it too unless something sets it again.
        toolHitBox->setScale(0.8f);
        hitBoxAt({-35, 100});
        if (boxesOverlap(toolHitBox, trimHair) && trimHair->getOpacity() >= 21) {
            AudioEngine::resume(trimmerSoundId);
            kit::shiftOpacity(trimHair, -1);
            hairParticle->setVisible(true);
            kit::addToBar(progressBar, 0.4f);
        }
        if (trimHair->getOpacity() <= 20) trimmerEnd();
    }
    if (shampooFlag == 1) {
        shampooDropBrush->setPosition(at);
        // The goal is two fixed points rather than a sprite: the brush counts as placed once its
        // box covers either of them.
        if (boxContains(shampooDropBrush, {273.6f, 641.8f}) || boxContains(shampooDropBrush, {422.4f, 624.7f}))
            brushPlaced();
    }
    if (shampooFlag == 3) {
        shampooBottleInHand->setPosition(at);
        if (boxesOverlap(shampooBottleInHand, shampooDropBrush)) shampooPoured();
    }
    if (shampooFlag == 5) {
        brush->setPosition(at);
        // Hidden at the start of each move and shown again only if a bubble grows, so the
        // particles stop as soon as the brush leaves the foam.
        brushParticle->setVisible(false);
        hitBoxAt({-50, 0});
        for (int b = 1; b <= 14; ++b) {
            Sprite* bubble = shampooBubbles[b];
            // A bubble at 180 or more is finished and skipped, which keeps it from being counted
            // twice. Starting from 0 it takes 60 touching moves of 3 to reach 180; all 14 bubbles
            // then add about 92 to the bar, and brushingEnd fills the rest.
            if (!boxesOverlap(toolHitBox, bubble) || bubble->getOpacity() > 179) continue;
            AudioEngine::resume(brushSoundId);
            brushParticle->setVisible(true);
            kit::shiftOpacity(bubble, 3);
            if (bubble->getOpacity() >= 180) {
                ++bubblesGrown;
                // The jump to 255 also gives the shower a full value to wash down from.
                bubble->setOpacity(255);
            }
            kit::addToBar(progressBar, 0.11f);
        }
        if (bubblesGrown == 14) brushingEnd();
    }
    if (pipeFlag == 1) {
        showerPipe->setPosition(at);
        // What has to touch the foam is the spray, not the pipe's own picture, so the test box is
        // moved to where the water lands.
        hitBoxAt(kSprayOffset);
        pipeFirstContact();
    }
    if (showerFlag == 1) {
        showerPipe->setPosition(at);
        hitBoxAt(kSprayOffset);
        for (int b = 1; b <= 14; ++b) {
            Sprite* bubble = shampooBubbles[b];
            // Mirrors the brushing: a bubble left at 255 drops by 3 and reaches 150 after 35
            // touching moves. It is then counted and set to 0, below the 151 guard, so it cannot
            // be counted again.
            if (!boxesOverlap(toolHitBox, bubble) || bubble->getOpacity() < 151) continue;
            AudioEngine::resume(showerSoundId);
            showerParticle->setVisible(true);
            kit::shiftOpacity(bubble, -3);
            if (bubble->getOpacity() <= 150) {
                ++bubblesWashed;
                bubble->setOpacity(0);
            }
            kit::addToBar(progressBar, 0.15f);
        }
        if (bubblesWashed == 14) showerEnd();
    }
    if (towelFlag == 1) {
        towel->setPosition(at);
        // showerEnd sets the water to 255. At 2 a move it takes 123 moves to reach 9, which passes
        // the limit of 10 and adds about 98 to the bar.
        if (boxesOverlap(towel, bodyWater) && bodyWater->getOpacity() >= 11) {
            AudioEngine::resume(towelSoundId);
            kit::shiftOpacity(bodyWater, -2);
            kit::addToBar(progressBar, 0.8f);
        }
        if (bodyWater->getOpacity() <= 10) towelEnd();
    }
    if (soapFlag == 1) {
        soap->setPosition(at);
        soapParticle->setVisible(false);
        // Here the opacity climbs: soap builds up by 2 a move until it reaches 245 or more, and
        // soapEnd then rounds it up to 255.
        if (boxesOverlap(soap, bodySoap) && bodySoap->getOpacity() <= 244) {
            AudioEngine::resume(soapSoundId);
            soapParticle->setVisible(true);
            kit::shiftOpacity(bodySoap, 2);
            kit::addToBar(progressBar, 0.8f);
        }
        if (bodySoap->getOpacity() >= 245) soapEnd();
    }
    if (soapFlag == 3) {
        showerPipe->setPosition(at);
        hitBoxAt(kSprayOffset);
        if (boxesOverlap(toolHitBox, bodySoap) && bodySoap->getOpacity() >= 11) {
            AudioEngine::resume(showerSoundId);
            showerParticle->setVisible(true);
            kit::shiftOpacity(bodySoap, -2);
            kit::addToBar(progressBar, 1);
        }
        // The rinse ends well before the soap has faded out. From the 255 set by soapEnd, 103
        // moves bring it to 49, and rinseEnd hides the remainder at once.
        if (bodySoap->getOpacity() <= 50) rinseEnd();
    }
    if (dryerFlag == 1) {
        dryer->setPosition(at);
        dryerParticle->setVisible(false);
        hitBoxAt({-120, 50});
        // rinseEnd has already made the soap fully transparent, but its box still marks the body,
        // so it serves as the dryer's target.
        if (boxesOverlap(toolHitBox, bodySoap)) {
            AudioEngine::resume(dryerSoundId);
            dryerParticle->setVisible(true);
            kit::addToBar(progressBar, 1.2f);
        }
        // No opacity changes in this step, so the bar itself is the counter. From an empty bar, 80
        // touching moves of 1.2 give 96 and end it. Changing how the bar fills would change the
        // length of the step.
        if (progressBar->getPercentage() >= 95) dryerEnd();
    }
}

// The panel toy jumps for 0.5 s and hides just as its twin in the tub appears, so the two look
// like one toy. The flag stays at 2 during the flight, which stops further moves from landing the
// toy again and a release from sending it home. It returns to 0 at 0.6 s, ahead of touch_manage at
// 0.7 s.
void bath_view::toyLands() {
    Sprite* toy = panelToys[heldToyIndex];
    Sprite* twin = tubToys[heldToyIndex];
    ++toysPlaced;
    // This is the mark that pickTools reads to leave a placed toy alone.
    toy->setOpacity(254);
    toy->runAction(Sequence::create(JumpTo::create(0.5f, twin->getPosition(), 300, 1), Hide::create()));
    twin->runAction(Sequence::create(pause(0.5f), Show::create()));
    burstAfter(0.5f, twin->getPositionX(), twin->getPositionY());
    kit::later(this, 0.6f, [this] { toysFlag = 0; });
    scheduleOnce(&bath_view::touch_manage, 0.7f);
    scheduleOnce(&bath_view::toy_panel_go, 0.7f);
    toysFlag = 2;
}

// All the end methods follow this plan: stop the sound, snap the target and bar to their final
// values, send the old tool off and bring the next one in on one timeline. Here the comb is home
// at 0.5 s, its panel leaves at 1.5 s, the trimmer arrives between 2.5 and 3.5 s, and touch_manage
// follows at 3.6 s. When one delay changes, the others must keep this order.
void bath_view::combEnd() {
    hideHint();
    pointHint({602.4f, 428.2f}, {292.0f, 493.0f}, 3.5f);
    AudioEngine::stop(combSoundId);
    progressBar->setPercentage(100);
    burstAfter(0.5f, 334.8f, 586.8f);
    combHair->setOpacity(0);
    // The move must finish before Hide, and the panel waits the same 0.5 s before Show, so the
    // swap happens with both in one place. Parking the hidden comb far away keeps its box clear of
    // the screen.
    comb->runAction(Sequence::create(easedMove(0.5f, combPanel->getPosition()), Hide::create(),
                                     Place::create({20000, 20000})));
    combPanel->runAction(Sequence::create(pause(0.5f), Show::create(), pause(1),
                                          easedMove(0.5f, {2000, combPanel->getPositionY()})));
    combHand->setVisible(true);
    trayLeaves(1.5f);
    trayReturns(2.5f);
    barLeaves(1.5f);
    barReturns(2.5f, kBarPlace);
    trimHair->setVisible(true);
    trimmerPanel->runAction(Sequence::create(pause(2.5f), easedMove(1, {645.6f, 410.0f})));
    // The hidden trimmer travels with its panel, so it is already near the tray when the pick
    // makes it visible.
    trimmer->runAction(Sequence::create(pause(2.5f), easedMove(1, {645.6f, 457.9f})));
    scheduleOnce(&bath_view::touch_manage, 3.6f);
    // The finger is usually still down at this point. Leaving the odd value makes the coming
    // onTouchEnded skip the comb, whose release would otherwise start a second flight home.
    combTrimmerFlag = 2;
}

void bath_view::trimmerEnd() {
    hideHint();
    pointHint({603.6f, 444.4f}, {253.2f, 631.9f}, 3.5f);
    AudioEngine::stop(trimmerSoundId);
    hairParticle->setVisible(false);
    trimHair->setOpacity(0);
    progressBar->setPercentage(100);
    burstAfter(0.5f, 334.8f, 586.8f);
    trimmer->runAction(Sequence::create(easedMove(0.5f, trimmerPanel->getPosition()), Hide::create(),
                                        Place::create({20000, 20000})));
    trimmerPanel->runAction(Sequence::create(pause(0.5f), Show::create(), pause(1),
                                             easedMove(0.5f, {2000, trimmerPanel->getPositionY()})));
    combHand->setVisible(true);
    trayLeaves(1.5f);
    trayReturns(2.5f);
    // The bar leaves without a return because placing the brush and pouring do not fill it.
    // shampooPoured brings it back for the brushing.
    barLeaves(1.5f);
    shampooDropBrush->runAction(Sequence::create(pause(2.5f), easedMove(1, {664, 413})));
    // Each chain is opened by the end of the one before it: the value 0 is what pickTools waits
    // for. The tap itself is still held back by touchLock until the brush has arrived.
    shampooFlag = 0;
    scheduleOnce(&bath_view::touch_manage, 3.6f);
    combTrimmerFlag = 4;
}

// Snaps the brush to its exact place on the body, whichever of the two points it touched. The
// bottle then arrives at 2.2 s, just ahead of touch_manage at 2.3 s.
void bath_view::brushPlaced() {
    hideHint();
    pointHint({592.8f, 465.1f}, {260.4f, 666.1f}, 2.2f);
    play("coloring_selected.mp3");
    shampooDropBrush->setPosition(364.8f, 663.4f);
    scheduleOnce(&bath_view::appreciate_sound, 0.1f);
    trayLeaves(0.2f);
    trayReturns(1.2f);
    shampooBottle->runAction(Sequence::create(pause(1.2f), easedMove(1, {668, 486})));
    // Both bottle sprites stop at the same point, so swapping them at the pick shows no jump.
    shampooBottleInHand->runAction(Sequence::create(pause(1.2f), easedMove(1, {668, 486})));
    scheduleOnce(&bath_view::touch_manage, 2.3f);
    shampooFlag = 2;
}

void bath_view::shampooPoured() {
    hideHint();
    pointHint({266.4f, 661.6f}, {180.0f, 585.0f}, 5);
    shampooBottleInHand->setPosition(440.4f, 750.2f);
    // One drop takes 0.3 + 1 + 0.5 + 0.1 = 1.9 s: it swells, falls while fading, then returns to
    // the top unseen. Two drops end at 3.8 s, before the bottle flies off at 4 s.
    shampooDrop->runAction(Repeat::create(
        Sequence::create(pause(0.3f), FadeTo::create(1, 255),
                         Spawn::create(MoveTo::create(0.5f, {345.6f, 717.5f}), FadeTo::create(0.5f, 0),
                                       kit::soundCue("eye_drop.mp3")),
                         easedMove(0.1f, {350.4f, 777.9f})),
        2));
    // Timed to the drops, which finish falling at 1.8 s and 3.7 s. The two fades end at those same
    // moments, first at 150 and then at 255, so a change to the drop's timing must be repeated
    // here.
    shampooBody->runAction(
        Sequence::create(pause(1.5f), FadeTo::create(0.3f, 150), pause(1.6f), FadeTo::create(0.3f, 255)));
    shampooBottleInHand->runAction(Sequence::create(pause(4), easedMove(0.5f, {628.8f, 530.9f}), Hide::create(),
                                                    Place::create({2000, 2000})));
    shampooBottle->runAction(
        Sequence::create(pause(4.5f), Show::create(), pause(0.5f), easedMove(0.5f, {1500, 526.4f})));
    combHand->runAction(Sequence::create(pause(4.5f), Show::create()));
    // The tray stays away through the brushing and the shower, whose tools do not lie on it;
    // showerEnd calls it back for the towel.
    trayLeaves(5);
    burstAfter(4, 330.0f, 701.3f);
    kit::barComes(progressBack, 5, 0.5f, kBarPlace, "panel_come.mp3");
    shampooFlag = 4;
    // shampooFlag is already 4, so only the lock keeps the brush from being picked while the
    // bottle is still leaving.
    scheduleOnce(&bath_view::touch_manage, 5.5f);
}

void bath_view::brushingEnd() {
    hideHint();
    pointHint({630.0f, 329.0f}, {322.8f, 602.1f}, 2.5f);
    progressBar->setPercentage(100);
    brushParticle->setVisible(false);
    AudioEngine::stop(brushSoundId);
    brush->runAction(Sequence::create(pause(0.5f), kit::soundCue("tool_fly_back.mp3"),
                                      EaseBackInOut::create(MoveBy::create(0.5f, {1000, 0}))));
    barLeaves(0.5f);
    burstAfter(0.2f, 331.2f, 622.9f);
    showerPipe->runAction(Sequence::create(pause(1.5f), kit::soundCue("panel_come.mp3"), easedMove(1, kPipePlace)));
    // Opens the pipe's first use, which leads to the puzzle and not yet to the washing.
    pipeFlag = 0;
    scheduleOnce(&bath_view::touch_manage, 2.6f);
    shampooFlag = 6;
}

// The first time the spray meets a bubble, the pipe goes back and the puzzle is due 0.5 s later,
// when that flight ends. With pipeFlag at 2, moves and releases no longer act on the pipe, and
// taps go to puzzleTap.
void bath_view::pipeFirstContact() {
    for (int b = 1; b <= 14; ++b) {
        if (!boxesOverlap(toolHitBox, shampooBubbles[b])) continue;
        hideHint();
        // The loop runs on after a hit, and the spray may touch several bubbles in one move. This
        // mark makes sure the flight home is started only once.
        if (pipeSentBack == 0) {
            pipeSentBack = 1;
            showerPipe->runAction(easedMove(0.5f, kPipePlace));
        }
        scheduleOnce(&bath_view::puzzel_popup_open, 0.5f);
        pipeFlag = 2;
    }
}

void bath_view::showerEnd() {
    hideHint();
    pointHint({582.0f, 446.2f}, {246.0f, 549.0f}, 3.5f);
    // Gives the towel its full amount of water to wipe away.
    bodyWater->setOpacity(255);
    progressBar->setPercentage(100);
    AudioEngine::stop(showerSoundId);
    showerParticle->setVisible(false);
    burstAfter(0.2f, 331.2f, 617.5f);
    barLeaves(1);
    barReturns(2.5f, {34.0f, 680.6f});
    // The pipe is home at 1 s, rests, and is gone at 2 s, which leaves the place free for the
    // towel arriving from 2.5 s.
    showerPipe->runAction(Sequence::create(pause(0.5f), easedMove(0.5f, kPipePlace), pause(0.5f),
                                           kit::soundCue("tool_fly_back.mp3"), easedMove(0.5f, {1500, 377.7f})));
    trayReturns(2.5f);
    towelPanel->runAction(Sequence::create(pause(2.5f), easedMove(1, {662.4f, 450.7f})));
    towel->runAction(Sequence::create(pause(2.5f), easedMove(1, {662.4f, 450.7f})));
    showerFlag = 3;
    towelFlag = 0;
    scheduleOnce(&bath_view::touch_manage, 3.6f);
}

void bath_view::towelEnd() {
    hideHint();
    pointHint({570.0f, 433.6f}, {266.4f, 558.9f}, 3.5f);
    AudioEngine::stop(towelSoundId);
    combHand->setVisible(true);
    burstAfter(0.2f, 328.8f, 503.0f);
    bodyWater->setOpacity(0);
    progressBar->setPercentage(100);
    // The towel hides at 0.8 s, the moment its panel shows. Its last move runs while it is hidden
    // and only takes it out of the way.
    towel->runAction(Sequence::create(pause(0.3f), easedMove(0.5f, {662.4f, 450.7f}), Hide::create(),
                                      MoveTo::create(0.5f, {1500, 450.7f})));
    towelPanel->runAction(
        Sequence::create(pause(0.8f), Show::create(), pause(0.5f), easedMove(0.5f, {1500, 450.7f})));
    barLeaves(1.3f);
    barReturns(2.5f, kBarPlace);
    trayLeaves(1.3f);
    trayReturns(2.5f);
    soap->runAction(Sequence::create(pause(2.5f), easedMove(1, {669, 411})));
    soapFlag = 0;
    towelFlag = 2;
    scheduleOnce(&bath_view::touch_manage, 3.6f);
}

void bath_view::soapEnd() {
    hideHint();
    pointHint({652.8f, 330.8f}, {232.8f, 540.8f}, 3.5f);
    combHand->setVisible(true);
    soapParticle->setVisible(false);
    progressBar->setPercentage(100);
    AudioEngine::stop(soapSoundId);
    soap->runAction(Sequence::create(pause(0.3f), easedMove(0.5f, {656.4f, 457.9f}), pause(0.5f),
                                     easedMove(0.5f, {1500, 457.9f})));
    barLeaves(1.3f);
    barReturns(2.5f, kBarPlace);
    // The tray goes and is not called back, since the pipe and the dryer come in by themselves.
    trayLeaves(1.3f);
    burstAfter(0.2f, 339.6f, 583.2f);
    showerPipe->runAction(Sequence::create(pause(2.5f), kit::soundCue("panel_come.mp3"), easedMove(1, kPipePlace)));
    scheduleOnce(&bath_view::touch_manage, 3.6f);
    // Rounds up the 245 or 246 reached by rubbing, so the rinse starts from a full value.
    bodySoap->setOpacity(255);
    soapFlag = 2;
}

void bath_view::rinseEnd() {
    hideHint();
    pointHint({618.0f, 444.4f}, {213.6f, 572.4f}, 3.5f);
    showerParticle->setVisible(false);
    // Only the opacity goes to 0. The sprite has to stay where it is, because the dryer still
    // tests against its box.
    bodySoap->setOpacity(0);
    AudioEngine::stop(showerSoundId);
    progressBar->setPercentage(100);
    burstAfter(0.2f, 331.2f, 583.2f);
    barLeaves(1.5f);
    barReturns(2.5f, kBarPlace);
    showerPipe->runAction(Sequence::create(pause(0.5f), easedMove(0.5f, kPipePlace), pause(0.5f),
                                           kit::soundCue("tool_fly_back.mp3"), easedMove(0.5f, {1500, 377.7f})));
    dryerPanel->runAction(
        Sequence::create(pause(2.5f), kit::soundCue("panel_come.mp3"), easedMove(1, {691.2f, 423.7f})));
    dryer->runAction(Sequence::create(pause(2.5f), easedMove(1, {619.2f, 421.9f})));
    scheduleOnce(&bath_view::touch_manage, 3.6f);
    dryerFlag = 0;
    soapFlag = 4;
}

void bath_view::dryerEnd() {
    dryerParticle->setVisible(false);
    AudioEngine::stop(dryerSoundId);
    progressBar->setPercentage(100);
    burstAfter(0.2f, 338.4f, 539.0f);
    dryer->runAction(Sequence::create(pause(0.5f), easedMove(0.5f, {619.2f, 421.9f}), Hide::create(),
                                      MoveTo::create(0.5f, {1500, 421.9f})));
    dryerPanel->runAction(Sequence::create(pause(1), Show::create(), pause(0.5f), kit::soundCue("panel_come.mp3"),
                                           easedMove(0.5f, {1500, 423.7f})));
    barLeaves(1.5f);
    // The last step schedules no touch_manage, so this method leaves the pick's lock in place. The
    // change comes at 2.5 s, after the panel has left at 2 s.
    scheduleOnce(&bath_view::class_change, 2.5f);
    dryerFlag = 2;
}

// A finished step has already moved its flag to another value, so only a tool still in use is sent
// home. Each branch stops what the tool had running and hands sentBack the waiting value to go
// back to. Hair, water, soap and bubbles are not reset here, so the next pick carries on from the
// work already done.
void bath_view::releaseTool() {
    // Every early release: the hint is re-pointed, the lock holds 0.6 s while the tool flies home.
    const kit::ReturnWiring<bath_view> back{this, handPointer, handStart, handEnd, &bath_view::callhandpointer,
                                            &bath_view::touch_manage};
    if (toysFlag == 1) {
        Sprite* toy = panelToys[heldToyIndex];
        toy->setLocalZOrder(0);
        toy->runAction(easedMove(0.5f, toolHome));
        kit::sentBack(back, toysFlag, 0, {649.2f, 766.2f}, {158.4f, 149.6f});
    }
    if (combTrimmerFlag == 3) {
        kit::goHome(trimmer, trimmerPanel->getPosition(), trimmerPanel);
        // Every pick starts a new loop and overwrites the id, so an old loop not stopped here
        // could no longer be reached.
        AudioEngine::stop(trimmerSoundId);
        hairParticle->setVisible(false);
        combHand->setVisible(true);
        kit::sentBack(back, combTrimmerFlag, 2, {602.4f, 428.2f}, {94.8f, 329.0f});
    }
    if (combTrimmerFlag == 1) {
        kit::goHome(comb, combPanel->getPosition(), combPanel);
        AudioEngine::stop(combSoundId);
        combHand->setVisible(true);
        kit::sentBack(back, combTrimmerFlag, 0, {544.8f, 432.7f}, {351.6f, 631.9f});
    }
    if (shampooFlag == 5) {
        // The brush stays visible at its start place instead of changing back. At flag 4 the next
        // pick still tests the hidden shampooDropBrush, which lies about 16 points away.
        brush->runAction(easedMove(0.5f, {376.8f, 674.3f}));
        AudioEngine::stop(brushSoundId);
        brushParticle->setVisible(false);
        kit::sentBack(back, shampooFlag, 4, {266.4f, 661.6f}, {180.0f, 585.0f}, kit::barEmpty(progressBar));
    }
    if (shampooFlag == 3) {
        // Undoes the tilt of -20 given at the pick.
        shampooBottleInHand->setRotation(0);
        kit::goHome(shampooBottleInHand, {668, 486}, shampooBottle);
        combHand->setVisible(true);
        kit::sentBack(back, shampooFlag, 2, {592.8f, 465.1f}, {260.4f, 666.1f});
    }
    if (shampooFlag == 1) {
        shampooDropBrush->runAction(easedMove(0.5f, {664, 413}));
        kit::sentBack(back, shampooFlag, 0, {603.6f, 444.4f}, {253.2f, 631.9f});
    }
    if (pipeFlag == 1) {
        showerPipe->runAction(easedMove(0.5f, kPipePlace));
        kit::sentBack(back, pipeFlag, 0, {630.0f, 329.0f}, {322.8f, 602.1f});
    }
    if (showerFlag == 1) {
        showerPipe->runAction(easedMove(0.5f, kPipePlace));
        AudioEngine::stop(showerSoundId);
        showerParticle->setVisible(false);
        kit::sentBack(back, showerFlag, 0, {625.2f, 330.8f}, {313.2f, 581.4f}, kit::barEmpty(progressBar));
    }
    if (towelFlag == 1) {
        kit::goHome(towel, {662.4f, 450.7f}, towelPanel);
        AudioEngine::stop(towelSoundId);
        combHand->setVisible(true);
        kit::sentBack(back, towelFlag, 0, {582.0f, 446.2f}, {246.0f, 549.0f});
    }
    // The pipe flies home as in the shower, but the flag goes back to 2, so the soaping does not
    // have to be done again.
    if (soapFlag == 3) {
        showerPipe->runAction(easedMove(0.5f, kPipePlace));
        AudioEngine::stop(showerSoundId);
        showerParticle->setVisible(false);
        kit::sentBack(back, soapFlag, 2, {652.8f, 330.8f}, {232.8f, 540.8f});
    }
    if (soapFlag == 1) {
        soap->runAction(easedMove(0.5f, {669, 411}));
        AudioEngine::stop(soapSoundId);
        soapParticle->setVisible(false);
        kit::sentBack(back, soapFlag, 0, {570.0f, 433.6f}, {266.4f, 558.9f});
    }
    if (dryerFlag == 1) {
        kit::goHome(dryer, {619.2f, 421.9f}, dryerPanel);
        AudioEngine::stop(dryerSoundId);
        dryerParticle->setVisible(false);
        kit::sentBack(back, dryerFlag, 0, {618.0f, 444.4f}, {213.6f, 572.4f});
    }
}
