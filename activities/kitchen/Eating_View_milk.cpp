// Dish 2, the flavoured milk: the jar's lid, powder spooned into the bowl, flavours chosen
// and poured, water from the jug, stirring until the bar is full, and the bowl to the mouth.
#include "activities/kitchen/Eating_View.h"

#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/kitchen/kitchen_moves.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

#include <string>

using namespace engine;
using namespace kitchen;
using kit::boxesOverlap;

namespace {

// Runs the flavoured milk dish as a chain of touchState steps from 3 to 15. After the lid, an even
// state waits for a tool and the odd one above it means the tool is in the hand: a touch takes it,
// moves drag it until its box meets the target, and a release before that sends it back. On
// contact the step's sounds, particles and bowl layers start together with matching pauses.
// Flavours are chosen and poured in 8 and 9, which can repeat, and bowlFlavour carries the last
// one poured on to the stirring.
bool isFlavour(int k) { return k >= 1 && k <= 5; }

// flavoured("Use_Flover_Milk", 3, ".png") gives "Use_Flover_Milk3.png". The number goes in
// unchecked, so callers test it with isFlavour or loop over 1 to 5.
std::string flavoured(const char* stem, int k, const char* tail) { return stem + std::to_string(k) + tail; }

}  // namespace

// These are separate tests, not a chain, so a state set by one is seen by those below it in the
// same touch: once the lid sets touchState to 4, the spoon test runs with the same point, and
// pickable decides it.
void Eating_View::milkBegan(Vec2 p) {
    if (touchState == 3 && pickable(milkPowderLid, nullptr, p)) {
        play("appreciation_sound_4.mp3");
        touchState = 4;
        touchLock = 1;
        Tap_Sound();
        // Two actions run side by side on the lid, one spinning it twice and one carrying it
        // aside. The spoon waits out the same half second before it slides in.
        milkPowderLid->runAction(RotateTo::create(0.5f, Vec3{0, 720, 0}));
        milkPowderLid->runAction(JumpTo::create(0.5f, {689, 156}, 100, 1));
        spoon->runAction(Sequence::create(pause(0.5f), kit::soundCue("MacroTool_Come.mp3"), slide(kLeft)));
        later(1.5f, [this] { OneWayHand(4); });
        scheduleOnce(&Eating_View::touchmanage, 0.5f);
    }
    if (touchState == 4 && pickable(spoon, nullptr, p)) {
        touchLock = 1;
        takeInHand(spoon, spoon);
        touchState = 5;
        // mouthTarget serves as a movable hit box: here it marks the powder, in states 9, 11 and
        // 13 it goes with the hand, and in 15 it stands at the puppy's mouth.
        mouthTarget->setPosition(605, 338);
        spoon->setRotation(-30);
    }
    if (touchState == 6 && pickable(spoon, nullptr, p)) {
        touchLock = 1;
        takeInHand(spoon, spoon);
        touchState = 7;
    }
    if (touchState == 8) chooseFlavour(p);
    // The flavour milk is offered only while flavours are chosen and poured, so that one left
    // on the table can never take a later dish's touches.
    if ((touchState == 8 || touchState == 9) && isFlavour(pickedItem) && pickable(flavourMilkThumb, nullptr, p)) {
        touchState = 9;
        touchLock = 1;
        Tap_Sound();
        flavourMilkThumb->setTexture(flavoured("Use_Flover_Milk", pickedItem, ".png"));
        // When a flavour is already in the bowl, flavourPowderBowl takes on its picture after half
        // a second, so the old powder shows while layer 2 starts again from nothing for the new
        // one.
        if (isFlavour(bowlFlavour))
            flavourPowderBowl->runAction(Sequence::create(pause(0.5f), Show::create(), call([this] {
                                                              flavourPowderBowl->setScale(1);
                                                              flavourPowderBowl->setTexture(flavoured(
                                                                  "flavored_powder_bowl_", bowlFlavour, ".png"));
                                                          })));
        bowlFillLayers[2]->setScale(0);
        heldItemHome = flavourMilkThumb->getPosition();
    }
    if (touchState == 10 && pickable(waterJug, nullptr, p)) {
        touchLock = 1;
        takeInHand(waterJug, waterJug);
        waterJugShadow->setVisible(false);
        touchState = 11;
    }
    if (touchState == 12 && pickable(spoon, nullptr, p)) {
        touchLock = 1;
        takeInHand(spoon, spoon);
        spoon->setRotation(-30);
        progressBack->setVisible(true);
        touchState = 13;
    }
    if (touchState == 14 && pickable(bowlBack, bowlFront, p)) {
        touchLock = 1;
        takeInHand(bowlBack, bowlBack);
        bowlBack->setPosition(p);
        bowlFront->setPosition(p);
        bowlFillLayers[5]->setPosition(p.x, p.y + 50);
        touchState = 15;
        bowlPowder->setVisible(false);
        flavourPowderBowl->setVisible(false);
        bowlShadow->setVisible(false);
        DogAnimation(4);
        play("Dog_Animation_Sound_4.mp3");
        mouthTarget->setPosition(303, 414);
    }
}

