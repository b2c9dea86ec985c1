// Dishes 4 and 5: the burger built layer by layer from the tray and fed to the puppy, and the
// barbeque threaded piece by piece, laid on the stove, cooked over the fire and eaten.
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

// State 19 draws the held layer 50 above the finger, and the overlap test uses that raised place:
// a touch at y 200 tests the sprite at y 250.
constexpr float kLift = 50;

}  // namespace

// State 18 waits for an ingredient and 22 for the finished stack. An accepted pick takes the lock
// and moves on to the matching drag state, which burgerMoved and burgerEnded then read.
void Eating_View::burgerBegan(Vec2 p) {
    if (touchState == 18) {
        for (int i = 1; i <= 13; ++i) {
            // Opacity doubles as the thumb's state: a landing sets it to Picked, so a used
            // ingredient fails this test and cannot be picked twice.
            if (burgerThumbs[i]->getOpacity() != OpacityState::Free || !pickable(burgerThumbs[i], burgerHeld[i], p))
                continue;
            touchLock = 1;
            // Thumbs count from 1 but layers from 0, so thumb 5 gives pickedItem 4 and later pops
            // burgerLayers[4]. The other handlers add the 1 back to find the held sprite.
            pickedItem = i - 1;
            takeInHand(burgerThumbs[i], burgerHeld[i]);
            // The ingredient on offer decides the drag, not the sprite under the finger.
            touchState = itemIndex == 1 ? 20 : itemIndex == 11 ? 21 : 19;
            break;
        }
    }
    if (touchState == 22 && pickable(burgerStack, nullptr, p)) {
        touchLock = 1;
        takeInHand(burgerStack, burgerStack);
        touchState = 23;
        // The drop target is placed at pick time, because state 23 tests the stack against it on
        // every move.
        mouthTarget->setPosition(313, 493);
    }
}

