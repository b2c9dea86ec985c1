// The dentist's release of a held tool, its hint hand and arrows, its sounds and praise bursts,
// and the end of the activity with the Next button.
#include "activities/dentist/Dentist_dorvel.h"

#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/coin_panal.h"

#include <string>

using namespace engine;

namespace {

// Has to equal the constant of the same name in the flow file: arrivals place the pipe there, and
// a release must bring it back to that spot, not to a second one. The sucker's rest below is
// paired in the same way.
constexpr Vec2 kPipeRest{77, 271};
constexpr Vec2 kSuckerRest{715, 311};

void play(const std::string& file) { AudioEngine::play2d(file, false, 1); }

// Builds the name from prefix, number and extension, so "pain_sound_" with 4 plays
// pain_sound_4.mp3. The range passed in has to match the numbered files that exist.
void playNumbered(const char* prefix, int lo, int hi) {
    play(prefix + std::to_string(Random::randomInt(lo, hi)) + ".mp3");
}

}  // namespace

// Runs for touches that picked nothing as well; releaseTool sorts those out by finding no held
// state.
void Dentist_dorvel::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    releaseTool();
}

// Swaps the large tool for its thumbnail without a gap: the tool waits 0.2 s, flies 0.5 s and
// hides, and the thumbnail shows at the same 0.7 s. The target is read at the call, so the
// thumbnail must already be in its final place.
void Dentist_dorvel::glideHome(Sprite* tool, Sprite* thumb, std::function<void()> thenThumb) {
    tool->runAction(Sequence::create(DelayTime::create(0.2f),
                                     EaseBackOut::create(MoveTo::create(0.5f, thumb->getPosition())), Hide::create()));
    thumb->runAction(Sequence::create(DelayTime::create(0.7f), Show::create(),
                                      CallFunc::create([fn = std::move(thenThumb)] {
                                          // An empty function would throw when called, and the
                                          // callers that want no hint pass nullptr.
                                          if (fn) fn();
                                      })));
}

// For the pipe and sucker, which have no thumbnail and stay visible at rest. The hint is handed on
// unchecked, so callers give a real function here.
void Dentist_dorvel::glideToRest(Sprite* tool, Vec2 rest, std::function<void()> hint) {
    tool->runAction(Sequence::create(DelayTime::create(0.2f), EaseBackOut::create(MoveTo::create(0.5f, rest)),
                                     CallFunc::create(std::move(hint))));
}

