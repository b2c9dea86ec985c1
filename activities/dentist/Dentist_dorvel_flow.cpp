// The dentist's treatment as a step machine: which tool a touch picks up, which handler a move
// drives, the zoom into the mouth, and each tool's arrival with the put-away of the one before.
#include "activities/dentist/Dentist_dorvel.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <vector>

using namespace engine;
using kit::boxContains;
using kit::call;
using kit::pause;

namespace {

constexpr Vec2 kPipeRest{77, 271};
constexpr Vec2 kSuckerRest{715, 311};
// Same height as the rest position, so the pipe leaves straight to the left; the sucker leaves to
// the right in the same manner.
constexpr Vec2 kPipeAway{-500, 271};
constexpr Vec2 kSuckerAway{1300, 311};
constexpr Vec2 kBarPlace{392, 964};
constexpr Vec2 kFramePlace{205, 964};

// Builds a new action at each call, which is needed because an action instance belongs to the one
// node that runs it.
ActionInterval* easeOut(float seconds, Vec2 to) { return EaseBackOut::create(MoveTo::create(seconds, to)); }
ActionInterval* easeIn(float seconds, Vec2 to) { return EaseBackIn::create(MoveTo::create(seconds, to)); }

}  // namespace

// Picks by the waiting step and the box under the finger. The point is stored before the lock is
// tested, so touchPoint is current even when the touch is refused.
bool Dentist_dorvel::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    if (touchLock != 0) return true;
    // One row a waiting step; a touch beside the step's tool falls through to the rinse tests.
    auto pickAt = [this](Node* node, void (Dentist_dorvel::*pick)()) {
        // A miss reports false, so the search goes on. The later rows want other steps and cannot
        // match, which leaves the rinse tests.
        if (!boxContains(node, touchPoint)) return false;
        (this->*pick)();
        return true;
    };
    if (step == 0 && pickAt(normalPuppy, &Dentist_dorvel::zoomIntoMouth)) return true;
    if (step == 1 && pickAt(tweezersOpen, &Dentist_dorvel::pickTweezers)) return true;
    if (step == 3 && pickAt(tweezersOpen, &Dentist_dorvel::pickTweezersWithBit)) return true;
    // The hidden tool, not its thumbnail: the thumbnail's centre lies inside the tool's box.
    if (step == 5 && pickAt(freshenerTool, &Dentist_dorvel::pickFreshener)) return true;
    if (step == 7 && pickAt(tongueCleanerThumb, &Dentist_dorvel::pickTongueCleaner)) return true;
    if (step == 9 && pickAt(drillThumb, &Dentist_dorvel::pickDrill)) return true;
    if (step == 11 && pickAt(scalerThumb, &Dentist_dorvel::pickScaler)) return true;
    if (step == 13 && pickAt(toothbrushThumb, &Dentist_dorvel::pickToothbrush)) return true;
    if (step == 15 && pickAt(waterPipe, &Dentist_dorvel::pickPipe)) return true;
    if (step == 17 && pickAt(waterSucker, &Dentist_dorvel::pickSucker)) return true;
    if (step == 19 && pickAt(hammerThumb, &Dentist_dorvel::pickHammer)) return true;
    // Several teeth can be picked here, so pickNewTooth does its own hit test, and the touch ends
    // here even on a miss, without reaching the rinse.
    if (step == 21) {
        pickNewTooth();
        return true;
    }
    if (step == 23 && pickAt(rollerThumb, &Dentist_dorvel::pickRoller)) return true;
    // The else limits a touch to one rinse pick, even though picking the pipe may change
    // rinseSubState.
    if (rinseSubState == 1 && boxContains(waterPipe, touchPoint)) pickRinsePipe();
    else if (rinseSubState == 3 && boxContains(waterSucker, touchPoint)) pickRinseSucker();
    return true;
}

