// The washroom's three touch handlers: the common frame, and the room, toilet and basin states
// (the stand and its items, the wall tap, the mop, the flush, the soap, the water, the tissue).
#include "activities/washroom/Toilet_View.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/tool_progress_bar.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/Hand_Indication.h"

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::easedMove;

namespace {

// Turns touches into steps. onTouchBegan offers the point to the room, then the bath, then the
// trays; the handler that takes it moves touchState, tissueState or bottleState on and sets
// touchLock to 1. Moves then go to the drag that this state names. A drag that reaches its goal
// changes the state itself, sets toolStep or arms the next touch, and so leaves the ended handlers
// nothing to match. A drag let go early is flown home, its state is put back, and the lock opens
// 0.6 s later.
constexpr Vec2 kMopHome{85, 314};
// In the basin layer's space, unlike kMopHome, because the soap is dragged by basinTouchPoint.
constexpr Vec2 kSoapHome{630, 521};

// The skeleton starts a new looping animation from its setup pose.
void restartPuppy(SkeletonAnimation* puppy, const char* animation) {
    puppy->setToSetupPose();
    // Clearing the tracks leaves the bones as the last animation posed them, which is why the
    // setup pose is restored as well.
    puppy->clearTracks();
    puppy->setAnimation(1, animation, true);
}

}  // namespace

bool Toilet_View::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    // The same finger is kept in two spaces: the soap lies in the basin layer and is tested and
    // moved with this point, most other pieces with touchPoint.
    basinTouchPoint = basinLayer->convertToNodeSpace(location);
    touchPoint = convertToNodeSpace(location);
    // A locked touch is still claimed, so that its moves and end arrive (they act on the lock).
    if (touchLock != 0) return true;
    // The order is a priority: the trays are asked only when neither the room nor the bath took
    // the touch.
    if (!touchBeganRoom() && !touchBeganBath()) touchBeganTrays();
    return true;
}

void Toilet_View::onTouchMoved(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    basinTouchPoint = basinLayer->convertToNodeSpace(location);
    touchPoint = convertToNodeSpace(location);
    // The lock is 1 after a plain tap too; what keeps a tap from dragging is that its new state
    // matches none of the moved handlers.
    if (touchLock != 1) return;
    if (!movedRoom() && !movedBath()) movedTrays();
}

void Toilet_View::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (touchLock != 1) return;
    // An ended handler returns true only for a drag let go early. The wait of 0.6 s outlasts the
    // 0.5 s flight home, so a tool cannot be grabbed in mid-air. Finished drags and taps return
    // false and have their own unlock under way.
    if (endedRoom() || endedBath() || endedTrays()) scheduleOnce(&Toilet_View::TouchManage, 0.6f);
}

