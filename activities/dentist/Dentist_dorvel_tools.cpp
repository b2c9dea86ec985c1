// The dentist's tools at work, in the order of play: what each pick shows and starts, what
// each counted move wears away or fills, and how each tool's last target ends its step.
#include "activities/dentist/Dentist_dorvel.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

#include <string>

using namespace engine;
using kit::boxesOverlap;
using kit::call;
using kit::later;
using kit::pause;
using kit::shiftOpacity;

namespace {

// The water's level is its scale, kept in float and stepped in double.
void addScale(Node* node, double delta) { node->setScale(static_cast<float>(static_cast<double>(node->getScale()) + delta)); }


// Names count from 1, so frames("Zub_Head_Anim_", 4, ".png") gives Zub_Head_Anim_1.png to
// Zub_Head_Anim_4.png. A count of 0 gives an empty list.
std::vector<std::string> frames(const std::string& prefix, int count, const std::string& suffix) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(prefix + std::to_string(n) + suffix);
    return names;
}

// Entry 0 is a blank filler, so that these tables can be indexed with the same 1-based number as
// the food zones. The open and closed halves end less than half a unit apart in height.
constexpr Vec2 kTweezersOpenClosing[5] = {{}, {431.61f, 411.364f}, {544.66f, 450.164f}, {318.258f, 436.79f}, {409.965f, 471.18f}};
constexpr Vec2 kTweezersClosedClosing[5] = {{}, {431.61f, 411.727f}, {544.66f, 449.801f}, {318.258f, 436.427f}, {409.965f, 470.817f}};
// Both hammer tables are indexed by tooth number 1 to 3, again with an unused entry 0. strikeTooth
// places the hammer and the break particles from them, wherever the finger was.
constexpr Vec2 kHammerStrike[4] = {{}, {638, 420}, {412, 240}, {567, 260}};
constexpr Vec2 kToothBreak[4] = {{}, {572, 548}, {337, 384}, {491, 404}};

}  // namespace

// Tweezers and food bits.

void Dentist_dorvel::pickTweezers() {
    commonPick();
    tweezersThumb->setVisible(false);
    tweezersOpen->setVisible(true);
    tweezersClosed->setVisible(true);
    // doneCount goes up when a bit is gripped, so it is 1 here just when the tweezers are picked
    // up for the second bit.
    if (doneCount == 1) catSound();
}

void Dentist_dorvel::pickTweezersWithBit() {
    commonPick();
    tweezersPickPoint = tweezersOpen->getPosition();
}

// Looks for a food zone under the open tweezers and takes at most one per move. Opacity 255 marks
// a zone still in play. A hit parks the zone far off and clears its opacity, so the same food
// cannot be gripped twice, and hitIndex remembers which bit moveTweezersWithBit must carry.
void Dentist_dorvel::moveTweezers() {
    moveEye();
    tweezersOpen->setPosition(touchPoint);
    tweezersClosed->setPosition(touchPoint);
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) {
        Sprite* zone = foodHitBoxes[loopIndex];
        if (!boxesOverlap(tweezersOpen, zone) || zone->getOpacity() != 255) continue;
        const int i = loopIndex;
        zone->setPosition(20000, 2000);
        zone->setOpacity(0);
        hitIndex = i;
        later(this, 0.6f, [] { AudioEngine::play2d("tweezers_on_tray.mp3", false, 1); });
        foodArrows[i]->stopAllActions();
        foodArrows[i]->setOpacity(0);
        // Each half glides to the food in 0.4 s, then nudges two units away and back in 0.2 s each
        // way, 0.8 s in all. Both halves must keep the same timing to stay together.
        auto closeOn = [](Sprite* piece, Vec2 point, FiniteTimeAction* then) {
            piece->runAction(Sequence::create(MoveTo::create(0.4f, point), MoveTo::create(0.2f, point - Vec2{2, 2}),
                                              MoveTo::create(0.2f, point), then));
        };
        closeOn(tweezersOpen, kTweezersOpenClosing[i], call([this] {
                    appriciationSound();
                    ArrowIndication_Method({37, 415});
                }));
        // Just the open half carries the callback, so the praise and the arrow to the tray come
        // once for each bit.
        closeOn(tweezersClosed, kTweezersClosedClosing[i], nullptr);
        step = 3;
        // Counted at the grip, not at the drop: moveTweezersWithBit already sees 1 for the first
        // bit and 4 for the last.
        doneCount += 1;
        tool_come(2);
        return;
    }
}