// Drives the handler of whatever is in hand; at waiting steps nothing matches and the move is
// dropped. The rinse is tested before steps 20, 22 and 24, so rinseSubState must not be left at 2
// or 4 once the hammer, a tooth or the roller is picked, or their moves would go to the rinse.
void Dentist_dorvel::onTouchMoved(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    switch (step) {
        case 2: return moveTweezers();
        case 4: return moveTweezersWithBit();
        case 6: return moveFreshener();
        case 8: return moveTongueCleaner();
        case 10: return moveDrill();
        case 12: return moveScaler();
        case 14: return moveToothbrush();
        case 16: return movePipe();
        case 18: return moveSucker();
        default: break;
    }
    if (rinseSubState == 4) return moveRinseSucker();
    if (rinseSubState == 2) return moveRinsePipe();
    if (step == 24) return moveRoller();
    if (step == 22) return moveNewTooth();
    if (step == 20) return moveHammer();
}

// Turns a waiting step into the held step after it, 13 into 14 for example; releaseTool is the way
// back. Call it only at an odd step, because it adds one without checking.
void Dentist_dorvel::commonPick() {
    Hand_Stop();
    touchLock = 1;
    step += 1;
}

// The eyeball follows the finger by 2 percent of its distance from the rest point: a touch 200
// units to the right moves it 4 units, which keeps it within the eye.
void Dentist_dorvel::moveEye() { zoomEyeBall->setPosition(zoomEyeRest + (touchPoint - zoomEyeRest) * 0.02f); }

// The picture is swapped on each call, so every tool can show its own frame. Calling it again for
// a tool that was dropped and picked up is fine: the flag protects the percentage, and the other
// parts just move to where they already are.
void Dentist_dorvel::slideProgressBarIn(const char* barPicture) {
    progressFrame->setTexture(barPicture);
    if (progressBarShown == 0) {
        // Emptied before it slides in, so the last tool's full bar is not seen.
        progressTimer->setPercentage(0);
        progressBarShown = 1;
        progressTimer->runAction(EaseBackOut::create(MoveTo::create(0.5f, kBarPlace)));
    }
    progressBack->runAction(EaseBackOut::create(MoveTo::create(0.5f, kBarPlace)));
    progressFrame->runAction(EaseBackOut::create(MoveTo::create(0.5f, kFramePlace)));
}

void Dentist_dorvel::slideProgressBarOut(float delay) {
    progressBack->runAction(Sequence::create(pause(delay), easeIn(0.4f, {392, 1464})));
    progressTimer->runAction(Sequence::create(pause(delay), easeIn(0.4f, {392, 1464})));
    progressFrame->runAction(Sequence::create(pause(0.2f), easeIn(0.4f, {205, 1464})));
}

void Dentist_dorvel::addToBar(double percent) {
    progressTimer->setPercentage(static_cast<float>(static_cast<double>(progressTimer->getPercentage()) + percent));
}

// Move handlers can call this on every touch event, yet the sound starts at most once per period:
// with 2 seconds, calls in the next 2 seconds return at once. Give a period near the length of the
// clip, or it will overlap itself or leave gaps.
void Dentist_dorvel::playWithCooldown(const char* file, float seconds) {
    if (toolTip->getNumberOfRunningActions() != 0) return;
    toolSoundId = AudioEngine::play2d(file, false, 1);
    toolTip->runAction(DelayTime::create(seconds));
}

void Dentist_dorvel::stopToolSound() { AudioEngine::stop(toolSoundId); }

// Opens the close-up. The lock covers the 0.4 s of zoom, so the tweezers cannot be picked while
// the mouth is still growing.
void Dentist_dorvel::zoomIntoMouth() {
    Hand_Stop();
    touchLock = 1;
    zoomLayer->setVisible(true);
    normalPuppy->setVisible(false);
    scheduleOnce(&Dentist_dorvel::PopupSound, 0.2f);
    // Starts the tray and the praise only when the mouth has reached full size.
    mouthLayer->runAction(Sequence::create(ScaleTo::create(0.4f, 1), call([this] {
        touchLock = 0;
        tool_come(1);
        toolEndParticle(openMouth->getPosition());
    })));
    // The bits grow for 0.7 s, a little longer than the zoom, so they are still swelling when the
    // mouth is open.
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) {
        foodBits[loopIndex]->setVisible(true);
        foodBits[loopIndex]->runAction(ScaleTo::create(0.7f, 1));
    }
    // Set at once, not in the callback, since the lock already guards the zoom. arriveTrayA relies
    // on it later to decide on the hint.
    step = 1;
}