void Eating_View::chooseFlavour(Vec2 p) {
    for (int k = 1; k <= 5; ++k) {
        Sprite* thumb = flavourThumbs[k];
        // Tag -1 means a flavour can be chosen, and 1 marks the current choice.
        if (thumb->getTag() != -1 || !pickable(thumb, nullptr, p)) continue;
        HideOneWayHand();
        // A locked flavour just brings up the pop-up; it sets neither touchLock nor pickedItem.
        if (flavourLocks[k]->isVisible()) {
            openUnlockPopup();
            continue;
        }
        touchLock = 1;
        // The milk goes back to the start of its slide, so each choice brings it in from the same
        // place.
        flavourMilkThumb->setPosition(1668, 275);
        Tap_Sound();
        // Resetting all five first frees the flavour chosen before and leaves the new one alone
        // with tag 1.
        for (int i = 1; i <= 5; ++i) flavourThumbs[i]->setTag(-1);
        pickedItem = k;
        thumb->runAction(jellyScaleSequence());
        thumb->setTag(1);
        heldItemHome = thumb->getPosition();
        flavourMilkThumb->setTexture(flavoured("Thumb_Flover_Milk", k, ".png"));
        play("MacroTool_Come.mp3");
        flavourMilkThumb->runAction(slide(kLeft));
        flavourMilkThumb->setVisible(true);
        flavourChosenUnpoured = true;
        later(1, [this] { OneWayHand(6); });
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
        return;
    }
}