// Carries the bit chosen by hitIndex until the tweezers meet toolTip. Here toolTip is the drop
// target and this method leaves it where it is, while the later tools drag it along as their
// working point.
void Dentist_dorvel::moveTweezersWithBit() {
    moveEye();
    tweezersOpen->setPosition(touchPoint);
    tweezersClosed->setPosition(touchPoint);
    Sprite* bit = foodBits[hitIndex];
    bit->setPosition(tweezersOpen->getPosition() + Vec2{-10, 20});
    if (!boxesOverlap(tweezersOpen, toolTip)) return;
    indicationArrow->stopAllActions();
    indicationArrow->setVisible(false);
    later(this, 0.2f, [] { AudioEngine::play2d("tweezers_on_tray.mp3", false, 1); });
    // The bits pile up on the tray: doneCount lifts each landing point by 15, from height 327 for
    // the first bit to 372 for the fourth.
    bit->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.4f, {49, 312.f + 15.f * static_cast<float>(doneCount)}), RotateBy::create(0.4f, 360)),
        call([this] { toolEndParticle(wasteTray->getPosition()); })));
    if (doneCount == 1) {
        for (int i = 1; i <= 4; ++i) {
            foodArrows[i]->setVisible(true);
            pulseForever(foodArrows[i]);
        }
    }
    if (doneCount <= 3) {
        step = 1;
        // With bits still to fetch, the tweezers wait 0.2 s and travel 0.5 s, so the thumb's
        // return and touchMethod are both timed at 0.7 s. Change these times together, or the
        // thumb shows while the tool is still on its way.
        const Vec2 thumb = tweezersThumb->getPosition();
        for (Sprite* piece : {tweezersClosed, tweezersOpen})
            piece->runAction(Sequence::create(pause(0.2f), MoveTo::create(0.5f, thumb), Hide::create()));
        tweezersThumb->runAction(Sequence::create(pause(0.7f), Show::create()));
        scheduleOnce(&Dentist_dorvel::touchMethod, 0.7f);
    } else {
        toolEndParticle(greenBreath->getPosition());
        touchLock = 1;
        step = 5;
        tool_come(3);
        // The freshener and the tongue cleaner leave doneCount alone, so this zero is also where
        // the drill's count of six cavities starts.
        doneCount = 0;
    }
}

// Mouth freshener, tongue cleaner and drill.

void Dentist_dorvel::pickFreshener() {
    commonPick();
    freshenerThumb->setVisible(false);
    freshenerTool->setVisible(true);
    slideProgressBarIn("Mouth_freshner_bar_Zub.png");
}

void Dentist_dorvel::pickTongueCleaner() {
    commonPick();
    tongueCleanerThumb->setVisible(false);
    tongueCleanerTool->setVisible(true);
    slideProgressBarIn("Tongue_cleaner_bar_Zub.png");
}

void Dentist_dorvel::pickDrill() {
    commonPick();
    drillThumb->setVisible(false);
    drillTool->setVisible(true);
    progressFrame->setTexture("Drill_machine_bar_Zub.png");
    for (int i = 1; i <= 6; ++i) {
        cavityArrows[i]->setVisible(true);
        pulseForever(cavityArrows[i]);
    }
    slideProgressBarIn("Drill_machine_bar_Zub.png");
    // The drill sound loops from the pick onwards, whether or not a cavity is touched, and ends
    // with stopToolSound once the last cavity is gone.
    toolSoundId = AudioEngine::play2d("dentistDrill1.mp3", true, 1);
}