// The used tool flies onto the right end of its tray and the other three slide one place left,
// which brings the next tool to the front.
void Dentist_dorvel::putAway(int k) {
    // What one put-away needs: the used tool's thumbnail and its new slot, the large sprites that
    // fly there, and the neighbours with their horizontal shifts. The first neighbour is the next
    // tool, and the loop below depends on that order.
    struct Row {
        Sprite* thumb;
        Vec2 slot;
        std::vector<Sprite*> held;
        std::vector<std::pair<Sprite*, float>> others;
        float barDelay;  // negative: the bar stays where it is
    };
    auto row = [this](int n) -> Row {
        switch (n) {
            case 3:
                return {tweezersThumb, {577.442f, 138.955f}, {tweezersOpen, tweezersClosed},
                        {{freshenerThumb, -100}, {tongueCleanerThumb, -100}, {drillThumb, -100}}, -1};
            case 4:
                // The shifts differ here, 130, 120 and 100, to make up for uneven spacing between
                // these thumbnails.
                return {freshenerThumb, {574.307f, 161.693f}, {freshenerTool},
                        {{tongueCleanerThumb, -130}, {drillThumb, -120}, {tweezersThumb, -100}}, 0.2f};
            case 5:
                return {tongueCleanerThumb, {573.348f, 134.536f}, {tongueCleanerTool},
                        {{drillThumb, -100}, {tweezersThumb, -100}, {freshenerThumb, -100}}, 0.5f};
            case 6:
                return {drillThumb, {571.492f, 141.481f}, {drillTool},
                        {{tweezersThumb, -100}, {freshenerThumb, -100}, {tongueCleanerThumb, -100}}, 0.5f};
            case 7:
                return {scalerThumb, {575.615f, 144.008f}, {scalerTool},
                        {{toothbrushThumb, -100}, {hammerThumb, -100}, {rollerThumb, -100}}, -1};
            case 8:
                return {toothbrushThumb, {581.404f, 144.008f}, {toothbrushTool},
                        {{hammerThumb, -100}, {rollerThumb, -100}, {scalerThumb, -100}}, 0.5f};
            case 11:
                return {hammerThumb, {585.988f, 144.008f}, {hammerTool},
                        {{rollerThumb, -100}, {scalerThumb, -100}, {toothbrushThumb, -100}}, -1};
            // The roller's row, reached from tool_come with 13. An unlisted number would also put
            // the roller away.
            default:
                return {rollerThumb, {579.604f, 144.008f}, {rollerTool},
                        {{scalerThumb, -100}, {toothbrushThumb, -100}, {hammerThumb, -100}}, 0.5f};
        }
    };
    const Row r = row(k);
    // The thumbnail is moved at once but shown only at 1.2 s, the moment the flying tool lands
    // (0.2 s wait plus 1 s jump) and hides.
    r.thumb->setPosition(r.slot);
    r.thumb->runAction(Sequence::create(pause(1.2f), Show::create(), call([this, k] {
        // The hint for the next tool waits until this one is stowed. Only arrivals 3, 4 and 5 are
        // hinted here; 7 is hinted in the loop below, and the rest by tool_come, after their trays
        // or pipes have moved.
        if (k == 3) hintFrom(freshenerThumb, greenBreath);
        if (k == 4) {
            hintFrom(tongueCleanerThumb, tongueDirt);
            AudioEngine::play2d("cat_organ_E1.mp3", false, 1);
        }
        if (k == 5) hintFrom(drillThumb, cavities[2]);
    })));
    for (Sprite* tool : r.held)
        tool->runAction(Sequence::create(pause(0.2f), JumpTo::create(1, r.slot, 350, 1), Hide::create()));
    scheduleOnce(&Dentist_dorvel::PopupSound, 0.8f);
    for (const auto& [thumb, dx] : r.others) {
        // Worked out now and captured by value, because r is gone long before the callback runs at
        // 1.0 s.
        const bool front = thumb == r.others.front().first;
        thumb->runAction(Sequence::create(pause(0.5f), MoveBy::create(0.5f, {dx, 0}), call([this, k, front] {
            // The test on front makes the hint start once, not once for each of the three
            // neighbours.
            if (k == 7 && front) {
                hintFrom(toothbrushThumb, toothbrushDirt);
                AudioEngine::play2d("Dog_Animation_Sound_1.mp3", false, 1);
            }
        })));
    }
    if (r.barDelay >= 0) slideProgressBarOut(r.barDelay);
}