// The states tested here are the odd numbers from 1 to 21. Taking a touch moves on to a number
// that no test here matches, so the same spot cannot fire twice.
bool Toilet_View::touchBeganRoom() {
    Hand_Indication* hint = Hand_Indication_Toilet_View;
    if (touchState == 1 && boxContains(smallStand, touchPoint)) {
        tapPreamble(2);
        // The lock opens at 1 second but state 3 arrives at 1.1; in between, state 2 matches
        // nothing, so an early tap has no effect.
        setStateAfter(1.1f, 3);
        smallStand->setRotation(0);
        smallStand->setPosition(409, 62);
        burstAndPraise(smallStand->getPosition());
        TapEffectVarn({391, 97}, 1, 1, -1, 140);
        scheduleOnce(&Toilet_View::TouchManage, 1);
        return true;
    }
    if (touchState == 3 && boxContains(smallStand, touchPoint)) {
        tapPreamble(4);
        setStateAfter(1.1f, 5);
        burstAndPraise(smallStand->getPosition());
        // The layer is brought to the origin before it grows, since ToolBack closes it by scale
        // alone.
        standLayer->setPosition(0, 0);
        standLayer->runAction(ScaleTo::create(0.5f, 1));
        playEffect("pop_up_open.mp3");
        if (hint)
            hint->OneWayMove(itemThumbs[1]->getPosition() + Vec2{30, -20}, itemShadows[1]->getPosition() + Vec2{40, -20},
                             140, 1, 1, -1);
        scheduleOnce(&Toilet_View::TouchManage, 1);
        return true;
    }
    if (touchState == 5) {
        for (int i = 1; i <= 6; ++i) {
            Sprite* thumb = itemThumbs[i];
            // The thumb's opacity doubles as a flag: Free means still to be placed. The 250 set
            // below marks it as taken; endedRoom restores Free after a miss, while a placed item
            // keeps 250 and cannot be picked again.
            if (!boxContains(thumb, touchPoint) || thumb->getOpacity() != OpacityState::Free) continue;
            touchState = 6;
            touchLock = 1;
            playEffect("general_click.mp3");
            selectedItem = i;
            thumb->setOpacity(250);
            thumb->setVisible(false);
            itemShadows[i]->setVisible(true);
            itemPictures[i]->setPosition(thumb->getPosition());
            itemPictures[i]->setVisible(true);
            // Remembered for endedRoom, which flies the picture back here after a miss.
            toolHome = thumb->getPosition();
            return true;
        }
    }
    // State 7 also stands for the 0.4 s after each earlier item: only once all six are placed
    // (step 2) is the wall tap armed, or the mop step would start with the stand still open.
    if (touchState == 7 && toolStep == 2 && boxContains(tapOnOff, touchPoint)) {
        tapPreamble(8);
        for (int k = 1; k <= 2; ++k) {
            // Stopped before being parked, or a running move would go on shifting the drip away
            // from the parking spot.
            tapDrips[k]->stopAllActions();
            tapDrips[k]->setPosition(ParkSpot);
        }
        tapOnOff->setPosition(205, 668);
        toolStep = 3;
        // ToolCome follows after 1 second and unlocks 1.1 s later, so the mop can be taken about
        // 2.1 s after this tap.
        scheduleOnce(&Toilet_View::ToolCome, 1);
        return true;
    }
    if (touchState == 9 && boxContains(mop, touchPoint)) {
        touchState = 10;
        touchLock = 1;
        playEffect("general_click.mp3");
        for (int k = 1; k <= 2; ++k) {
            // mopMoved drops a finished puddle to 0, so on a second grab only the puddles still
            // wet get a circle.
            if (puddles[k]->getOpacity() < 15 || !hint) continue;
            hint->hintCircles[k]->setColor(Color3B{0, 0, 0});
            hint->Round1Indi1(puddles[k]->getPosition(), 0, 1, -1, k, 0);
        }
        // Safe to ask for on a repeated grab: the panel comes in only if it is out.
        scheduleOnce(&Toilet_View::ProgressPanel_Come, 0);
        return true;
    }
    if (touchState == 11 && boxContains(toilet, touchPoint)) {
        tapPreamble(12);
        burstAndPraise(toilet->getPosition());
        toiletLayer->setPosition(0, 0);
        toiletLayer->runAction(ScaleTo::create(0.5f, 1));
        playEffect("pop_up_open.mp3");
        poopParticle->runAction(Sequence::create(DelayTime::create(0.6f), Show::create()));
        // The scene is timed from the tap: the layer is open at 0.5 s, splashes sound at 0.6 and
        // 4.6, ToolCome hides the particles at 8.5 and the puppy changes at 8.6. The flush can be
        // tapped from about 9.6, so changing one delay means checking the others.
        runAction(Sequence::create(DelayTime::create(0.6f), kit::call([] { playEffect("TV_water_throw.mp3"); }),
                                   DelayTime::create(4), kit::call([] { playEffect("TV_water_throw.mp3"); })));
        toiletPuppy->runAction(
            Sequence::create(DelayTime::create(8.6f), kit::call([this] { restartPuppy(toiletPuppy, "smilly"); })));
        toolStep = 5;
        scheduleOnce(&Toilet_View::ToolCome, 8.5f);
        return true;
    }
    if (touchState == 13 && boxContains(flushButton, touchPoint)) {
        tapPreamble(14);
        burstAndPraise(flushButton->getPosition());
        flushButton->runAction(Spawn::create(easedMove(0.5f, flushButton->getPosition() + Vec2{0, -100}),
                                             kit::call([] { playEffect("ToiletFlush.mp3"); })));
        toiletPuppy->runAction(
            Sequence::create(DelayTime::create(2), kit::call([this] { restartPuppy(toiletPuppy, "animation"); })));
        toolStep = 6;
        // The flush plays for 5 s before ToolBack closes the layer. ToolCome comes 1 second later
        // and unlocks after 1.1, so the basin answers about 7.1 s after the tap.
        scheduleOnce(&Toilet_View::ToolBack, 5);
        return true;
    }
    if (touchState == 15 && boxContains(basin, touchPoint)) {
        tapPreamble(16);
        burstAndPraise(basin->getPosition());
        basinLayer->setPosition(0, 0);
        basinLayer->runAction(ScaleTo::create(0.5f, 1));
        playEffect("pop_up_open.mp3");
        toolStep = 7;
        scheduleOnce(&Toilet_View::ToolCome, 0.5f);
        return true;
    }
    if (touchState == 17 && boxContains(soap, basinTouchPoint)) {
        touchState = 18;
        touchLock = 1;
        playEffect("general_click.mp3");
        scheduleOnce(&Toilet_View::ProgressPanel_Come, 0);
        return true;
    }
    if (touchState == 19 && boxContains(basinTapHandle, touchPoint)) {
        tapPreamble(20);
        tapWater->setVisible(true);
        // The id is kept so that the second tap on the handle, in state 21, can stop the water.
        loopSoundId = static_cast<unsigned>(EffectPlayer::getInstance()->playEffect("tap_water_sound.mp3"));
        hands[1]->setPosition(308, 154);
        hands[2]->setPosition(491, 146);
        // The whole wash fits into 3 s: the hands move for 1 second and then rock twice for 1
        // second, the bubbles fade over 3, and the drops wait 1 and appear over 2. State 21 and
        // the unlock follow at 3.1, when all of it has ended.
        hands[1]->runAction(Sequence::create(
            MoveBy::create(1, {10, 0}),
            Repeat::create(Sequence::create(MoveTo::create(0.5f, {308, 154}), MoveTo::create(0.5f, {308, 170})), 2)));
        hands[2]->runAction(Sequence::create(
            MoveBy::create(1, {-10, 0}),
            Repeat::create(Sequence::create(MoveTo::create(0.5f, {491, 160}), MoveTo::create(0.5f, {491, 146})), 2)));
        for (int h = 1; h <= 2; ++h)
            for (int j = 1; j <= kHandBubbles; ++j) handBubbles[h][j]->runAction(FadeTo::create(3, 0));
        for (int k = 1; k <= kWaterDrops; ++k)
            waterDrops[k]->runAction(Sequence::create(DelayTime::create(1), FadeTo::create(2, 255)));
        TapEffectVarn(basinTapHandle->getPosition() + Vec2{25, -50}, 3, 1, -1, 140);
        setStateAfter(3.1f, 21);
        scheduleOnce(&Toilet_View::TouchManage, 3.1f);
        return true;
    }
    if (touchState == 21 && boxContains(basinTapHandle, touchPoint)) {
        // No test in the room handlers matches 2200, so from here the touch can pass on to the
        // trays, where the tissue waits on its own state.
        tapPreamble(2200);
        tapWater->setVisible(false);
        EffectPlayer::getInstance()->stopEffect(static_cast<int>(loopSoundId));
        toolStep = 20;
        scheduleOnce(&Toilet_View::ToolCome, 0.5f);
        return true;
    }
    return false;
}