// Each drag follows the finger and returns early until the boxes meet. In states 19, 20 and 21 the
// hit also changes the state at once, so the landing runs a single time and the later release
// finds no drag to send home.
void Eating_View::burgerMoved(Vec2 p) {
    const int held = pickedItem + 1;
    // Slot 0 is unused, so the range check keeps a stale pickedItem from indexing the sprite
    // tables.
    const bool validHeld = held >= 1 && held <= 13;
    if (touchState == 19 && validHeld) {
        Sprite* item = burgerHeld[held];
        item->setPosition(p.x, p.y + kLift);
        if (!boxesOverlap(item, burgerPlate)) return;
        Intersects_Sound();
        burgerThumbs[held]->setOpacity(OpacityState::Picked);
        item->runAction(Sequence::create(hop(0.5f, burgerStack->getPosition()), Hide::create()));
        // With itemIndex 0 the whole stack pops. Later ingredients pop their own layer, and the 1
        // to 12 bound keeps the index inside the 13-entry table.
        if (itemIndex < 1)
            layerPop(burgerStack);
        else if (pickedItem >= 1 && pickedItem <= 12)
            layerPop(burgerLayers[pickedItem]);
        ToolCompleteParticle({228, 238}, 1, 1, "ToolEndParticle_3.plist");
        // The count before this landing picks the follow-up: 0, 1, 4, 5, 6, 9 and 11 send a tool
        // out, 2, 3, 7 and 8 go straight to touchmanage, and 10 asks for neither.
        const int before = placedCount++;
        if (before == 0 || before == 1 || before == 4 || before == 5 || before == 6 || before == 9 || before == 11)
            requestToolOut(5, 0.1f);
        else if (before != 10)
            scheduleOnce(&Eating_View::touchmanage, 0.1f);
        // The twelfth landing had a count of 11 before it, which took the tool-out branch, so
        // touchmanage is scheduled here without a second request from above. State 22 then lets
        // the stack itself be picked.
        if (placedCount == 12) {
            touchState = 22;
            later(1, [this] { OneWayHand(9); });
            scheduleOnce(&Eating_View::touchmanage, 1.1f);
        } else {
            touchState = 18;
        }
    } else if (touchState == 20) {
        // The pour uses fixed slots, bottle 2 and layer 1, whatever pickedItem holds.
        Sprite* bottle = burgerHeld[2];
        bottle->setPosition(p);
        if (!boxesOverlap(bottle, burgerStack)) return;
        burgerThumbs[2]->setOpacity(OpacityState::Picked);
        loopSoundId = AudioEngine::play2d("sauce_pour.mp3", true);
        bottle->setRotation(0);
        burgerLayers[1]->setScale(1);
        // The layer starts transparent at full scale and fades in over 2 s, so the sauce is fully
        // there half a second before sound and particles stop at 2.5 s.
        burgerLayers[1]->setOpacity(0);
        burgerLayers[1]->runAction(FadeTo::create(2, 255));
        burgerMayoPour->resetSystem();
        zigzagPour(bottle);
        burgerMayoPour->runAction(Sequence::create(pause(2.5f), call([this] {
                                                       AudioEngine::stop(loopSoundId);
                                                       burgerMayoPour->stopSystem();
                                                   })));
        ToolCompleteParticle({228, 238}, 1, 2.5f, "ToolEndParticle_3.plist");
        // The next tool waits 4.7 s, well past the 2.5 s pour, while the state returns to 18
        // immediately so that lifting the finger does not interrupt the bottle's own actions.
        requestToolCome(8, 4.7f);
        touchState = 18;
    } else if (touchState == 21) {
        Sprite* bottle = burgerHeld[12];
        bottle->setPosition(p);
        if (!boxesOverlap(bottle, burgerStack)) return;
        // This pour adds to the count that must reach 12; the state 20 pour does not add to it
        // here.
        ++placedCount;
        burgerThumbs[12]->setOpacity(OpacityState::Picked);
        loopSoundId = AudioEngine::play2d("sauce_pour.mp3", true);
        bottle->setRotation(0);
        burgerLayers[11]->setScale(1);
        burgerLayers[11]->setOpacity(0);
        burgerLayers[11]->runAction(FadeTo::create(2, 255));
        burgerTandooriPour->resetSystem();
        bottle->setPosition(315, 452);
        // Sound and particles stop inside the bottle's own sequence, before it turns back and
        // leaves, so changing the steps ahead of that call also changes the length of the pour.
        bottle->runAction(Sequence::create(jellyScaleSequence(), pause(0.7f), jellyScaleSequence(), call([this] {
                                               AudioEngine::stop(loopSoundId);
                                               burgerTandooriPour->stopSystem();
                                           }),
                                           RotateTo::create(0.5f, 140), MoveTo::create(0.5f, heldItemHome), pause(0.1f),
                                           kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        ToolCompleteParticle({228, 238}, 1, 2.5f, "ToolEndParticle_3.plist");
        requestToolCome(8, 4.7f);
        touchState = 18;
        burgerTrayShadow->runAction(slide(kRight));
        burgerTray->runAction(slide(kRight));
    } else if (touchState == 23) {
        burgerStack->setPosition(p);
        if (!boxesOverlap(burgerStack, mouthTarget)) return;
        burgerPlateShadow->runAction(Sequence::create(kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        burgerPlate->runAction(slide(kRight));
        Intersects_Sound();
        // Two sequences share this timing. The layer starts the eating loop at 0.5 s, when the
        // stack's hop ends, and the stack stops it at 0.5 + 2 = 2.5 s, when it has shrunk away and
        // mood 4 begins. Change one and the other must follow.
        runAction(Sequence::create(pause(0.5f), call([this] {
                                       DogAnimation(2);
                                       loopSoundId = AudioEngine::play2d("eating.mp3", true);
                                   }),
                                   pause(2), call([this] {
                                       DogAnimation(4);
                                       play("Dog_Animation_Sound_3.mp3");
                                   })));
        burgerStack->runAction(Sequence::create(hop(0.5f, mouthTarget->getPosition()), ScaleTo::create(2, 0),
                                                call([this] { AudioEngine::stop(loopSoundId); })));
        ToolCompleteParticle({307, 500}, 1, 2.5f, "ToolEndParticle_3.plist");
        endDishAfter(5.3f);
    }
}

// Handles a release that missed its target. The state steps back at once, but the lock opens when
// the flight home ends, so nothing new is picked while the sprite is travelling.
void Eating_View::burgerEnded() {
    const int held = pickedItem + 1;
    if ((touchState == 19 || touchState == 20 || touchState == 21) && held >= 1 && held <= 13) {
        flyHome(burgerHeld[held], burgerThumbs[held], true, [this] {
            touchLock = 0;
            OneWayHand(8);
        });
        touchState = 18;
    } else if (touchState == 23) {
        DogAnimation(3);
        flyHome(burgerStack, burgerStack, true, [this] { touchLock = 0; });
        touchState = 22;
    }
}

// Threading alternates between 24 and 25 until nine pieces are on. The skewer then goes through
// three pick and drag pairs: 26 and 27, 28 and 29, 30 and 31.
void Eating_View::barbequeBegan(Vec2 p) {
    if (touchState == 24 && skewerSlot >= 1 && skewerSlot <= 9) {
        for (int k = 1; k <= 27; ++k) {
            Sprite* piece = barbequePieces[k];
            if (piece->getOpacity() != OpacityState::Free || !pickable(piece, skewerShows[skewerSlot], p)) continue;
            touchLock = 1;
            pickedItem = k;
            // Whichever piece is picked, the hand shows the next skewer place's piece.
            takeInHand(piece, skewerShows[skewerSlot]);
            touchState = 25;
            break;
        }
    }
    // Returns false without touching the state when the pick is refused, so callers do their
    // scaling and target placement for an accepted pick alone.
    auto pickSkewer = [this, p](int next) {
        if (!pickable(skewer, nullptr, p)) return false;
        touchLock = 1;
        takeInHand(skewer, skewer);
        touchState = next;
        return true;
    };
    if (touchState == 26 && pickSkewer(27)) {
        skewer->setScale(0.6f);
        // One target sprite serves all three skewer drags, so each pick has to move it to that
        // drag's destination.
        mouthTarget->setPosition(655, 150);
    }
    if (touchState == 28 && pickSkewer(29)) {
        skewer->setScale(0.6f);
        mouthTarget->setPosition(319, 341);
        progressBack->setVisible(true);
    }
    if (touchState == 30 && pickSkewer(31)) mouthTarget->setPosition(308, 494);
}

void Eating_View::barbequeMoved(Vec2 p) {
    if (touchState == 25 && skewerSlot >= 1 && skewerSlot <= 9 && pickedItem >= 1 && pickedItem <= 27) {
        Sprite* inHand = skewerShows[skewerSlot];
        inHand->setPosition(p);
        // The target rides under the finger here, and its box, not the piece's, decides when the
        // skewer is reached.
        mouthTarget->setPosition(p);
        if (!boxesOverlap(mouthTarget, skewer)) return;
        Intersects_Sound();
        barbequePieces[pickedItem]->setOpacity(OpacityState::Picked);
        inHand->runAction(Sequence::create(hop(0.5f, skewer->getPosition()), Hide::create()));
        layerPop(skewerSticks[skewerSlot]);
        ToolCompleteParticle({352, 274}, 1, 1, "ToolEndParticle_3.plist");
        ++placedCount;
        requestToolOut(6, 0);
        touchState = 24;
        // The ninth piece, taking the count from 8 to 9, overrides the 24 just set and opens the
        // skewer for picking.
        if (placedCount == 9) {
            touchState = 26;
            later(1, [this] { OneWayHand(11); });
            scheduleOnce(&Eating_View::touchmanage, 1);
        }
    } else if (touchState == 27) {
        skewer->setPosition(p);
        if (!boxesOverlap(skewer, mouthTarget)) return;
        play("put.mp3");
        skewer->setPosition(542, 180);
        touchState = 28;
        requestToolCome(12, 0.3f);
    } else if (touchState == 29) {
        skewer->setPosition(p);
        if (!boxesOverlap(skewer, mouthTarget)) return;
        // Steam and the cooking loop run from 0.5 s to 5.5 s, inside the 6 s that the progress bar
        // takes to fill.
        runAction(Sequence::create(pause(0.5f), call([this] {
                                       steamParticle->setVisible(true);
                                       loopSoundId = AudioEngine::play2d("stove_tolla.mp3", true);
                                   }),
                                   pause(5), call([this] {
                                       AudioEngine::stop(loopSoundId);
                                       steamParticle->setVisible(false);
                                   })));
        Intersects_Sound();
        skewer->runAction(JumpTo::create(0.2f, {337, 309}, 100, 1));
        stove2->runAction(RepeatForever::create(
            Sequence::create(pause(0.5f), newFrameAnimate({"satv_3_tolla.png", "satv_2_tolla.png"}, 0.3f))));
        // The pieces turn cooked one after another, the first at 0.3 s and the ninth at 2.7 s.
        // Each closure copies its texture name because the local string is gone by then.
        for (int j = 1; j <= 9; ++j) {
            Sprite* stick = skewerSticks[j];
            const std::string cooked = "Backed_use_" + std::to_string(j) + ".png";
            stick->runAction(Sequence::create(pause(0.3f * static_cast<float>(j)), call([stick, cooked] { stick->setTexture(cooked); })));
        }
        progressBar->runAction(ProgressTo::create(6, 100));
        ProgressTimer* bar = progressBar;
        // The bar empties only after the hide at 6.1 s, ready for another run.
        progressBack->runAction(Sequence::create(pause(6.1f), Hide::create(), call([bar] { bar->setPercentage(0); })));
        ToolCompleteParticle({352, 274}, 1, 6, "ToolEndParticle_3.plist");
        later(6.1f, [this] { OneWayHand(13); });
        scheduleOnce(&Eating_View::touchmanage, 6.2f);
        // State 30 is set while cooking still runs; the lock taken at the pick is not released
        // here.
        touchState = 30;
    } else if (touchState == 31) {
        skewer->setPosition(p);
        if (!boxesOverlap(skewer, mouthTarget)) return;
        DogAnimation(2);
        skewer->setPosition(332, 487);
        loopSoundId = AudioEngine::play2d("eating.mp3", true);
        // The eating loop outlasts the shrinking below: piece 9 starts at 1.8 s and is gone at 2
        // s, the sound stops at 2.6 s, and the skewer slides out at 3 s.
        later(2.6f, [this] {
            AudioEngine::stop(loopSoundId);
            DogAnimation(4);
            play("Dog_Animation_Sound_2.mp3");
        });
        for (int j = 1; j <= 9; ++j)
            skewerSticks[j]->runAction(Sequence::create(pause(0.2f * static_cast<float>(j)), ScaleTo::create(0.2f, 0)));
        skewer->runAction(Sequence::create(pause(3), kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        ToolCompleteParticle({315, 505}, 1, 3, "ToolEndParticle_3.plist");
        endDishAfter(5.3f);
        stove2->runAction(Sequence::create(kit::soundCue("MacroTool_Come.mp3"), slide(kLeft)));
        stove1->runAction(slide(kLeft));
    }
}

void Eating_View::barbequeEnded() {
    // Builds the arrival callback. The hint number is copied into it, since it runs after this
    // function has returned.
    auto unlockWithHint = [this](int hint) {
        return [this, hint] {
            touchLock = 0;
            OneWayHand(hint);
        };
    };
    if (touchState == 25 && skewerSlot >= 1 && skewerSlot <= 9 && pickedItem >= 1 && pickedItem <= 27) {
        flyHome(skewerShows[skewerSlot], barbequePieces[pickedItem], true, unlockWithHint(10));
        touchState = 24;
    } else if (touchState == 27) {
        // The pick from state 26 shrank the skewer to 0.6, so a miss restores full size. State 29
        // needs no such step, as the skewer was already resting at 0.6.
        skewer->setScale(1);
        flyHome(skewer, skewer, true, unlockWithHint(11));
        touchState = 26;
    } else if (touchState == 29) {
        // The pick showed the progress bar before any cooking began, so a miss has to hide it
        // again.
        progressBack->setVisible(false);
        flyHome(skewer, skewer, true, unlockWithHint(12));
        touchState = 28;
    } else if (touchState == 31) {
        DogAnimation(3);
        flyHome(skewer, skewer, true, unlockWithHint(13));
        touchState = 30;
    }
}