// Fades greenBreath by one for each move that has the tip over it. From a full 255 it takes 245
// moves to reach 10, which adds 245 × 0.4018, about 98.4, to the bar; the last move then sets the
// bar to 100 and the opacity to 0.
void Dentist_dorvel::moveFreshener() {
    moveEye();
    freshenerTool->setPosition(touchPoint);
    toolTip->setPosition(freshenerTool->getPosition() + Vec2{40, 25});
    // The limit of 11 here and the test for more than 10 below fit together: once the last move
    // has set the opacity to 0, further moves stop at this line and the ending cannot run twice.
    if (!boxesOverlap(toolTip, greenBreath) || greenBreath->getOpacity() < 11) return;
    playWithCooldown("deodorant-spray-1.mp3", 0.94f);
    freshenerSpray->setVisible(true);
    shiftOpacity(greenBreath, -1);
    addToBar(0.4018);
    if (greenBreath->getOpacity() > 10) return;
    toolEndParticle(greenBreath->getPosition());
    freshenerSpray->setVisible(false);
    freshenerSpray->stopSystem();
    greenBreath->setOpacity(0);
    progressBarShown = 0;
    progressTimer->setPercentage(100);
    stopToolSound();
    toolTip->stopAllActions();
    step = 7;
    tool_come(4);
}

// Works like moveFreshener with tongueDirt as its target: 245 moves from full opacity add 98 to
// the bar, and the ending rounds it up to 100.
void Dentist_dorvel::moveTongueCleaner() {
    moveEye();
    tongueCleanerTool->setPosition(touchPoint);
    toolTip->setPosition(tongueCleanerTool->getPosition() + Vec2{10, 40});
    if (!boxesOverlap(toolTip, tongueDirt) || tongueDirt->getOpacity() < 11) return;
    playWithCooldown("toung.mp3", 1.23f);
    shiftOpacity(tongueDirt, -1);
    addToBar(0.4);
    if (tongueDirt->getOpacity() > 10) return;
    toolEndParticle(tongueDirt->getPosition());
    tongueDirt->setOpacity(0);
    progressTimer->setPercentage(100);
    progressBarShown = 0;
    stopToolSound();
    toolTip->stopAllActions();
    step = 9;
    tool_come(5);
}

// Every cavity under the tip wears down in the same move, since the loop goes on after a hit. At 3
// a move a cavity falls from 255 to 9 in 82 moves, so six of them add 82 × 6 × 0.2, or 98.4, to
// the bar.
void Dentist_dorvel::moveDrill() {
    moveEye();
    drillTool->setPosition(touchPoint);
    toolTip->setPosition(drillTool->getPosition() + Vec2{-30, 60});
    for (loopIndex = 1; loopIndex <= 6; ++loopIndex) {
        Sprite* cavity = cavities[loopIndex];
        if (!boxesOverlap(toolTip, cavity) || cavity->getOpacity() < 11) continue;
        hitIndex = loopIndex;
        cavityArrows[hitIndex]->setVisible(false);
        drillParticle->resetSystem();
        // The null test starts the endless animation on the first hit only. Without it each
        // further hit would stack another endless action on the drill.
        if (!drillAnimation) {
            drillAnimation = Animation::create(frames("Drill_machine_use_", 2, "_Zub.png"), 0.25f);
            drillTool->runAction(RepeatForever::create(Animate::create(drillAnimation.get())));
        }
        shiftOpacity(cavity, -3);
        addToBar(0.2);
        // 252 is the value after the first touch of a cavity that began at 255, so the cry of pain
        // comes once for each cavity.
        if (cavity->getOpacity() == 252) painSound();
        if (cavity->getOpacity() <= 10) {
            doneCount += 1;
            toolEndBurstA->setPosition(cavity->getPosition());
            toolEndBurstA->resetSystem();
            appriciationSound();
            cavity->setOpacity(0);
            AudioEngine::play2d("magical_sound_2.mp3", false, 1);
            cavityArrows[hitIndex]->stopAllActions();
            cavityArrows[hitIndex]->setOpacity(0);
        }
        if (doneCount == 6) {
            unschedule(&Dentist_dorvel::HandIndication_Arr);
            // Finished arrows were left at opacity 0. The same arrows are used again for the
            // scaler, the hammer and the roller, whose picks make them visible without setting the
            // opacity themselves, so it goes back to 255 here while they stay hidden.
            for (int i = 1; i <= 6; ++i) {
                cavityArrows[i]->setOpacity(255);
                cavityArrows[i]->setVisible(false);
            }
            drillParticle->stopSystem();
            stopToolSound();
            startRinsePass(1, 100, 6);
            return;
        }
    }
}