// Undoes a pick: the branch for the held tool silences it, sends it back, schedules the unlock and
// steps back by one, so the same tool can be picked again. Progress already made is not touched.
// The rinse branches are reached only when step itself holds no tool.
void Dentist_dorvel::releaseTool() {
    auto unlockAfter = [this](float seconds) { scheduleOnce(&Dentist_dorvel::touchMethod, seconds); };
    // Ends the sound cooldown early. Without it a tool picked up again soon after would work in
    // silence until the rest of the old delay had passed.
    auto stopCooldown = [this] { toolTip->stopAllActions(); };
    auto pipeHint = [this] { hintFrom(waterPipe, mouthWater); };
    auto suckerHint = [this] { hintFrom(waterSucker, mouthWater); };

    if (step == 2) {
        const Vec2 thumb = tweezersThumb->getPosition();
        // Each sprite gets its own sequence, since one action object can drive only one node. Open
        // and closed pair travel together, so whichever is showing reaches the thumbnail.
        for (Sprite* piece : {tweezersClosed, tweezersOpen})
            piece->runAction(Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.5f, thumb), Hide::create()));
        tweezersThumb->runAction(Sequence::create(DelayTime::create(0.7f), Show::create(), CallFunc::create([this] {
            // The hint returns only while no bit has been dealt with; after that the player knows
            // the gesture.
            if (doneCount == 0) hintFrom(tweezersThumb, foodBits[1]);
        })));
        unlockAfter(0.8f);
        step = 1;
    } else if (step == 4) {
        // The bit travels with the tweezers to one common point, and nothing is hidden, because
        // step 3 waits for a touch on the open tweezers lying there.
        for (Sprite* held : {tweezersClosed, tweezersOpen, foodBits[hitIndex]})
            held->runAction(Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.5f, tweezersPickPoint)));
        unlockAfter(0.8f);
        step = 3;
    } else if (step == 6) {
        freshenerSpray->setVisible(false);
        stopToolSound();
        stopCooldown();
        glideHome(freshenerTool, freshenerThumb, [this] { hintFrom(freshenerThumb, greenBreath); });
        unlockAfter(0.7f);
        step = 5;
    } else if (step == 8) {
        stopToolSound();
        stopCooldown();
        glideHome(tongueCleanerTool, tongueCleanerThumb, [this] { hintFrom(tongueCleanerThumb, tongueDirt); });
        unlockAfter(0.7f);
        step = 7;
    } else if (step == 10) {
        // Stopping the system ends emission but lets the particles already in the air fade out,
        // where the freshener's spray is simply hidden.
        drillParticle->stopSystem();
        stopToolSound();
        glideHome(drillTool, drillThumb, nullptr);
        // Cancels a scheduled call that would otherwise light the cavity arrows after the drill
        // has been laid down.
        unschedule(&Dentist_dorvel::HandIndication_Arr);
        unlockAfter(0.7f);
        step = 9;
    } else if (step == 12) {
        scalerYellowParticle->stopSystem();
        scalerGreenParticle->stopSystem();
        stopToolSound();
        stopCooldown();
        glideHome(scalerTool, scalerThumb, nullptr);
        for (int i = 1; i <= 4; ++i) cavityArrows[i]->setVisible(false);
        unlockAfter(0.7f);
        step = 11;
    } else if (step == 14) {
        stopToolSound();
        stopCooldown();
        glideHome(toothbrushTool, toothbrushThumb, [this] { hintFrom(toothbrushThumb, toothbrushDirt); });
        unlockAfter(0.7f);
        step = 13;
    } else if (step == 16) {
        pipeWater->setVisible(false);
        stopToolSound();
        glideToRest(waterPipe, kPipeRest, pipeHint);
        unlockAfter(0.7f);
        step = 15;
    } else if (step == 18) {
        stopToolSound();
        stopCooldown();
        glideToRest(waterSucker, kSuckerRest, suckerHint);
        unlockAfter(0.7f);
        step = 17;
    } else if (step == 20) {
        stopToolSound();
        stopCooldown();
        glideHome(hammerTool, hammerThumb, nullptr);
        unlockAfter(0.7f);
        step = 19;
    } else if (step == 22) {
        // newTeeth and newToothThumbs share their index, so the tooth returns to its own place on
        // the tray.
        glideHome(newTeeth[hitIndex], newToothThumbs[hitIndex], nullptr);
        unlockAfter(0.7f);
        step = 21;
    } else if (step == 24) {
        rollerParticle->setVisible(false);
        stopToolSound();
        stopCooldown();
        glideHome(rollerTool, rollerThumb, nullptr);
        for (int i = 1; i <= 3; ++i) cavityArrows[i]->setVisible(false);
        unlockAfter(0.7f);
        step = 23;
    } else if (rinseSubState == 2) {
        // The water must go at once, or it would keep pouring while the pipe glides back.
        pipeWater->setVisible(false);
        stopToolSound();
        glideToRest(waterPipe, kPipeRest, pipeHint);
        unlockAfter(0.7f);
        rinseSubState = 1;
    } else if (rinseSubState == 4) {
        stopToolSound();
        stopCooldown();
        glideToRest(waterSucker, kSuckerRest, suckerHint);
        unlockAfter(0.7f);
        rinseSubState = 3;
    } else {
        // Nothing was in hand, so the lock stays as it is and the return sound below is skipped.
        return;
    }
    // Common to all the branches above; at 0.5 s it sounds just before the tool lands at 0.7 s.
    scheduleOnce(&Dentist_dorvel::tool_come_sound, 0.5f);
}

// Puts the hand at the start first, since the loop's first lap moves it from wherever it stands.
// Positions are read once and used as they are, so both nodes should be at rest, in coordinates
// that agree with the hand's.
void Dentist_dorvel::hintFrom(Node* start, Node* target) {
    sceneHintHand->setPosition(start->getPosition());
    handOneway(target->getPosition(), start->getPosition());
}

