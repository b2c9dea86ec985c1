// The garden's touch-began and touch-ended: picks and zoom taps by the step table, and the
// early release that sends a tool or item home (ToolReturn).
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/Hand_Indication.h"
#include "services/Velmora.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "shell/GamePlayScreenScroll.h"

using namespace engine;
using kit::boxContains;
using kit::call;
using kit::play;
using kit::soundCue;

namespace {

// The elastic ease carries the node past its target and swings it back to rest within the given
// time; 0.3 is the period of that swing. The target is absolute, so the starting place does not
// matter.
FiniteTimeAction* glide(float seconds, Vec2 to) { return EaseElasticOut::create(MoveTo::create(seconds, to), 0.3f); }

}  // namespace

// The bag is drawn as two sprites, front and back, and both must make the same movement or the
// halves come apart. An action belongs to the one node that runs it, so the loop builds a separate
// sequence for each half.
void PuppyMessyGardenView::bagWobble() {
    for (Sprite* half : {garbageBag, garbageBagBack}) {
        // Four legs of 0.2 s give a wobble of 0.8 s. All targets are absolute and the last leg
        // ends at scale 1 and rotation 0, so a wobble that begins while the bag is still distorted
        // still brings it to rest.
        half->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.2f, 1, 1.1f), RotateTo::create(0.2f, -2)),
                                         Spawn::create(ScaleTo::create(0.2f, 1, 1.2f), RotateTo::create(0.2f, 0)),
                                         Spawn::create(ScaleTo::create(0.2f, 1, 1.1f), RotateTo::create(0.2f, 2)),
                                         Spawn::create(ScaleTo::create(0.2f, 1, 1), RotateTo::create(0.2f, 0))));
    }
}

// Starts a drag of a single tool. Call it before the sprite is moved, because the position read
// here becomes toolHome, the place toolReturn flies back to. The held step is the waiting step
// plus one, for example 8 to 9 for the broom, and onTouchEnded relies on that pairing.
void PuppyMessyGardenView::toolPick(Node* target, int heldStep) {
    step = heldStep;
    touchLock = 1;
    Hand_PuppyMessyGarden_View->HideHand();
    toolHome = target->getPosition();
    play("pick_up_tool.mp3");
}

// The counterpart of toolPick for items that come in numbered sets. It also stores heldIndex, from
// which onTouchEnded finds the sprite to send home, and marks the item Picked so that the opacity
// test in the pick loops passes over it.
void PuppyMessyGardenView::itemPick(Sprite* item, int index, int heldStep) {
    Hand_PuppyMessyGarden_View->HideHand();
    play("button_touch.mp3");
    item->setOpacity(OpacityState::Picked);
    step = heldStep;
    heldIndex = index;
    toolHome = item->getPosition();
    touchLock = 1;
}

// For taps that open a close-up instead of starting a drag. The lock is set as for a pick, but the
// steps given here (4, 18, 38 and 46) have no block in onTouchEnded, so lifting the finger sends
// nothing home.
void PuppyMessyGardenView::tapTo(int nextStep) {
    play("button_touch.mp3");
    step = nextStep;
    touchLock = 1;
    Hand_PuppyMessyGarden_View->HideArrow1();
}

void PuppyMessyGardenView::zoomOpen(Node* layer) {
    layer->runAction(Spawn::create(ScaleTo::create(0.5f, 1.0f), soundCue("pop_up_open.mp3")));
}

// A single id is kept. Starting another loop before stopToolSound overwrites it, and the earlier
// loop can then no longer be stopped through this member.
void PuppyMessyGardenView::pausedLoop(const char* file) { toolSoundId = kit::startPausedLoop(file); }