// Water pipe and sucker, at steps 15 to 18 and in the two rinse passes.

// The drill's end and the roller's end hand over to a rinse pass at a step no pick matches,
// carried from then on by rinseSubState.
void Dentist_dorvel::startRinsePass(int pass, int stepValue, int arrival) {
    // rinsePass is read when the sucker finishes: pass 1 goes on to the scaler at step 11, pass 2
    // to step 26.
    rinsePass = pass;
    doneCount = 0;
    // rinseSubState runs 1 pipe awaited, 2 pipe in hand, 3 sucker awaited, 4 sucker in hand, 5
    // done. The rinse picks and moves advance it and leave step alone until the sucker has
    // finished.
    rinseSubState = 1;
    touchLock = 1;
    step = stepValue;
    progressTimer->setPercentage(100);
    progressBarShown = 0;
    tool_come(arrival);
}

void Dentist_dorvel::pickPipe() {
    commonPick();
    toolSoundId = AudioEngine::play2d("shower (1).mp3", true, 1);
}

void Dentist_dorvel::pickSucker() { commonPick(); }

void Dentist_dorvel::pickRinsePipe() {
    Hand_Stop();
    touchLock = 1;
    rinseSubState = 2;
    toolSoundId = AudioEngine::play2d("shower (1).mp3", true, 1);
}

void Dentist_dorvel::pickRinseSucker() {
    Hand_Stop();
    touchLock = 1;
    rinseSubState = 4;
}

// Raises the water by 0.01 a move and returns true just on the move that fills it; a full mouth is
// turned away by the guard, so the caller's ending runs once. Filling from 0 takes about a hundred
// moves. With washesFoam set, the bubbles and toothbrushDirt also lose 2 opacity a move.
bool Dentist_dorvel::pipeFills(bool washesFoam) {
    moveEye();
    waterPipe->setPosition(touchPoint);
    toolTip->setPosition(waterPipe->getPosition() + Vec2{60, 120});
    if (!boxesOverlap(toolTip, toothbrushDirt) || mouthWater->getScale() >= 1) return false;
    pipeWater->setVisible(true);
    if (washesFoam) {
        for (int i = 1; i <= 14; ++i) shiftOpacity(bubbles[i], -2);
    }
    addScale(mouthWater, 0.01);
    if (washesFoam) shiftOpacity(toothbrushDirt, -2);
    return mouthWater->getScale() >= 1;
}

// The reverse of pipeFills: takes 0.01 off a move and returns true on the move that brings the
// scale to 0.3 or less. From a full mouth that is about 70 moves, and the callers then set the
// remaining 0.3 to 0.
bool Dentist_dorvel::suckerEmpties(Vec2 tipOffset) {
    moveEye();
    waterSucker->setPosition(touchPoint);
    toolTip->setPosition(waterSucker->getPosition() + tipOffset);
    if (!boxesOverlap(toolTip, mouthWater) || mouthWater->getScale() <= 0.3f) return false;
    playWithCooldown("Water_sucker_sound.mp3", 4.73f);
    addScale(mouthWater, -0.01);
    return mouthWater->getScale() <= 0.3f;
}

void Dentist_dorvel::movePipe() {
    if (!pipeFills(true)) return;
    toolEndParticle(mouthWater->getPosition());
    stopToolSound();
    pipeWater->setVisible(false);
    mouthWater->setScale(1);
    // Foam that began at 255 has lost only about 200 after a hundred filling moves, so what is
    // left is cleared here instead of staying behind over the full water.
    toothbrushDirt->setOpacity(0);
    for (int i = 1; i <= 14; ++i) bubbles[i]->setOpacity(0);
    step = 17;
    tool_come(9);
}

