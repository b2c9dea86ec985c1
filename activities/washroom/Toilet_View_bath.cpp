// The washroom's bath states: the bubble bottle, soaping the tub, the two showers, the shampoo
// and the sponge.
#include "activities/washroom/Toilet_View.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/tool_progress_bar.h"
#include "activities/common/opacity_state.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;

namespace {

// Runs the bath as a chain of touchState values. A press in touchBeganBath picks up a tool or
// turns the shower, the moved handlers do the rubbing and spraying, and endedBath takes an
// unfinished drag back one state. Soap uses 24 and 25, the first shower 26 to 28, shampoo 30 and
// 31, the sponge 32 and 33, and the last shower 34 to 36. When a stage is done, its handler sets
// toolStep and then schedules ToolCome or ToolBack, which continue from that value. The bottle has
// its own counter, bottleState, and loopSoundId keeps the sound to be stopped later.
unsigned playLooping(const char* file) {
    return static_cast<unsigned>(EffectPlayer::getInstance()->playEffect(file, true));
}

void showAfter(Node* node, float seconds) { node->runAction(Sequence::create(DelayTime::create(seconds), Show::create())); }

}  // namespace

// Each branch needs both its state and a hit on its node, and returns true when it has used the
// press. A press that fits none changes nothing and returns false.
bool Toilet_View::touchBeganBath() {
    if (touchState == 22 && boxContains(bathtub, touchPoint)) {
        // No branch here tests 230, so further presses on the bathtub do nothing while the
        // close-up opens.
        tapPreamble(230);
        burstAndPraise(bathtub->getPosition());
        // The layer is brought back from its parking place first; scaling it there would open it
        // out of sight.
        bathLayer->setPosition(0, 0);
        bathLayer->runAction(ScaleTo::create(0.5f, 1));
        playEffect("pop_up_open.mp3");
        toolStep = 21;
        scheduleOnce(&Toilet_View::ToolCome, 1);
        return true;
    }
    if (touchState == 24 && boxContains(soapThumb, touchPoint)) {
        touchState = 25;
        touchLock = 1;
        playEffect("general_click.mp3");
        soapThumb->setVisible(false);
        soapInHand->setVisible(true);
        // Remembers where the thumb stands, since the in-hand soap flies back to this point
        // whether the rubbing is finished or broken off.
        toolHome = soapThumb->getPosition();
        scheduleOnce(&Toilet_View::ProgressPanel_Come, 0);
        return true;
    }
    if (touchState == 26 && boxContains(showerHandle, touchPoint)) {
        showerOn(27, 28, true);
        return true;
    }
    // Both showers are turned off here. From 28 the chain goes on to 29 and toolStep 11 brings the
    // next tool; from 36 it goes to 37, the final puppy is shown and toolStep 14 closes up.
    if ((touchState == 28 || touchState == 36) && boxContains(showerHandle, touchPoint)) {
        const bool last = touchState == 36;
        tapPreamble(last ? 37 : 29);
        showerHandle->runAction(RotateBy::create(0.5f, 360));
        // Relies on showerOn having stored this loop's id, with no other sound written to
        // loopSoundId since.
        EffectPlayer::getInstance()->stopEffect(static_cast<int>(loopSoundId));
        waterSideParticle->setVisible(false);
        burstAndPraise(showerHandle->getPosition());
        if (last) {
            toolStep = 14;
            finalPuppy->setVisible(true);
            scheduleOnce(&Toilet_View::ToolBack, 1);
        } else {
            toolStep = 11;
            scheduleOnce(&Toilet_View::ToolCome, 1);
        }
        return true;
    }
    // The progress panel is not called here, because the shampoo finishes by a single contact and
    // a timed spray, not by rubbing.
    if (touchState == 30 && boxContains(shampooThumb, touchPoint)) {
        touchState = 31;
        touchLock = 1;
        playEffect("general_click.mp3");
        shampooThumb->setVisible(false);
        shampooInHand->setPosition(shampooThumb->getPosition());
        shampooInHand->setVisible(true);
        toolHome = shampooThumb->getPosition();
        return true;
    }
    if (touchState == 32 && boxContains(spongeThumb, touchPoint)) {
        touchState = 33;
        touchLock = 1;
        playEffect("general_click.mp3");
        spongeThumb->setVisible(false);
        spongeInHand->setPosition(spongeThumb->getPosition());
        spongeInHand->setVisible(true);
        toolHome = spongeThumb->getPosition();
        scheduleOnce(&Toilet_View::ProgressPanel_Come, 0);
        return true;
    }
    if (touchState == 34 && boxContains(showerHandle, touchPoint)) {
        showerOn(35, 36, false);
        return true;
    }
    return false;
}