bool Toilet_View::touchBeganTrays() {
    if (tissueState == 1) {
        // While the tissue is waiting, a miss ends the search here and the bottle is not tested.
        if (!boxContains(tissueThumb, touchPoint)) return false;
        playEffect("general_click.mp3");
        tissueState = 2;
        touchLock = 1;
        toolHome = tissueThumb->getPosition();
        tissueInHand->setPosition(toolHome);
        tissueInHand->setVisible(true);
        scheduleOnce(&Toilet_View::ProgressPanel_Come, 0);
        return true;
    }
    if (bottleState == 1 && boxContains(bottleThumb, touchPoint)) {
        playEffect("general_click.mp3");
        bottleState = 2;
        touchLock = 1;
        toolHome = bottleThumb->getPosition();
        bottleInHand->setPosition(toolHome);
        bottleInHand->setVisible(true);
        // The bottle's thumb is hidden while its copy is in the hand, and endedTrays shows it
        // again; the tissue's thumb stays in view.
        bottleThumb->setVisible(false);
        return true;
    }
    return false;
}

// True means the drag belongs to the room, even if this move touched nothing, so the bath and the
// trays are not asked.
bool Toilet_View::movedRoom() {
    switch (touchState) {
    case 6: itemMoved(); return true;
    case 10: mopMoved(); return true;
    case 18: soapMoved(); return true;
    default: return false;
    }
}