// Brings in the first tray. Its hint is decided a full second later, when the player may already
// have acted, hence the tests inside.
void Dentist_dorvel::arriveTrayA() {
    trayLayerA->runAction(Sequence::create(pause(0.5f), easeOut(0.5f, {0, 0}), call([this] {
        // Tweezers already in hand, or already at work, need no hint gliding over them.
        if (step == 1 && doneCount == 0 && sceneHintHand->getNumberOfRunningActions() == 0)
            hintFrom(tweezersThumb, foodBits[1]);
    })));
    scheduleOnce(&Dentist_dorvel::tool_come_sound, 0.8f);
}

// k numbers the arrivals and is not the step; this method never changes step, so the caller must
// set it. The waits inside each case form one timeline, counted from the call, and the unlock
// comes at or after the moment the next tool can be reached.
void Dentist_dorvel::tool_come(int k) {
    if (k < 1 || k > 14) return;
    // Moving a tool has drawn the eye aside, so it is brought back between tools. Arrival 1 comes
    // before any tool has moved and 14 closes the close-up, so neither needs it.
    if (k >= 2 && k <= 13) zoomEyeBall->runAction(MoveTo::create(0.5f, zoomEyeRest));
    auto comeSoundAfter = [this](float s) { scheduleOnce(&Dentist_dorvel::tool_come_sound, s); };
    auto unlockAfter = [this](float s) { scheduleOnce(&Dentist_dorvel::touchMethod, s); };
    // Both land at 1.5 s, after the last tool has been stowed at 1.2 s; callers must not unlock
    // earlier than that.
    auto pipeAndSuckerIn = [this] {
        waterPipe->runAction(
            Sequence::create(pause(1), easeOut(0.5f, kPipeRest), call([this] { hintFrom(waterPipe, mouthWater); })));
        waterSucker->runAction(Sequence::create(pause(1), easeOut(0.5f, kSuckerRest)));
    };
    // Goes to its rest place first, because it may still be wherever the finger left it, and then
    // leaves from there. It is gone at 1.6 s.
    auto suckerOut = [this] {
        waterSucker->runAction(
            Sequence::create(pause(0.2f), easeOut(0.5f, kSuckerRest), pause(0.4f), easeIn(0.5f, kSuckerAway)));
    };
    switch (k) {
        case 1:
            arriveTrayA();
            break;
        case 2:
            wasteTray->runAction(Sequence::create(pause(0.2f), easeOut(0.4f, {76, 345})));
            // The waste tray has landed at 0.6 s, so a bit can be dropped on it as soon as the
            // lock opens.
            unlockAfter(0.8f);
            break;
        case 3:
            putAway(3);
            // MoveBy gives all five the same shift, so the bits keep their places on the tray as
            // it leaves.
            for (Sprite* leaving : {wasteTray, foodBits[1], foodBits[2], foodBits[3], foodBits[4]})
                leaving->runAction(Sequence::create(pause(1), EaseBackIn::create(MoveBy::create(0.5f, {-300, 0}))));
            unlockAfter(1.3f);
            break;
        case 4:
        case 5:
        case 7:
            putAway(k);
            // Just after the thumbnail appears at 1.2 s, with the neighbours in their new places
            // since 1.0 s.
            unlockAfter(1.3f);
            break;
        case 6:
            putAway(6);
            // The trays swap without crossing: A leaves from 1.2 to 1.7 s, B enters from 1.8 to
            // 2.3 s, and the pipe and sucker land at 2.5 s, when the lock opens.
            trayLayerA->runAction(Sequence::create(pause(1.2f), easeIn(0.5f, {1200, 0})));
            trayLayerB->runAction(Sequence::create(pause(1.8f), easeOut(0.5f, {0, 0})));
            waterPipe->runAction(Sequence::create(pause(2), easeOut(0.5f, kPipeRest)));
            waterSucker->runAction(
                Sequence::create(pause(2), easeOut(0.5f, kSuckerRest), call([this] { hintFrom(waterPipe, mouthWater); })));
            comeSoundAfter(2.3f);
            unlockAfter(2.5f);
            break;
        case 8:
            putAway(8);
            pipeAndSuckerIn();
            comeSoundAfter(1.3f);
            unlockAfter(1.5f);
            break;
        case 9:
            // The pipe goes back from the hand to its rest, and only then does the hint move on to
            // the sucker.
            waterPipe->runAction(Sequence::create(pause(0.2f), easeOut(0.5f, kPipeRest),
                                                  call([this] { hintFrom(waterSucker, mouthWater); })));
            comeSoundAfter(0.5f);
            unlockAfter(0.8f);
            break;
        case 10:
            suckerOut();
            // Leaves at 1.1 s, together with the sucker's own exit, so both are gone at 1.6 s,
            // when the hammer is hinted and the lock opens.
            waterPipe->runAction(Sequence::create(pause(1.1f), easeOut(0.5f, kPipeAway), call([this] {
                hintFrom(hammerThumb, badTeeth[1]);
                AudioEngine::play2d("Dog_Animation_Sound_1.mp3", false, 1);
            })));
            comeSoundAfter(0.5f);
            unlockAfter(1.6f);
            break;
        case 11:
            putAway(11);
            // The shadows appear once tray B is gone at 1.7 s, marking the three gaps just before
            // the new teeth arrive.
            trayLayerB->runAction(Sequence::create(pause(1.2f), easeIn(0.5f, {1400, 0}), call([this] {
                for (int i = 1; i <= 3; ++i) toothShadows[i]->setVisible(true);
            })));
            trayLayerC->runAction(Sequence::create(pause(1.8f), easeOut(0.5f, {0, 0}), call([this] {
                // Unlocks in the callback and not by timer, so the lock opens exactly when tray C
                // has landed at 2.3 s.
                touchLock = 0;
                hintFrom(newToothThumbs[1], badToothMarks[1]);
            })));
            comeSoundAfter(2.1f);
            break;
        case 12:
            trayLayerC->runAction(Sequence::create(pause(0.5f), easeIn(0.5f, {1400, 0})));
            // Starts after tray C has left at 1.0 s, and brings back the layer that arrival 11
            // sent away, with the roller now in front.
            trayLayerB->runAction(Sequence::create(pause(1.2f), easeIn(0.5f, {0, 0}),
                                                   call([this] { hintFrom(rollerThumb, badTeeth[1]); })));
            comeSoundAfter(1.5f);
            unlockAfter(1.8f);
            break;
        case 13:
            // The second rinse starts like the one in arrival 8, but unlocks 0.3 s later.
            putAway(13);
            pipeAndSuckerIn();
            comeSoundAfter(1.3f);
            unlockAfter(1.8f);
            break;
        case 14:
            // The end of the activity. No unlock is scheduled in this case, as no tool is to be
            // picked any more.
            fullScreenPartical({384, 512});
            AudioEngine::play2d("cheer.mp3", false, 1);
            suckerOut();
            waterPipe->runAction(Sequence::create(pause(1.1f), easeOut(0.5f, kPipeAway)));
            comeSoundAfter(1.8f);
            trayLayerB->runAction(Sequence::create(pause(1.6f), MoveTo::create(0.5f, {1200, 0})));
            trayB->runAction(Sequence::create(pause(1.6f), MoveTo::create(0.5f, {1200, 0})));
            // Shrinks from 2.1 to 2.5 s, after pipe, sucker and trays have gone. The two puppies
            // change places at 2.4 s, when the mouth is already small, so the swap hardly shows.
            mouthLayer->runAction(Sequence::create(pause(2.1f), ScaleTo::create(0.4f, 0)));
            zoomPuppy->runAction(Sequence::create(pause(2.4f), Hide::create()));
            normalPuppy->runAction(Sequence::create(pause(2.4f), Show::create(), call([this] { catSound(); })));
            break;
        default:
            break;
    }
}