// A true result means the touch is used up and the step table must not see it. Only the play
// button returns true; the other two act and let the touch carry on.
bool PuppyMessyGardenView::offscreenCopiesTouched() {
    // The running-action test ignores the button while it is still being animated, so a tap cannot
    // push the scene in the middle of its movement.
    if (boxContains(offPlayButton, touchPoint) && offPlayButton->getNumberOfRunningActions() == 0) {
        play("button_touch.mp3");
        AudioEngine::pauseAll();
        Director::getInstance()->pushScene(GamePlayScreenScroll::createScene());
        return true;
    }
    if (boxContains(offLevelButton, touchPoint)) {
        play("Tap_sound.mp3");
        Director::getInstance()->pushScene(Exit_PopUp_Ad_View::scene());
    }
    if (boxContains(offMoreButton, touchPoint)) {
        // Pausing comes before the tap sound here, so the sound starts after the pause and is
        // still heard.
        AudioEngine::pauseAll();
        play("Tap_sound.mp3");
        Velmora::showMoreApps();
    }
    return false;
}

// Returns true on each path, which claims the touch so that its end is delivered to onTouchEnded.
// Each pick tests a waiting step and moves to the held step one above it; a new pick therefore
// needs a matching block in onTouchEnded.
bool PuppyMessyGardenView::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // The buttons are tested before the lock, so they answer even while a tool is in hand or an
    // animation holds the table.
    if (offscreenCopiesTouched()) return true;
    if (touchLock != 0) return true;

    if (step == 1) {
        for (int k = 1; k <= 7; ++k) {
            // Opacity doubles as the item's state: anything other than Free is passed over. With
            // the break below, overlapping pieces give the touch to the lowest number, so one
            // touch lifts one piece.
            if (!boxContains(garbage[k], touchPoint) || garbage[k]->getOpacity() != OpacityState::Free) continue;
            itemPick(garbage[k], k, 2);
            // The marker's repeating action must be stopped before hiding it, or its next Show
            // would bring it back while the piece is being dragged.
            garbageParticle[k]->stopAllActions();
            garbageParticle[k]->setVisible(false);
            bagWobble();
            garbage[k]->setTexture(numbered("garbagestartuse%d.png", k));
            garbage[k]->setLocalZOrder(5);
            break;
        }
    }
    if (step == 3 && boxContains(poo[1], touchPoint)) {
        tapTo(4);
        zoomOpen(zoomLayer1);
        // The close-up needs 0.5 s to open, and the bag sets off at 1 s, together with
        // ToolCome(3). Both halves get the same target and ease so they stay aligned, and one of
        // them carries the sound so that it plays once.
        garbageBagBack->runAction(
            Sequence::create(kit::pause(1), Spawn::create(soundCue("panel_come.mp3"), glide(0.5f, {176, 157}))));
        garbageBag->runAction(Sequence::create(kit::pause(1), glide(0.5f, {176, 157})));
        kit::later(this, 1, [this] { ToolCome(3); });
    }
    if (step == 5) {
        for (int k = 1; k <= 4; ++k) {
            if (!boxContains(zoomPoo[k], touchPoint) || zoomPoo[k]->getOpacity() != OpacityState::Free) continue;
            itemPick(zoomPoo[k], k, 6);
            // The picked poo is hidden where it lies, and carriedPoo stands in for it from the
            // same spot with the same picture, so the change is not seen. itemPick must run first,
            // since it fills the toolHome used below.
            zoomPoo[k]->setVisible(false);
            // The previous poo's drop may still be shrinking this copy; it must not shrink in hand.
            carriedPoo->stopAllActions();
            carriedPoo->setPosition(toolHome);
            carriedPoo->setVisible(true);
            carriedPoo->setScale(1);
            carriedPoo->setTexture(zoomPoo[k]->getPictureName());
            carriedPoo->setLocalZOrder(5);
            bagWobble();
            break;
        }
    }
    if (step == 8 && boxContains(broom, touchPoint)) {
        toolPick(broom, 9);
        pausedLoop("Pembo_broom1.mp3");
    }
    if (step == 11 && boxContains(dustpan, touchPoint)) toolPick(dustpan, 12);
    if (step == 14 && boxContains(garbageBagFolded, touchPoint)) {
        toolPick(garbageBagFolded, 15);
        // While the bag is held the lid is level and raised; its resting pose is rotation -27 at
        // {597, 284}. The release at step 15 must restore exactly that pose.
        dustbinLid->setRotation(0);
        dustbinLid->setPosition(627, 384);
    }
    if (step == 17 && boxContains(brokenPotFull, touchPoint)) {
        tapTo(18);
        // The broken pot gives way to the new one at 2 s, well after the close-up has finished
        // opening at 0.5 s. Both delays must stay equal, or both pots or neither would show for a
        // moment.
        brokenPotFull->runAction(Sequence::create(kit::pause(2), Hide::create()));
        newPotPlaced->runAction(Sequence::create(kit::pause(2), Show::create()));
        zoomOpen(zoomLayer2);
        // The bin, its lid and dustbinUp travel together with the same delay and duration. The
        // lid's target is 66 higher than the bin's and is the place the release at step 20 returns
        // it to.
        dustbin->runAction(
            Sequence::create(kit::pause(1), Spawn::create(soundCue("panel_come.mp3"), MoveTo::create(0.5f, {618, 168}))));
        dustbinLid->runAction(Sequence::create(kit::pause(1), MoveTo::create(0.5f, {622, 234})));
        dustbinUp->runAction(Sequence::create(kit::pause(1), MoveTo::create(0.5f, {618, 168})));
        kit::later(this, 1, [this] { ToolCome(8); });
    }
    if (step == 19) {
        for (int k = 1; k <= 3; ++k) {
            if (!boxContains(potPieces[k], touchPoint) || potPieces[k]->getOpacity() != OpacityState::Free) continue;
            itemPick(potPieces[k], k, 20);
            // The global order draws the piece above nodes left at global order 0, wherever they
            // stand in the tree; a local order would count among its siblings alone.
            potPieces[k]->setGlobalZOrder(1.0f);
            dustbinLid->setRotation(0);
            dustbinLid->setPosition(622, 334);
            break;
        }
    }
    if (step == 21 && boxContains(broom, touchPoint)) {
        toolPick(broom, 22);
        pausedLoop("Pembo_broom1.mp3");
    }
    if (step == 24 && boxContains(dustpan, touchPoint)) {
        toolPick(dustpan, 25);
        dustbinLid->setRotation(0);
        dustbinLid->setPosition(627, 509);
    }
    if (step == 27 && boxContains(shovel, touchPoint)) toolPick(shovel, 28);
    if (step == 30 && boxContains(seedsThumb, touchPoint)) toolPick(seedsThumb, 31);
    if (step == 32 && boxContains(waterCanThumb, touchPoint)) toolPick(waterCanThumb, 33);
    if (step == 34 && boxContains(sunThumb, touchPoint)) {
        toolPick(sunThumb, 35);
        pausedLoop("Sleeping_Music.mp3");
    }
    if (step == 37 && boxContains(house, touchPoint)) {
        tapTo(38);
        zoomOpen(houseLayer);
        webBroomThumb->runAction(
            Sequence::create(kit::pause(1), Spawn::create(soundCue("panel_come.mp3"), glide(0.5f, {595, 118}))));
        scheduleOnce(&PuppyMessyGardenView::progressbar_Come, 1);
        kit::later(this, 1, [this] { ToolCome(16); });
    }
    if (step == 38 && boxContains(webBroomThumb, touchPoint)) {
        toolPick(webBroomThumb, 39);
        // The shelf picture and the working tool are separate sprites. The tool takes over at the
        // thumb's position, and toolReturn later flies the tool there, hides it and shows the
        // thumb again. The brush and shower below follow the same pattern.
        webBroomThumb->setVisible(false);
        webBroom->setPosition(toolHome);
        webBroom->setVisible(true);
        pausedLoop("Pembo_broom1.mp3");
    }
    if (step == 40 && boxContains(brushThumb, touchPoint)) {
        toolPick(brushThumb, 41);
        brushThumb->setVisible(false);
        brush->setPosition(toolHome);
        brush->setVisible(true);
        pausedLoop("rubbing_soap.mp3");
    }
    if (step == 42 && boxContains(showerThumb, touchPoint)) {
        toolPick(showerThumb, 43);
        showerThumb->setVisible(false);
        shower->setPosition(toolHome);
        shower->setVisible(true);
        waterParticle->setVisible(true);
        pausedLoop("spa_shower.mp3");
    }
    if (step == 45 && boxContains(houseClean, touchPoint)) {
        tapTo(46);
        zoomOpen(roofLayer);
        kit::later(this, 1, [this] { ToolCome(20); });
    }
    if (step == 46 && boxContains(brokenRoof, touchPoint)) {
        toolPick(brokenRoof, 47);
        dustbinLid->setRotation(0);
        dustbinLid->setPosition(627, 309);
    }
    if (step == 48 && boxContains(roofThumb, touchPoint)) toolPick(roofThumb, 49);
    if (step == 50 && boxContains(drillThumb, touchPoint)) {
        toolPick(drillThumb, 51);
        drill->setVisible(true);
        drillThumb->setVisible(false);
    }
    if (step == 52 && boxContains(hammerThumb, touchPoint)) {
        toolPick(hammerThumb, 53);
        hammer->setVisible(true);
        hammerThumb->setVisible(false);
    }

    // Runs whatever the step is, after the table has had its turn. Touches that arrive under the
    // lock returned earlier and do not get here.
    decorationTouched();
    return true;
}