void Dentist_dorvel::moveSucker() {
    if (!suckerEmpties({-80, 100})) return;
    mouthWater->setScale(0);
    toolEndParticle(mouthWater->getPosition());
    stopToolSound();
    toolTip->stopAllActions();
    // The hammer counts its knocked-out teeth from this zero.
    doneCount = 0;
    step = 19;
    tool_come(10);
}

// Fills the mouth as movePipe does but leaves the foam alone. It hands over to the sucker through
// rinseSubState 3, without tool_come: the pipe slides back within 0.7 s, the hint then points from
// the sucker to the water, and touchMethod follows at 0.8 s.
void Dentist_dorvel::moveRinsePipe() {
    if (!pipeFills(false)) return;
    toolEndParticle(mouthWater->getPosition());
    pipeWater->setVisible(false);
    mouthWater->setScale(1);
    stopToolSound();
    zoomEyeBall->runAction(MoveTo::create(0.5f, zoomEyeRest));
    waterPipe->runAction(Sequence::create(pause(0.2f), EaseBackOut::create(MoveTo::create(0.5f, {77, 271})),
                                          call([this] { hintFrom(waterSucker, mouthWater); })));
    rinseSubState = 3;
    scheduleOnce(&Dentist_dorvel::touchMethod, 0.8f);
}

void Dentist_dorvel::moveRinseSucker() {
    if (!suckerEmpties({-80, 120})) return;
    mouthWater->setScale(0);
    toolEndParticle(mouthWater->getPosition());
    rinseSubState = 5;
    stopToolSound();
    doneCount = 0;
    toolTip->stopAllActions();
    if (rinsePass == 1) {
        step = 11;
        zoomEyeBall->runAction(MoveTo::create(0.5f, zoomEyeRest));
        // The sucker settles by 0.7 s, waits 0.4 s and slides out by 1.6 s. The pipe waits 1.1 s
        // and leaves over the same last half second, so the scaler hint and touchMethod both fall
        // at 1.6 s, when the two tools are gone.
        waterSucker->runAction(Sequence::create(pause(0.2f), EaseBackOut::create(MoveTo::create(0.5f, {715, 311})),
                                                pause(0.4f), EaseBackIn::create(MoveTo::create(0.5f, {1300, 311}))));
        waterPipe->runAction(Sequence::create(pause(1.1f), EaseBackOut::create(MoveTo::create(0.5f, {-500, 271})),
                                              call([this] { hintFrom(scalerThumb, tartar[1]); })));
        scheduleOnce(&Dentist_dorvel::touchMethod, 1.6f);
    } else {
        step = 26;
        tool_come(14);
    }
}

// Scaler and toothbrush.

void Dentist_dorvel::pickScaler() {
    commonPick();
    scalerThumb->setVisible(false);
    scalerTool->setVisible(true);
    // The drill's arrows are borrowed for the four pieces of tartar, so they must be moved before
    // they are shown.
    for (int i = 1; i <= 4; ++i) cavityArrows[i]->setPosition(tartar[i]->getPosition() + Vec2{-5, 35});
    for (int i = 1; i <= 4; ++i) {
        cavityArrows[i]->setVisible(true);
        pulseForever(cavityArrows[i]);
    }
}

void Dentist_dorvel::pickToothbrush() {
    commonPick();
    toothbrushThumb->setVisible(false);
    toothbrushTool->setVisible(true);
    slideProgressBarIn("Toothbrush_bar_Zub.png");
}