// While the water runs the state is `running`, 27 or 35, which no press branch accepts, so the
// shower cannot be turned off early. After 5.1 s the state becomes `next`, just behind the 5 s
// foam fade and the 5 s wait of the tap hint.
void Toilet_View::showerOn(int running, int next, bool fadeFoam) {
    tapPreamble(running);
    showerHandle->runAction(RotateBy::create(0.5f, 360));
    loopSoundId = playLooping("2_shower.mp3");
    waterSideParticle->setVisible(true);
    burstAndPraise(showerHandle->getPosition());
    // Only the first shower has foam to rinse; by the second one the tub bubbles have already
    // faded.
    if (fadeFoam)
        for (int k = 1; k <= kTubBubbles; ++k) tubBubbles[k]->runAction(FadeTo::create(5, 0));
    TapEffectVarn(showerHandle->getPosition() + Vec2{60, -50}, 5, 1, -1, 140);
    setStateAfter(5.1f, next);
    scheduleOnce(&Toilet_View::TouchManage, 5.1f);
}

bool Toilet_View::movedBath() {
    switch (touchState) {
    case 25: tubSoapMoved(); return true;
    case 31: shampooMoved(); return true;
    case 33: spongeMoved(); return true;
    default: return false;
    }
}

// Follows the finger until the bottle meets pourTarget, then plays the pour by itself. The move
// takes 2 s, the pause 0.3 s and the flight home 0.5 s, so the bottle hides at 2.8 s, exactly when
// its thumb reappears, and ToolBack follows at 3 s. Change these times together.
void Toilet_View::bottleMoved() {
    bottleInHand->setPosition(touchPoint + Vec2{0, 50});
    hideHints();
    if (!boxesOverlap(bottleInHand, pourTarget)) return;
    // Not a loop, but its id is kept so that the thumb's sequence can cut the sound off at 2.8 s.
    loopSoundId = static_cast<unsigned>(EffectPlayer::getInstance()->playEffect("pour_soap.mp3"));
    bottleState = 3;
    pourParticle->resetSystem();
    bottleInHand->setPosition(314, 565);
    bottleInHand->runAction(Sequence::create(MoveTo::create(2, {702, 485}), kit::call([this] {
                                                 foamParticle->resetSystem();
                                                 foamParticle->setVisible(true);
                                                 praise();
                                                 pourParticle->stopSystem();
                                             }),
                                             DelayTime::create(0.3f), MoveTo::create(0.5f, toolHome), Hide::create()));
    bottleThumb->runAction(Sequence::create(DelayTime::create(2.8f), Show::create(), kit::call([this] {
                                                EffectPlayer::getInstance()->stopEffect(static_cast<int>(loopSoundId));
                                                GenralParticleSmall({442, 641});
                                            })));
    toolStep = 21;
    scheduleOnce(&Toilet_View::ToolBack, 3);
}

// Every move event adds one opacity step to each unfinished bubble under the soap. A bubble needs
// 235 steps, so all 35 take 8225, and 8225 x 0.01215 is about 99.9 on the bar. A change to the
// bubble count or the step needs a new factor.
void Toilet_View::tubSoapMoved() {
    soapInHand->setPosition(touchPoint + Vec2{0, 100});
    hideHints();
    const Rect soapBox = soapInHand->getBoundingBox();
    for (int k = 1; k <= kTubBubbles; ++k) {
        Sprite* bubble = tubBubbles[k];
        if (!soapBox.intersectsRect(rectInLayer(bubble)) || bubble->getOpacity() > 235) continue;
        guardedSound("snd_Soap_Rub.mp3", 1.28f);
        soapInHandBubbles->setVisible(true);
        kit::shiftOpacity(bubble, 1);
        kit::addToBar(progressBar, 0.01215f);
        // Jumping to 255 takes the bubble past the 235 test above, so it stops adding to the bar.
        if (bubble->getOpacity() >= 235) bubble->setOpacity(255);
    }
    // Ending at 95 spares the child the last few bubbles: about 7820 steps, or some 33 full
    // bubbles, are enough. The rest are filled in below so that the foam looks complete.
    if (progressBar->getPercentage() < 95) return;
    progressBar->setPercentage(100);
    // Leaving 25 ends the drag: later moves no longer come here, and lifting the finger does not
    // make endedBath send the soap home a second time.
    touchState = 26;
    for (int k = 1; k <= kTubBubbles; ++k) tubBubbles[k]->setOpacity(255);
    stopToolSound();
    soapInHandBubbles->setVisible(false);
    flyHome(soapInHand, toolHome, true);
    // Matches the 0.5 s flight, so the thumb appears as the in-hand soap arrives.
    showAfter(soapThumb, 0.5f);
    HalfScreenParticle({442, 682});
    praise();
    toolStep = 10;
    scheduleOnce(&Toilet_View::ToolBack, 1);
}