// Flies the sprite to the toolHome saved at the pick. The end action, if given, runs after the
// landing; with null the flight runs alone. A thumb, if given, reappears at 0.5 s, just as the
// flight ends. touchmanage follows at 0.6 s, so a longer flight needs all these times changed
// together.
void PuppyMessyGardenView::toolReturn(Sprite* sprite, FiniteTimeAction* end, Sprite* thumb) {
    FiniteTimeAction* home =
        Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, toolHome)), soundCue("tool_back_to_place.mp3"));
    sprite->runAction(end ? Sequence::create(home, end) : home);
    if (thumb) thumb->runAction(Sequence::create(kit::pause(0.5f), Show::create()));
    scheduleOnce(&PuppyMessyGardenView::touchmanage, 0.6f);
}

void PuppyMessyGardenView::returnHint(Vec2 from, Vec2 to, float delay) {
    Hand_PuppyMessyGarden_View->OneWayMove(from, to, 100, delay, 1, -1);
}

void PuppyMessyGardenView::stopToolSound() { AudioEngine::stop(toolSoundId); }

// Undoes an unfinished drag by setting the held step back by one, for example 53 to 52, so the
// same tool can be picked again. None of the lowered values is itself tested here, so at most one
// block runs per release, and a second release during the flight home changes nothing.
void PuppyMessyGardenView::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (touchLock != 1) return;

    const Vec2 shelf{635, 102};
    if (step == 53) {
        step = 52;
        toolReturn(hammer, Hide::create(), hammerThumb);
        returnHint({544, 147}, {316, 644});
    }
    if (step == 51) {
        step = 50;
        toolReturn(drill, Hide::create(), drillThumb);
        returnHint({544, 147}, {316, 644});
    }
    if (step == 49) {
        step = 48;
        toolReturn(roofThumb, Show::create());
        returnHint({544, 147}, {316, 644});
    }
    if (step == 47) {
        step = 46;
        // Puts the lid back in the tilted resting pose that the pick at step 46 took it out of.
        dustbinLid->setPosition(597, 180);
        dustbinLid->setRotation(-27);
        toolReturn(brokenRoof, Show::create());
        returnHint({347, 637}, {595, 210});
    }
    if (step == 43) {
        step = 42;
        waterParticle->setVisible(false);
        stopToolSound();
        toolReturn(shower, Hide::create(), showerThumb);
        returnHint(shelf, {437, 578});
    }
    if (step == 41) {
        step = 40;
        stopToolSound();
        toolReturn(brush, Hide::create(), brushThumb);
    }
    if (step == 39) {
        step = 38;
        webBroomDust->setVisible(false);
        stopToolSound();
        toolReturn(webBroom, Hide::create(), webBroomThumb);
        for (int k = 1; k <= 4; ++k) {
            // The hint points at the lowest-numbered cobweb that has not faded to 0. If all four
            // are gone, no hint is given.
            if (cobweb[k]->getOpacity() == 0) continue;
            returnHint(shelf, cobweb[k]->getPosition());
            break;
        }
    }
    if (step == 35) {
        step = 34;
        stopToolSound();
        toolReturn(sunThumb, Show::create());
        returnHint(shelf, {530, 863});
    }
    if (step == 33) {
        step = 32;
        stopToolSound();
        toolReturn(waterCanThumb, Show::create());
        returnHint(shelf, {247, 524});
    }
    if (step == 31) {
        step = 30;
        stopToolSound();
        toolReturn(seedsThumb, Show::create());
        returnHint(shelf, {247, 524});
    }
    if (step == 28) {
        step = 27;
        stopToolSound();
        toolReturn(shovel, Show::create());
        returnHint({515, 346}, {247, 524});
    }
    if (step == 25) {
        step = 24;
        dustbinLid->setRotation(-27);
        dustbinLid->setPosition(597, 284);
        toolReturn(dustpan, Show::create());
        returnHint({107, 719}, {590, 294}, 1.0f);
    }
    if (step == 22) {
        step = 21;
        stopToolSound();
        toolReturn(broom, Show::create());
        returnHint({639, 143}, {418, 540});
    }
    if (step == 20) {
        step = 19;
        Sprite* piece = potPieces[heldIndex];
        dustbinLid->setPosition(622, 234);
        dustbinLid->setRotation(-27);
        // Free again at once, so the pick loop will accept the piece; the pulse runs alongside the
        // flight because it is started as an action of its own.
        piece->setOpacity(OpacityState::Free);
        toolReturn(piece, nullptr);
        piece->runAction(pulse());
    }
    if (step == 15) {
        step = 14;
        dustbinLid->setPosition(597, 284);
        dustbinLid->setRotation(-27);
        toolReturn(garbageBagFolded, Show::create());
        returnHint({181, 211}, {605, 388});
    }
    if (step == 12) {
        step = 11;
        toolReturn(dustpan, Show::create());
        returnHint({99, 583}, {189, 269});
    }
    if (step == 9) {
        step = 8;
        stopToolSound();
        toolReturn(broom, Show::create());
        returnHint({639, 143}, {418, 540});
    }
    if (step == 6) {
        step = 5;
        Sprite* poo = zoomPoo[heldIndex];
        carriedPoo->setLocalZOrder(1);
        poo->setOpacity(OpacityState::Free);
        // The carried copy flies home and hides while the real poo, passed as the thumb, reappears
        // at the same moment. Its texture is changed below while it is still hidden.
        toolReturn(carriedPoo, Hide::create(), poo);
        poo->setTexture(numbered("Poo_%dxwt.png", heldIndex));
        poo->runAction(pulse());
    }
    if (step == 2) {
        step = 1;
        Sprite* piece = garbage[heldIndex];
        ParticleSystemQuad* marker = garbageParticle[heldIndex];
        piece->setLocalZOrder(1);
        marker->setLocalZOrder(1);
        piece->setOpacity(OpacityState::Free);
        // The marker starts blinking again only when the piece has landed. The pointer is captured
        // by value because the callback runs long after this method has returned.
        toolReturn(piece, call([marker] {
                       marker->runAction(
                           RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(1), Hide::create())));
                   }));
        piece->setTexture(numbered("garbagestartthumb%d.png", heldIndex));
        piece->runAction(pulse());
    }
}