// Wears each piece of tartar by 3 a move, so 82 moves clear one that starts at 255. There is no
// bar; progress shows in the pieces and in doneCount, which ends the step at four.
void Dentist_dorvel::moveScaler() {
    moveEye();
    scalerTool->setPosition(touchPoint);
    toolTip->setPosition(scalerTool->getPosition() + Vec2{-20, 70});
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) {
        Sprite* piece = tartar[loopIndex];
        if (!boxesOverlap(toolTip, piece) || piece->getOpacity() < 11) continue;
        const int i = loopIndex;
        hitIndex = i;
        cavityArrows[i]->setVisible(false);
        // Pieces 1 and 2 throw yellow grit, 3 and 4 green. The other emitter is stopped so that it
        // does not linger when the tip crosses from one kind to the other.
        ParticleSystemQuad* grit = i <= 2 ? scalerYellowParticle : scalerGreenParticle;
        ParticleSystemQuad* other = i <= 2 ? scalerGreenParticle : scalerYellowParticle;
        grit->resetSystem();
        other->stopSystem();
        shiftOpacity(piece, -3);
        if (piece->getOpacity() == 252) painSound();
        playWithCooldown("scaler_Dentist.mp3", 7.44f);
        if (piece->getOpacity() <= 10) {
            cavityArrows[i]->setOpacity(0);
            cavityArrows[i]->stopAllActions();
            doneCount += 1;
            toolEndBurstB->setPosition(piece->getPosition());
            toolEndBurstB->resetSystem();
            appriciationSound();
            piece->setOpacity(0);
        }
        if (doneCount == 4) {
            for (int a = 1; a <= 4; ++a) {
                cavityArrows[a]->stopAllActions();
                cavityArrows[a]->setOpacity(255);
                cavityArrows[a]->setVisible(false);
            }
            scalerYellowParticle->stopSystem();
            scalerGreenParticle->stopSystem();
            stopToolSound();
            toolTip->stopAllActions();
            doneCount = 0;
            tool_come(7);
            step = 13;
            return;
        }
    }
}

// Works upwards where the other tools wear down: each touched bubble gains 3 opacity. One that
// starts at 0 passes the guard at 249 and counts at 252, on its 84th move, so fourteen bubbles add
// 84 × 14 × 0.0822, about 96.7, to the bar.
void Dentist_dorvel::moveToothbrush() {
    moveEye();
    toothbrushTool->setPosition(touchPoint);
    toolTip->setPosition(toothbrushTool->getPosition() + Vec2{-30, 60});
    for (loopIndex = 1; loopIndex <= 14; ++loopIndex) {
        Sprite* bubble = bubbles[loopIndex];
        if (!boxesOverlap(toolTip, bubble) || bubble->getOpacity() > 249) continue;
        hitIndex = loopIndex;
        shiftOpacity(bubble, 3);
        addToBar(0.08221428571);
        playWithCooldown("brushing_teeth.mp3", 3.11f);
        if (bubble->getOpacity() >= 250) {
            doneCount += 1;
            // Pinning the bubble at 255 puts it beyond the guard, so it is counted once. The foam
            // built here is what pipeFills washes off later.
            bubble->setOpacity(255);
        }
        if (doneCount == 14) {
            toolEndParticle(toothbrushDirt->getPosition());
            stopToolSound();
            toolTip->stopAllActions();
            doneCount = 0;
            step = 15;
            tool_come(8);
            progressTimer->setPercentage(100);
            progressBarShown = 0;
            return;
        }
    }
}

// Hammer, new teeth and roller.

void Dentist_dorvel::pickHammer() {
    commonPick();
    hammerThumb->setVisible(false);
    hammerTool->setVisible(true);
    toolSoundId = AudioEngine::play2d("hammer 5.mp3", true, 1);
    // The loop is started and paused at once, so that toolSoundId is ready for strikeTooth to
    // resume when the blows begin.
    AudioEngine::pause(toolSoundId);
    for (int i = 1; i <= 3; ++i) cavityArrows[i]->setPosition(badTeeth[i]->getPosition() + Vec2{-5, 35});
    for (int i = 1; i <= 3; ++i) {
        cavityArrows[i]->setVisible(true);
        pulseForever(cavityArrows[i]);
    }
}

// The visibility test leaves out teeth already knocked out, because strikeTooth's break animation
// ends by hiding the tooth.
void Dentist_dorvel::moveHammer() {
    moveEye();
    hammerTool->setPosition(touchPoint + Vec2{-2, -90});
    toolTip->setPosition(hammerTool->getPosition() + Vec2{-30, 100});
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex)
        if (boxesOverlap(toolTip, badTeeth[loopIndex]) && badTeeth[loopIndex]->isVisible()) strikeTooth(loopIndex);
}