bool Toilet_View::movedTrays() {
    if (tissueState == 2) {
        tissueMoved();
        return true;
    }
    if (bottleState == 2) {
        bottleMoved();
        return true;
    }
    return false;
}

void Toilet_View::itemMoved() {
    Sprite* picture = itemPictures[selectedItem];
    Sprite* shadow = itemShadows[selectedItem];
    picture->setPosition(touchPoint);
    hideHints();
    // Touching the shadow is enough: the item snaps into place during the move, without waiting
    // for the finger to lift.
    if (!boxesOverlap(picture, shadow)) return;
    // Leaving state 6 also makes endedRoom ignore the lift that follows, so the placed picture is
    // not flown home.
    touchState = 7;
    ++doneCount;
    picture->setPosition(shadow->getPosition());
    burstAndPraise(shadow->getPosition());
    // For items 1 to 5 the lock opens at 0.3 s and state 5 returns at 0.4. The sixth clears the
    // count, which the mop uses next, and goes on to ToolBack instead.
    if (doneCount <= 5) {
        setStateAfter(0.4f, 5);
        scheduleOnce(&Toilet_View::TouchManage, 0.3f);
        return;
    }
    doneCount = 0;
    touchState = 7;
    toolStep = 2;
    scheduleOnce(&Toilet_View::ToolBack, 1);
}

void Toilet_View::mopMoved() {
    mop->setPosition(touchPoint);
    hideHints();
    for (int k = 1; k <= 2; ++k) {
        Sprite* puddle = puddles[k];
        // A finished puddle is set to 0 below and is skipped here from then on, so it is counted
        // once.
        if (!boxesOverlap(mop, puddle) || puddle->getOpacity() < 15) continue;
        if (Hand_Indication_Toilet_View) Hand_Indication_Toilet_View->HideRound1(k);
        guardedSound("mop.mp3", 0.79f);
        kit::shiftOpacity(puddle, -1);
        // A puddle that starts at 255 and loses 1 per move needs 240 moves to reach 15, which adds
        // 49.2; two of them bring the bar to about 98.
        kit::addToBar(progressBar, 0.205f);
        if (puddle->getOpacity() <= 15) {
            puddle->setOpacity(0);
            ++doneCount;
            GenralParticleSmall(puddle->getPosition());
            praise();
        }
    }
    if (doneCount < 2) return;
    doneCount = 0;
    touchState = 11;
    stopToolSound();
    // The 0.5 s flight home is over before ToolBack, a second from now, slides the mop off the
    // screen.
    flyHome(mop, kMopHome, false);
    toolStep = 4;
    scheduleOnce(&Toilet_View::ToolBack, 1);
}

void Toilet_View::soapMoved() {
    // Held 100 above the finger, so that the hand does not cover it.
    soap->setPosition(basinTouchPoint + Vec2{0, 100});
    hideHints();
    // The soap and the bubbles are both measured in this layer's space, so their boxes can be
    // compared.
    const Rect soapRect = rectInLayer(soap);
    for (int j = 1; j <= kHandBubbles; ++j)
        for (int h = 1; h <= 2; ++h) {
            Sprite* bubble = handBubbles[h][j];
            if (!soapRect.intersectsRect(rectInLayer(bubble)) || bubble->getOpacity() > 235) continue;
            kit::shiftOpacity(bubble, 1);
            kit::addToBar(progressBar, 0.01672f);
            // The jump to 255 closes the bubble: at exactly 235 the test above would still let it
            // add to the bar once more.
            if (bubble->getOpacity() >= 235) bubble->setOpacity(255);
        }
    if (soapRect.intersectsRect(hands[1]->getBoundingBox()) || soapRect.intersectsRect(hands[2]->getBoundingBox())) {
        guardedSound("snd_Soap_Rub.mp3", 1.28f);
        soapBubbles->setVisible(true);
    }
    // The end is judged by the bar, not by a count of bubbles, so a few unfinished ones do not
    // hold the child up; the bar is then filled to 100.
    if (progressBar->getPercentage() < 97) return;
    progressBar->setPercentage(100);
    touchState = 19;
    stopToolSound();
    soapBubbles->setVisible(false);
    flyHome(soap, kSoapHome, false);
    scheduleOnce(&Toilet_View::ProgressPanel_Go, 0);
    TapEffectVarn(basinTapHandle->getPosition() + Vec2{25, -50}, 0.5f, 1, -1, 140);
    // toolStep is not changed and no ToolCome follows, so the unlock is scheduled here. The
    // handle, now in state 19, comes next.
    scheduleOnce(&Toilet_View::TouchManage, 0.6f);
}