// In states 5, 7, 9 and 11 a hit moves touchState on within the same call. Later moves of that
// drag no longer match the branch, so its sounds and animations start once, and the release finds
// no held state in milkEnded and leaves the running animation alone.
void Eating_View::milkMoved(Vec2 p) {
    if (touchState == 5) {
        spoon->setPosition(p);
        toolHitBox->setPosition(p);
        if (!boxesOverlap(spoon, mouthTarget)) return;
        spoon->setPosition(680, 398);
        play("FV_Shovel.mp3");
        spoon->runAction(Spawn::create(MoveTo::create(0.5f, {652, 395}), jellyScaleSequence()));
        // The texture changes after half a second, when the move started on the line above has
        // brought the spoon to the end of its scoop.
        spoon->runAction(Sequence::create(pause(0.5f), call([this] { spoon->setTexture("spoon_use_1_tolla.png"); })));
        ToolCompleteParticle({615, 371}, 1, 1, "ToolEndParticle_2.plist");
        later(0.5f, [this] { OneWayHand(5); });
        scheduleOnce(&Eating_View::touchmanage, 0.5f);
        touchState = 6;
    } else if (touchState == 7) {
        spoon->setPosition(p);
        if (!boxesOverlap(spoon, bowlFront)) return;
        Intersects_Sound();
        // Everything in this pour keeps one clock: the sound, the flour and layer 1 start at 0.5
        // seconds and end at 3.5, when bowlPowder replaces the layer and the burst fires. The
        // sound loops until it is stopped through loopSoundId, which holds one sound at a time.
        runAction(Sequence::create(pause(0.5f), call([this] { loopSoundId = AudioEngine::play2d("sauce_pour.mp3", true); }),
                                   pause(3), call([this] { AudioEngine::stop(loopSoundId); })));
        spoon->runAction(Sequence::create(hop(0.5f, {401, 399}), pause(3),
                                          call([this] { spoon->setTexture("spoon_use_2_tolla.png"); }),
                                          MoveTo::create(0.5f, heldItemHome)));
        flourParticle->runAction(Sequence::create(pause(0.5f), Show::create(), pause(3), Hide::create()));
        bowlFillLayers[1]->runAction(Sequence::create(pause(0.5f), ScaleTo::create(3, 1, 1), Hide::create()));
        bowlPowder->runAction(Sequence::create(pause(3.5f), Show::create()));
        ToolCompleteParticle({334, 293}, 1, 3.5f, "ToolEndParticle_2.plist");
        requestToolOut(3, 4);
        touchState = 8;
    } else if (touchState == 9) {
        flavourMilkThumb->setPosition(p);
        mouthTarget->setPosition(p);
        if (!boxesOverlap(mouthTarget, bowlFront) || !isFlavour(pickedItem)) return;
        // The delayed steps use this copy because pickedItem can be set to another flavour before
        // they run, the last of them 3.5 seconds from now.
        const int poured = pickedItem;
        Intersects_Sound();
        runAction(Sequence::create(pause(0.5f), call([this] { loopSoundId = AudioEngine::play2d("sauce_pour.mp3", true); }),
                                   pause(3), call([this] { AudioEngine::stop(loopSoundId); })));
        flavourMilkThumb->runAction(Sequence::create(pause(0.5f), call([this, poured] {
                                                         flavourMilkThumb->setTexture(
                                                             flavoured("flvr_milk_powder_use_", poured, "_tolla.png"));
                                                     })));
        flavourMilkThumb->runAction(Sequence::create(
            hop(0.5f, {434, 423}), pause(3),
            call([this, poured] { flavourMilkThumb->setTexture(flavoured("Use_Flover_Milk", poured, ".png")); }),
            MoveTo::create(0.5f, heldItemHome), kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        ToolCompleteParticle({333, 300}, 1, 4, "ToolEndParticle_3.plist");
        bowlFillLayers[2]->setTexture(flavoured("flavored_powder_bowl_", poured, ".png"));
        // bowlFlavour changes once the layer has grown to full size, at 3.5 seconds; until then it
        // still names the powder poured before.
        bowlFillLayers[2]->runAction(Sequence::create(pause(0.5f), ScaleTo::create(3, 1, 1),
                                                      call([this, poured] { bowlFlavour = poured; })));
        // The button is hidden during the pour and returns at 4.5 seconds, half a second after the
        // milk is back in its place.
        doneButton->setVisible(false);
        doneButton->runAction(Sequence::create(pause(4.5f), Show::create()));
        flavourChosenUnpoured = false;
        scheduleOnce(&Eating_View::touchmanage, 5.5f);
        // Going back to 8 rather than on to 10 lets another flavour be chosen and poured.
        touchState = 8;
    } else if (touchState == 11) {
        waterJug->setPosition(p);
        mouthTarget->setPosition(p);
        if (!boxesOverlap(mouthTarget, bowlFront)) return;
        Intersects_Sound();
        runAction(Sequence::create(pause(1),
                                   call([this] { loopSoundId = AudioEngine::play2d("water_pouring_sound.mp3", true); }),
                                   pause(2), call([this] { AudioEngine::stop(loopSoundId); })));
        // The dragged jug disappears after its hop, and waterJugPour, a separate sprite, takes
        // over: it plays frames 2 to 7, flies to heldItemHome and slides out.
        waterJug->runAction(Sequence::create(hop(0.5f, {416, 417}), Hide::create()));
        std::vector<std::string> frames;
        for (int f = 2; f <= 7; ++f) frames.push_back("water_jug_ani_" + std::to_string(f) + "_tolla.png");
        waterJugPour->runAction(Sequence::create(pause(0.5f), Show::create(), newFrameAnimate(frames, 0.5f),
                                                 MoveTo::create(0.5f, heldItemHome),
                                                 kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        bowlFillLayers[3]->runAction(Sequence::create(pause(0.5f), ScaleTo::create(3, 1, 1)));
        ToolCompleteParticle({333, 300}, 1, 3.5f, "ToolEndParticle_3.plist");
        requestToolCome(5, 5.1f);
        touchState = 12;
    } else if (touchState == 13) {
        stir(p);
    } else if (touchState == 15) {
        bowlBack->setPosition(p);
        bowlFront->setPosition(p);
        bowlFillLayers[5]->setPosition(p.x, p.y + 37);
        if (!boxesOverlap(bowlBack, mouthTarget)) return;
        loopSoundId = AudioEngine::play2d("drink.mp3", true);
        DogAnimation(2);
        bowlBack->setPosition(325, 296);
        bowlFront->setPosition(325, 296);
        // The milk's surface sits 37 above the bowl's position, here at y 333. It has shrunk to
        // nothing by 3.5 seconds, which is when the drinking loop stops and the bowl starts to
        // leave.
        bowlFillLayers[5]->setPosition(325, 296 + 37);
        bowlFillLayers[5]->runAction(Sequence::create(pause(0.5f), ScaleTo::create(3, 0), call([this] {
                                                          AudioEngine::stop(loopSoundId);
                                                          play("Dog_Animation_Sound_1.mp3");
                                                          DogAnimation(4);
                                                      })));
        for (Sprite* part : {bowlBack, bowlFront})
            part->runAction(Sequence::create(pause(3.5f), kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        endDishAfter(6.3f);
    }
}

// Runs for each move in state 13. A move that keeps the hit box on the surface adds one percent,
// so a bar at 0 finishes on the 98th such move. Letting go hides the bar but keeps its percentage
// for the next try.
void Eating_View::stir(Vec2 p) {
    Sprite* surface = bowlFillLayers[5];
    spoon->setPosition(p);
    mouthTarget->setPosition(p.x - 10, p.y - 40);
    // Once stirring has started the spoon and the box stay over the bowl.
    auto clamp = [this] {
        for (Node* n : {static_cast<Node*>(spoon), static_cast<Node*>(mouthTarget)}) {
            Vec2 at = n->getPosition();
            if (at.x >= 415) at.x = 414;
            if (at.x <= 267) at.x = 268;
            if (at.y >= 355) at.y = 354;
            if (at.y <= 348) at.y = 349;
            n->setPosition(at);
        }
    };
    if (!boxesOverlap(mouthTarget, surface)) {
        // The spoon's opacity doubles as the mark that stirring has started. Until the first hit
        // sets it to Picked the spoon follows the finger freely, and milkEnded puts it back to
        // Free.
        if (spoon->getOpacity() == OpacityState::Picked) clamp();
        return;
    }
    spoon->setTexture("spoon_mixing_tolla.png");
    spoon->setOpacity(OpacityState::Picked);
    // The four earlier layers are moved out of sight, since the animated surface now stands for
    // the bowl's contents.
    for (int i = 1; i <= 4; ++i) bowlFillLayers[i]->setPosition(2000, 2000);
    clamp();
    throttledSound("mix.mp3", 0.74f);
    // The flavour last poured, which the stirring shows, whatever flavour was chosen after it.
    const int flavour = isFlavour(bowlFlavour) ? bowlFlavour : 1;
    std::vector<std::string> frames;
    for (int f = 1; f <= 3; ++f)
        frames.push_back("flavored_milk_" + std::to_string(flavour) + "_ani_" + std::to_string(f) + "_tolla.png");
    Animate* mixing = newFrameAnimate(frames, 0.5f);
    // This runs on move after move, and without the flag each one would start another animation on
    // the surface.
    if (mixAnimationStarted == 0) {
        mixAnimationStarted = 1;
        surface->setVisible(true);
        surface->runAction(mixing);
    }
    progressBar->setPercentage(progressBar->getPercentage() + 1);
    if (progressBar->getPercentage() < 98) return;

    ToolCompleteParticle({334, 315}, 1, 0, "ToolEndParticle_3.plist");
    AudioEngine::stop(loopSoundId);
    background->stopAllActions();
    progressBar->setPercentage(100);
    ProgressTimer* bar = progressBar;
    // The bar is emptied after it is hidden, so the drop from 100 is not seen. Grating the cheese
    // in the sandwich dish fills the same bar.
    progressBack->runAction(Sequence::create(pause(0.1f), Hide::create(), call([bar] { bar->setPercentage(0); })));
    spoon->setTexture("spoon_use_2_tolla.png");
    spoon->runAction(Sequence::create(MoveTo::create(0.5f, heldItemHome), kit::soundCue("MacroTool_Come.mp3"),
                                      slide(kRight)));
    // The state changes while the finger is still down, so the release finds 14 and does not send
    // the spoon home a second time.
    touchState = 14;
    later(1.5f, [this] { OneWayHand(16); });
    scheduleOnce(&Eating_View::touchmanage, 1.5f);
}

void Eating_View::milkEnded() {
    // The inner lambda holds hint by value because it runs after this call has returned. It gives
    // the touch back and shows how to pick the tool up again.
    auto unlockWithHint = [this](int hint) {
        return [this, hint] {
            touchLock = 0;
            OneWayHand(hint);
        };
    };
    if (touchState == 5) {
        spoon->setRotation(0);
        flyHome(spoon, spoon, true, unlockWithHint(4));
        touchState = 4;
    } else if (touchState == 7) {
        flyHome(spoon, spoon, true, unlockWithHint(5));
        touchState = 6;
    } else if (touchState == 9) {
        play("tool_back_to_place.mp3");
        if (isFlavour(pickedItem)) flavourThumbs[pickedItem]->setTag(-1);
        const int chosen = pickedItem;
        // The milk changes from its in-use picture back to the thumb picture of the flavour that
        // was dragged. touchState stays at 9, which milkBegan accepts for the milk just as it does
        // 8.
        flyHome(flavourMilkThumb, flavourMilkThumb, false, [this, chosen] {
            if (isFlavour(chosen)) flavourMilkThumb->setTexture(flavoured("Thumb_Flover_Milk", chosen, ".png"));
            touchLock = 0;
            OneWayHand(6);
        });
    } else if (touchState == 11) {
        flyHome(waterJug, waterJug, true, unlockWithHint(7));
        waterJugShadow->runAction(Sequence::create(pause(0.5f), Show::create()));
        touchState = 10;
    } else if (touchState == 13) {
        progressBack->setVisible(false);
        spoon->setTexture("spoon_use_2_tolla.png");
        flyHome(spoon, spoon, true, unlockWithHint(7));
        spoon->setOpacity(OpacityState::Free);
        touchState = 12;
    } else if (touchState == 15) {
        play("tool_back_to_place.mp3");
        // The bowl goes to its shadow's point, not to where it was picked up.
        bowlBack->runAction(Sequence::create(flight({339, 191}), call([this] {
                                                 touchLock = 0;
                                                 OneWayHand(16);
                                             })));
        // The three parts fly side by side, and the back one alone carries the unlock. The surface
        // ends at y 228, which is 191 + 37, the same height above the bowl as during the drag.
        bowlFront->runAction(flight({339, 191}));
        bowlFillLayers[5]->runAction(flight({339, 228}));
        touchState = 14;
    }
}