// Plays one knock-out on its own, without further moves: hammer, tooth, head, sound and particles
// each run on their own timers from this moment. The tooth's break animation decides the end,
// since its last action calls knockOutEnd.
void Dentist_dorvel::strikeTooth(int i) {
    hitIndex = i;
    cavityArrows[i]->stopAllActions();
    cavityArrows[i]->setOpacity(0);
    // Step 21 holds while the tooth breaks. knockOutEnd then returns to 19 for another hammer pick
    // or, after the third tooth, keeps 21 for the new teeth.
    step = 21;
    hammerTool->setPosition(kHammerStrike[i]);
    toothBreakParticle->setPosition(kToothBreak[i]);
    later(this, 1.2f, [this] {
        AudioEngine::resume(toolSoundId);
        toothBreakParticle->resetSystem();
    });
    later(this, 4.9f, [this] {
        AudioEngine::stop(toolSoundId);
        toothBreakParticle->stopSystem();
    });
    // One swing takes 0.8 s and repeats until knockOutEnd stops the hammer's actions.
    hammerTool->runAction(RepeatForever::create(Sequence::create(pause(0.1f), RotateTo::create(0.3f, -20), pause(0.1f),
                                                                 RotateTo::create(0.3f, 0))));
    Sprite* tooth = badTeeth[i];
    const Vec2 at = tooth->getPosition();
    tooth->runAction(Repeat::create(Sequence::create(pause(0.1f), MoveTo::create(0.3f, at + Vec2{1, 1}), pause(0.2f),
                                                     MoveTo::create(0.3f, at - Vec2{1, 1})),
                                    3));
    headAnimation = Animation::create(frames("Zub_Head_Anim_", 4, ".png"), 0.3f);
    // Two actions run side by side: one shows the head after 0.5 s, the other loops its frames
    // after the same wait. The loop has no end of its own and is stopped in knockOutEnd.
    headAnim->runAction(Sequence::create(pause(0.5f), Show::create()));
    headAnim->runAction(RepeatForever::create(Sequence::create(pause(0.5f), Animate::create(headAnimation.get()))));
    headInjury->runAction(Sequence::create(pause(0.7f), Show::create()));
    const std::string prefix = "badteeth_" + std::to_string(i) + "_anim_";
    badToothAnimation = Animation::create({prefix + "1_Zub.png", prefix + "2_Zub.png", prefix + "3_Zub.png"}, 1.4f);
    tooth->runAction(Sequence::create(pause(0.2f), Animate::create(badToothAnimation.get()), Hide::create(),
                                      call([this] { knockOutEnd(); })));
}

void Dentist_dorvel::knockOutEnd() {
    hammerTool->stopAllActions();
    toolEndParticle(badTeeth[hitIndex]->getPosition());
    headInjury->setVisible(false);
    headAnim->setVisible(false);
    headAnim->stopAllActions();
    doneCount += 1;
    if (doneCount == 3) {
        for (int i = 1; i <= 3; ++i) {
            cavityArrows[i]->stopAllActions();
            cavityArrows[i]->setOpacity(255);
            cavityArrows[i]->setVisible(false);
        }
        step = 21;
        tool_come(11);
        doneCount = 0;
        return;
    }
    painSound();
    // Touch opens again only after 0.6 s, when the hammer is back and its thumb reappears, so it
    // cannot be picked up halfway.
    hammerTool->runAction(Sequence::create(pause(0.2f), MoveTo::create(0.4f, hammerThumb->getPosition()), Hide::create(),
                                           call([this] { touchLock = 0; })));
    hammerThumb->runAction(Sequence::create(pause(0.6f), Show::create()));
    step = 19;
}

// Tries the three slots and takes the first visible one under the touch, so the teeth can be
// placed in whatever order the player likes. The result tells the caller whether a tooth was
// taken; on false nothing has changed.
bool Dentist_dorvel::pickNewTooth() {
    for (int i = 1; i <= 3; ++i) {
        // A placed tooth's empty slot offers nothing: its tooth can never be placed again.
        if (!newToothThumbs[i]->isVisible() || !kit::boxContains(newToothThumbs[i], touchPoint)) continue;
        Hand_Stop();
        touchLock = 1;
        step = 22;
        hitIndex = i;
        newToothThumbs[i]->setVisible(false);
        newTeeth[i]->setVisible(true);
        ArrowIndication_Method(badToothMarks[i]->getPosition() + Vec2{-5, 50});
        return true;
    }
    return false;
}