void Toilet_View::tissueMoved() {
    tissueInHand->setPosition(touchPoint + Vec2{0, 50});
    hideHints();
    for (int k = 1; k <= kWaterDrops; ++k) {
        Sprite* drop = waterDrops[k];
        if (!boxesOverlap(tissueInHand, drop)) continue;
        guardedSound("Tissue_SFX.mp3", 0.79f);
        // A drop starting at 255 loses 3 per move and stands at 12 after 81 moves; the next
        // contact takes the other branch and counts it. The tag changes from -1 to 1 there, so
        // further contacts add nothing.
        if (drop->getOpacity() >= 15) {
            kit::shiftOpacity(drop, -3);
            kit::addToBar(progressBar, 0.078125f);
        } else if (drop->getTag() == -1) {
            ++doneCount;
            // Ends the endless drip loop started by DropAction.
            drop->stopAllActions();
            drop->setTag(1);
            drop->setOpacity(0);
        }
    }
    if (doneCount != kWaterDrops) return;
    stopToolSound();
    // State 3 matches neither the moved nor the ended test, so lifting the finger does not put the
    // tissue back to 1.
    tissueState = 3;
    touchState = 22;
    doneCount = 0;
    progressBar->setPercentage(100);
    flyHome(tissueInHand, toolHome, true);
    praise();
    GenralParticleSmall(hands[1]->getPosition());
    toolStep = 20;
    scheduleOnce(&Toilet_View::ToolBack, 1);
}

// Handles drags let go before their goal. The state goes back to the one that allows a new grab,
// and what was already wiped or soaped stays, since neither the opacities nor the bar are reset.
bool Toilet_View::endedRoom() {
    Hand_Indication* hint = Hand_Indication_Toilet_View;
    switch (touchState) {
    case 6: {
        touchState = 5;
        Sprite* thumb = itemThumbs[selectedItem];
        thumb->setOpacity(OpacityState::Free);
        itemShadows[selectedItem]->setVisible(false);
        flyHome(itemPictures[selectedItem], toolHome, true);
        // The thumb returns at 0.5 s, as the flying picture lands on its place and hides.
        thumb->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
        // The hint is repeated only while nothing is placed, which also means that item 1, the one
        // it points at, is still there.
        if (doneCount == 0 && hint)
            hint->OneWayMove(itemThumbs[1]->getPosition() + Vec2{30, -20}, itemShadows[1]->getPosition() + Vec2{40, -20},
                             140, 1, 1, -1);
        return true;
    }
    case 10:
        touchState = 9;
        stopToolSound();
        flyHome(mop, kMopHome, false);
        if (doneCount == 0 && hint) hint->OneWayMove(kMopHome, puddles[1]->getPosition() + Vec2{0, -50}, 140, 1, 1, -1);
        return true;
    case 18:
        touchState = 17;
        stopToolSound();
        soapBubbles->setVisible(false);
        flyHome(soap, kSoapHome, false);
        // Soaping does not change doneCount, so this hint comes back after an unfinished rub,
        // however far the bar has got.
        if (doneCount == 0 && hint) hint->OneWayMove({662, 544}, hands[1]->getPosition() + Vec2{30, 0}, 140, 0.5f, 1, -1);
        return true;
    default:
        return false;
    }
}

// The same return for the tray tools, which keep their own states. The copy in the hand flies to
// toolHome, the place noted at the grab, and hides there.
bool Toilet_View::endedTrays() {
    Hand_Indication* hint = Hand_Indication_Toilet_View;
    if (tissueState == 2) {
        tissueState = 1;
        stopToolSound();
        flyHome(tissueInHand, toolHome, true);
        if (doneCount == 0 && hint) hint->OneWayMove({139, 96}, waterDrops[1]->getPosition(), 140, 0.5f, 1, -1);
        return true;
    }
    if (bottleState == 2) {
        bottleState = 1;
        stopToolSound();
        flyHome(bottleInHand, toolHome, true);
        bottleThumb->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
        if (doneCount == 0 && hint) hint->OneWayMove({164, 49}, {202, 498}, 140, 0.5f, 1, -1);
        return true;
    }
    return false;
}