// The first overlap with the hair is enough; from then on the spray is timed. Sound, mist and hair
// fade all end at 5 s, the bottle is home at 5.5 s when its thumb returns, and ToolBack runs at 6
// s.
void Toilet_View::shampooMoved() {
    shampooInHand->setPosition(touchPoint + Vec2{0, 50});
    hideHints();
    if (!boxesOverlap(shampooInHand, hairShampoo)) return;
    // Out of state 31 at once, so lifting the finger during the spray cannot call the bottle back.
    touchState = 32;
    shampooInHand->setPosition(573, 803);
    shampooInHand->runAction(RepeatForever::create(Animate::create(Animation::create(
        {"shampoo_use_1_ToiletView_Varn.png", "shampoo_use_2_ToiletView_Varn.png"}, 0.5f))));
    sprayParticle->setVisible(true);
    loopSoundId = playLooping("spray_sd.mp3");
    hairShampoo->runAction(FadeTo::create(5, 255));
    kit::later(this, 5, [this] {
        EffectPlayer::getInstance()->stopEffect(static_cast<int>(loopSoundId));
        sprayParticle->setVisible(false);
        GenralParticleSmall(hairShampoo->getPosition());
        praise();
    });
    shampooInHand->runAction(Sequence::create(DelayTime::create(5), Spawn::create(kit::easedMove(0.5f, toolHome),
                                              kit::call([] { playEffect("general_tools_back.mp3"); })),
                                              Hide::create()));
    showAfter(shampooThumb, 5.5f);
    toolStep = 12;
    scheduleOnce(&Toilet_View::ToolBack, 6);
}

void Toilet_View::spongeMoved() {
    spongeInHand->setPosition(touchPoint + Vec2{0, 100});
    hideHints();
    // The target is centred on the hair but has the sponge's content size, so the sponge must come
    // near the middle of the hair and not just touch its edge.
    const Rect target = rectInLayer(hairShampoo, spongeInHand->getContentSize());
    if (spongeInHand->getBoundingBox().intersectsRect(target) && hairShampoo->getOpacity() >= 15) {
        guardedSound("snd_Soap_Rub.mp3", 1.28f);
        spongeBubbles->setVisible(true);
        kit::shiftOpacity(hairShampoo, -1);
        // Each step takes 1 from the hair's opacity and adds 0.41 to the bar. From 255, 232 steps
        // give 95.1 and leave the opacity at 23, so the bar usually finishes before the cut-off at
        // 15.
        kit::addToBar(progressBar, 0.41f);
        if (hairShampoo->getOpacity() <= 15) hairShampoo->setOpacity(0);
    }
    if (progressBar->getPercentage() < 95) return;
    progressBar->setPercentage(100);
    touchState = 34;
    hairShampoo->setOpacity(0);
    stopToolSound();
    spongeBubbles->setVisible(false);
    flyHome(spongeInHand, toolHome, true);
    showAfter(spongeThumb, 0.5f);
    toolStep = 13;
    scheduleOnce(&Toilet_View::ToolBack, 1);
}

// Handles a finger lifted too early: the state drops by one, so the tool can be picked up again,
// and the hint shows the way once more. Bubble and hair opacity are left as they are, so the next
// try goes on from there.
bool Toilet_View::endedBath() {
    Hand_Indication* hint = Hand_Indication_Toilet_View;
    switch (touchState) {
    case 25:
        touchState = 24;
        stopToolSound();
        soapInHandBubbles->setVisible(false);
        flyHome(soapInHand, toolHome, false);
        showAfter(soapThumb, 0.5f);
        if (doneCount == 0 && hint) hint->OneWayMove({204, 49}, {433, 716}, 140, 1, 1, -1);
        return true;
    case 31:
        touchState = 30;
        flyHome(shampooInHand, toolHome, true);
        showAfter(shampooThumb, 0.5f);
        if (hint) hint->OneWayMove({154, 29}, {446, 745}, 140, 1, 1, -1);
        return true;
    case 33:
        touchState = 32;
        stopToolSound();
        spongeBubbles->setVisible(false);
        flyHome(spongeInHand, toolHome, true);
        showAfter(spongeThumb, 0.5f);
        if (hint) hint->OneWayMove({184, 29}, {446, 745}, 140, 1, 1, -1);
        return true;
    default:
        return false;
    }
}