// Only the shadow with the dragged tooth's own number accepts it; passing over another shadow does
// nothing. On a fit the dragged sprite gives way to badToothMarks, which moveRoller later wears
// off, and to the shiny tooth.
void Dentist_dorvel::moveNewTooth() {
    moveEye();
    Sprite* tooth = newTeeth[hitIndex];
    tooth->setPosition(touchPoint);
    Sprite* shadow = toothShadows[hitIndex];
    if (!boxesOverlap(tooth, shadow) || !shadow->isVisible()) return;
    const int i = hitIndex;
    indicationArrow->stopAllActions();
    indicationArrow->setVisible(false);
    toolEndParticle(badToothMarks[i]->getPosition());
    doneCount += 1;
    if (doneCount == 3) {
        step = 23;
        tool_come(12);
        doneCount = 0;
    } else {
        // Teeth remain to be placed, so touch is freed and step returns from 22 to 21, where the
        // next one can be picked.
        touchLock = 0;
        step = 21;
    }
    shadow->setVisible(false);
    badToothMarks[i]->setVisible(true);
    tooth->setVisible(false);
    shinyTeeth[i]->setOpacity(255);
}

void Dentist_dorvel::pickRoller() {
    commonPick();
    rollerThumb->setVisible(false);
    rollerTool->setVisible(true);
    rollerAnimation = Animation::create(frames("Roller_use_", 3, "_Zub.png"), 0.25f);
    slideProgressBarIn("Roller_bar_Zub.png");
    rollerTool->runAction(RepeatForever::create(Animate::create(rollerAnimation.get())));
    toolSoundId = AudioEngine::play2d("Dentist-drill-noise.mp3", true, 1);
    for (int i = 1; i <= 3; ++i) {
        // The broken teeth are hidden by now but keep their positions, which still serve to place
        // the arrows.
        cavityArrows[i]->setPosition(badTeeth[i]->getPosition() + Vec2{-5, 35});
        cavityArrows[i]->setVisible(true);
        pulseForever(cavityArrows[i]);
    }
}

// Fades each mark by 3 a move, 82 moves from 255 to 9, so three marks add 82 × 3 × 0.4, or 98.4,
// to the bar.
void Dentist_dorvel::moveRoller() {
    moveEye();
    rollerTool->setPosition(touchPoint);
    toolTip->setPosition(rollerTool->getPosition() + Vec2{-25, 95});
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) {
        Sprite* mark = badToothMarks[loopIndex];
        if (!boxesOverlap(toolTip, mark) || mark->getOpacity() < 11) continue;
        const int i = loopIndex;
        hitIndex = i;
        rollerParticle->setVisible(true);
        cavityArrows[i]->setVisible(false);
        if (i == 1) starTeethParticle->setPosition(554, 556);
        if (i == 2) starTeethParticle->setPosition(489, 402);
        shiftOpacity(mark, -3);
        addToBar(0.4);
        if (mark->getOpacity() <= 10) {
            doneCount += 1;
            rollerParticle->setVisible(false);
            // The star burst waits half a second, plays for one second and is then stopped. The
            // sequence runs on the activity itself, so it goes on while the roller moves to
            // another mark.
            runAction(Sequence::create(pause(0.5f), call([this] {
                                           starTeethParticle->resetSystem();
                                           AudioEngine::play2d("magical_sound_2.mp3", false, 1);
                                       }),
                                       pause(1), call([this] { starTeethParticle->stopSystem(); })));
            mark->setOpacity(0);
            shinyTeeth[i]->setOpacity(255);
            cavityArrows[i]->stopAllActions();
            cavityArrows[i]->setOpacity(0);
        }
        if (doneCount == 3) {
            stopToolSound();
            // The second rinse starts at step 25; startRinsePass also clears doneCount and sets
            // the bar to 100, which the earlier endings do for themselves.
            startRinsePass(2, 25, 13);
            return;
        }
    }
}