// Endless lap of 1.9 s: a 0.1 s wait, 0.8 s gliding visibly to the target, 0.5 s resting there,
// then 0.5 s back while hidden, so only the forward stroke is seen. Hand_Stop ends it.
void Dentist_dorvel::handOneway(Vec2 target, Vec2 start) {
    sceneHintHand->setScale(0.7f);
    sceneHintHand->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), Show::create(), MoveTo::create(0.8f, target), DelayTime::create(0.5f),
                         Hide::create(), MoveTo::create(0.5f, start))));
}

// Also plays the touch sound, so it serves as the audible answer to a pick even when no hint was
// running.
void Dentist_dorvel::Hand_Stop() {
    sceneHintHand->stopAllActions();
    sceneHintHand->setVisible(false);
    play("touch_.mp3");
}

// Moves to the point before Show, so an arrow that was hidden is not seen travelling. The pulse
// then runs between scales 0.6 and 0.8 until Arrow_Stop.
void Dentist_dorvel::ArrowIndication_Method(Vec2 point) {
    indicationArrow->setScale(0.7f);
    indicationArrow->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.1f, point), DelayTime::create(0.2f), Show::create(), ScaleTo::create(0.5f, 0.6f),
                         DelayTime::create(0.2f), ScaleTo::create(0.5f, 0.8f))));
}

// Visibility and scale stay as they were, unlike in Hand_Stop, so hiding the arrow is left to the
// caller.
void Dentist_dorvel::Arrow_Stop() { indicationArrow->stopAllActions(); }

// Changes scale only; position and visibility are the caller's business. One lap takes a second.
void Dentist_dorvel::pulseForever(Node* arrow) {
    arrow->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.6f), ScaleTo::create(0.5f, 0.8f))));
}

// The unused float gives it the signature the scheduler needs. The loop starts at 1 because entry
// 0 of the family is empty.
void Dentist_dorvel::HandIndication_Arr(float) {
    for (loopIndex = 1; loopIndex <= 6; ++loopIndex) {
        cavityArrows[loopIndex]->setVisible(true);
        pulseForever(cavityArrows[loopIndex]);
    }
}

void Dentist_dorvel::catSound() { playNumbered("Dog_Animation_Sound_", 1, 5); }

void Dentist_dorvel::painSound() { playNumbered("pain_sound_", 1, 6); }

void Dentist_dorvel::appriciationSound() { playNumbered("appreciation_sound_", 1, 11); }

void Dentist_dorvel::PopupSound(float) { play("open_the_popup 2.mp3"); }

void Dentist_dorvel::tool_come_sound(float) { play("tool_comes in-1.mp3"); }

// Praise at a point in this layer's coordinates, with voice, burst and magic sound drawn
// independently. The member is overwritten by each call, while earlier bursts stay on as children
// of the layer.
void Dentist_dorvel::toolEndParticle(Vec2 point) {
    const int voice = Random::randomInt(1, 11);
    const int burst = Random::randomInt(1, 12);
    const int magic = Random::randomInt(1, 10);
    toolEndBurst = ParticleSystemQuad::create("tool_end_ezu_" + std::to_string(burst) + ".plist");
    toolEndBurst->setPosition(point);
    toolEndBurst->setScale(1);
    addChild(toolEndBurst, 10);
    // Global order overrides the tree order, lifting the burst over nodes left at the default 0
    // whichever layer they are in.
    toolEndBurst->setGlobalZOrder(20);
    play("appreciation_sound_" + std::to_string(voice) + ".mp3");
    play("magical_sound_" + std::to_string(magic) + ".mp3");
}

// The closing burst, called by arrival 14.
void Dentist_dorvel::fullScreenPartical(Vec2 point) {
    const int n = Random::randomInt(1, 8);
    endParticle = ParticleSystemQuad::create("tool_end_Dorvel_" + std::to_string(n) + ".plist");
    endParticle->setPosition(point);
    endParticle->setScale(1);
    addChild(endParticle, 10);
    // Overrides the duration in the particle file, so the emission ends after one second whichever
    // file was drawn.
    endParticle->setDuration(1);
    // Above the praise bursts at 20, which may still be on screen.
    endParticle->setGlobalZOrder(200);
    // Requested right away, while the trays and the mouth are still leaving.
    NextButtonReveal(coin_Dentist, {152, 972});
}
