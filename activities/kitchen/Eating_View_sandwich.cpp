// Dish 6, the egg sandwich: an egg to the board and cut, the items laid on the bread, the
// cheese grated, three sauces poured, and the sandwich fed to the puppy.
#include "activities/kitchen/Eating_View.h"

#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/kitchen/kitchen_moves.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

#include <algorithm>
#include <string>

using namespace engine;
using namespace kitchen;
using kit::boxesOverlap;

namespace {

// Runs the egg sandwich through touchState 32 to 44. An egg and then the knife lead to 36, the
// state in which the next item is picked. Ordinary items pass through 37, the cheese through 38
// and 39, the sauces through 40 to 42, and feeding takes 43 and 44. placedCount decides when the
// cheese and the feeding begin, while a thumb's opacity records that its item has been used. A
// release without a hit flies the item back and restores the waiting state.
bool isItem(int k) { return k >= 1 && k <= 12; }

}  // namespace

void Eating_View::sandwichBegan(Vec2 p) {
    // The egg, the knife, the cheese block and the finished sandwich are picked without the lock.
    if (touchState == 32) {
        for (int k = 1; k <= 2; ++k) {
            // Either egg is dragged as eggCut, and pickedItem remembers which one it has to go
            // back to.
            if (!pickable(eggs[k], eggCut, p)) continue;
            pickedItem = k;
            takeInHand(eggs[k], eggCut);
            touchState = 33;
            break;
        }
    }
    if (touchState == 34 && pickable(knife, nullptr, p)) {
        takeInHand(knife, knife);
        touchState = 35;
    }
    if (touchState == 36) {
        for (int k = 1; k <= 12; ++k) {
            // Opacity is a used mark here: an item already laid or poured is Picked and is passed
            // over.
            if (sandwichThumbs[k]->getOpacity() != OpacityState::Free || !pickable(sandwichThumbs[k], sandwichHeld[k], p))
                continue;
            touchLock = 1;
            pickedItem = k;
            takeInHand(sandwichThumbs[k], sandwichHeld[k]);
            // Items 9, 10 and 11 are the sauces and get states of their own: 9 + 31 is 40, then 41
            // and 42. The rest share 37.
            touchState = (k >= 9 && k <= 11) ? k + 31 : 37;
            break;
        }
    }
    if (touchState == 38 && pickable(sandwichThumbs[8], nullptr, p)) {
        touchState = 39;
        takeInHand(sandwichThumbs[8], sandwichThumbs[8]);
        progressBack->setVisible(true);
        // The shared hit box now marks the grating spot, and sandwichMoved tests the cheese block
        // against it.
        mouthTarget->setPosition(199, 322);
    }
    if (touchState == 43 && pickable(sandwichBase, nullptr, p)) {
        touchState = 44;
        takeInHand(sandwichBase, sandwichBase);
        mouthTarget->setPosition(311, 492);
    }
}

void Eating_View::sandwichMoved(Vec2 p) {
    if (touchState == 33) {
        eggCut->setPosition(p);
        if (!boxesOverlap(eggCut, burgerPlate)) return;
        Intersects_Sound();
        touchState = 34;
        eggCut->runAction(Sequence::create(hop(0.5f, {245, 232}), jellyScaleSequence()));
        later(2.5f, [this] { OneWayHand(14); });
        knife->runAction(Sequence::create(pause(1.5f), kit::soundCue("MacroTool_Come.mp3"), slide(kLeft)));
        requestToolOut(7, 0);
    } else if (touchState == 35) {
        knife->setPosition(p);
        if (!boxesOverlap(knife, eggCut)) return;
        Intersects_Sound();
        // One chain makes three cuts from right to left, starting at x 278, 234 and 188, then
        // takes the knife home and out. The egg's frames change beside it as a separate action.
        knife->runAction(Sequence::create(
            hop(0.5f, {278, 211}), kit::soundCue("LS_cut.mp3"), MoveTo::create(0.5f, {277, 214}), hop(0.5f, {234, 206}),
            kit::soundCue("LS_cut.mp3"), MoveTo::create(0.5f, {239, 173}), hop(0.5f, {188, 179}),
            kit::soundCue("LS_cut.mp3"), MoveTo::create(0.5f, {188, 169}), MoveTo::create(0.5f, heldItemHome),
            kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        eggCut->runAction(Sequence::create(
            pause(0.5f), newFrameAnimate({"egg_cut_2_tolla.png", "egg_cut_3_tolla.png", "egg_cut_4_tolla.png"}, 1.1f)));
        ToolCompleteParticle({233, 243}, 1, 3.4f, "ToolEndParticle_3.plist");
        requestToolOut(8, 4.7f);
        touchState = 36;
    } else if (touchState == 37 && isItem(pickedItem)) {
        const int k = pickedItem;
        Sprite* item = sandwichHeld[k];
        item->setPosition(p);
        if (!boxesOverlap(item, burgerPlate)) return;
        // Sauces do not come through here, so nine of the twelve items are counted. The eighth has
        // to be the cheese, because the branch below goes on with sandwichThumbs[8].
        ++placedCount;
        Intersects_Sound();
        sandwichThumbs[k]->setOpacity(OpacityState::Picked);
        if (placedCount == 8) {
            // The cheese block is not laid: it goes back and waits for the grater.
            item->runAction(Sequence::create(MoveTo::create(0.5f, heldItemHome), Hide::create()));
            sandwichThumbs[8]->runAction(Sequence::create(pause(0.5f), Show::create()));
            cheeseGrater->runAction(Sequence::create(kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
            touchState = 38;
            scheduleOnce(&Eating_View::touchmanage, 1.5f);
            ToolCompleteParticle({195, 227}, 1, 1, "ToolEndParticle_3.plist");
            // Leaving here skips the layer pop; the cheese's layer appears bit by bit in grate
            // instead.
            return;
        }
        item->runAction(Sequence::create(hop(0.5f, burgerPlate->getPosition()), Hide::create()));
        layerPop(sandwichLayers[k]);
        if (placedCount == 9) {
            touchState = 43;
            later(1, [this] { OneWayHand(15); });
            scheduleOnce(&Eating_View::touchmanage, 1.1f);
        } else {
            touchState = 36;
        }
        // The base comes in together with the first item's layer, and later items leave it alone.
        if (placedCount == 1) layerPop(sandwichBase);
        ToolCompleteParticle({195, 227}, 1, 1, "ToolEndParticle_3.plist");
        // Items 2, 4, 5 and 6 just schedule touchmanage, while 1, 3, 7 and 9 call requestToolOut.
        // The eighth has already returned above.
        if (placedCount == 2 || (placedCount >= 4 && placedCount <= 6))
            scheduleOnce(&Eating_View::touchmanage, 0.8f);
        else
            requestToolOut(9, 0);
    } else if (touchState == 39) {
        sandwichThumbs[8]->setPosition(p);
        if (boxesOverlap(sandwichThumbs[8], mouthTarget)) grate();
    } else if (touchState >= 40 && touchState <= 42 && isItem(pickedItem)) {
        Sprite* bottle = sandwichHeld[pickedItem];
        bottle->setPosition(p);
        if (boxesOverlap(bottle, sandwichBase)) pourSandwichSauce();
    } else if (touchState == 44) {
        sandwichBase->setPosition(p);
        if (!boxesOverlap(sandwichBase, mouthTarget)) return;
        burgerPlateShadow->runAction(Sequence::create(kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
        burgerPlate->runAction(slide(kRight));
        Intersects_Sound();
        // Sound, mood and bite keep one clock: eating starts at 0.5 seconds, when the hop lands,
        // and at 2.5 the sandwich has shrunk to nothing, the loop stops and the puppy turns happy.
        runAction(Sequence::create(pause(0.5f), call([this] {
                                       loopSoundId = AudioEngine::play2d("eating.mp3", true);
                                       DogAnimation(2);
                                   }),
                                   pause(2), call([this] {
                                       DogAnimation(4);
                                       play("Dog_Animation_Sound_2.mp3");
                                   })));
        sandwichBase->runAction(Sequence::create(hop(0.5f, mouthTarget->getPosition()), ScaleTo::create(2, 0),
                                                 call([this] { AudioEngine::stop(loopSoundId); })));
        ToolCompleteParticle({307, 500}, 1, 2.5f, "ToolEndParticle_3.plist");
        endDishAfter(4.3f);
    }
}

// Runs for each move that keeps the block on the hit box. At 0.8 a move, an empty bar takes about
// 125 moves, in which the block loses about 0.125 of its scale; it stops shrinking once it is
// below 0.3. The last move sets the scale to 0, so the block is gone whatever size it had reached.
void Eating_View::grate() {
    Sprite* block = sandwichThumbs[8];
    Sprite* grated = sandwichLayers[8];
    throttledSound("cheese_sd.mp3", 5.75f);
    progressBar->setPercentage(progressBar->getPercentage() + 0.8f);
    // An 8-bit opacity would wrap past 255 and flicker; it stops at full instead.
    grated->setOpacity(static_cast<std::uint8_t>(std::min(255, grated->getOpacity() + 10)));
    cheeseParticle->setVisible(true);
    if (block->getScale() >= 0.3f) block->setScale(block->getScale() - 0.001f);
    grated->runAction(ScaleTo::create(1, 1));
    if (progressBar->getPercentage() < 100) return;
    cheeseParticle->setVisible(false);
    AudioEngine::stop(loopSoundId);
    block->setScale(0);
    cheeseGrater->runAction(Sequence::create(kit::soundCue("MacroTool_Come.mp3"), slide(kLeft)));
    progressBack->setVisible(false);
    burgerTrayShadow->runAction(slide(kRight));
    burgerTray->runAction(slide(kRight));
    // placedCount stays at 8 through the grating, so the next item laid is the ninth and leads to
    // the feeding.
    touchState = 36;
    requestToolCome(16, 1.1f);
    itemIndex = 8;
    ToolCompleteParticle({229, 242}, 1, 0, "ToolEndParticle_5.plist");
}

// Needs touchState and pickedItem as sandwichBegan paired them, because the table is read by state
// while the particles and the layer are chosen by item. Item 10 comes with state 41, so it gets
// row 1 and sandwichTandooriPour.
void Eating_View::pourSandwichSauce() {
    struct Sauce {
        Vec2 bottleAt;  // where the bottle stands to pour (the mayonnaise zigzags instead)
        Vec2 burst;
    };
    static constexpr Sauce sauces[3] = {{{0, 0}, {195, 238}}, {{363, 432}, {195, 238}}, {{250, 409}, {235, 238}}};
    const int k = pickedItem;
    const Sauce& sauce = sauces[touchState - 40];
    ParticleSystemQuad* pour = k == 9 ? sandwichMayoPour : k == 10 ? sandwichTandooriPour : sandwichKetchupPour;
    Sprite* bottle = sandwichHeld[k];
    sandwichThumbs[k]->setOpacity(OpacityState::Picked);
    loopSoundId = AudioEngine::play2d("sauce_pour.mp3", true);
    bottle->setRotation(0);
    // The layer is at full size but transparent, and fades in over 2 seconds while the sauce runs.
    sandwichLayers[k]->setScale(1);
    sandwichLayers[k]->setOpacity(0);
    sandwichLayers[k]->runAction(FadeTo::create(2, 255));
    pour->resetSystem();
    auto endPour = [this, pour] {
        AudioEngine::stop(loopSoundId);
        pour->stopSystem();
        pour->setOpacity(0);
    };
    if (touchState == 40) {
        // zigzagPour drives this bottle, so the end of the pour is timed on the particle system.
        // The other two bottles call endPour inside their own chain, before they tilt back and fly
        // home.
        zigzagPour(bottle);
        pour->runAction(Sequence::create(pause(2.5f), call(endPour)));
    } else {
        bottle->setPosition(sauce.bottleAt);
        bottle->runAction(Sequence::create(jellyScaleSequence(), pause(0.7f), jellyScaleSequence(), pause(0.3f),
                                           call(endPour), RotateTo::create(0.5f, 140), MoveTo::create(0.5f, heldItemHome),
                                           pause(0.1f), kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
    }
    ToolCompleteParticle(sauce.burst, 1, 2.5f, "ToolEndParticle_3.plist");
    requestToolCome(16, 4.7f);
    // This comes last because the row lookup and the test for 40 above need the old state. In 36
    // further moves match no branch, so the pour starts once.
    touchState = 36;
}

void Eating_View::sandwichEnded() {
    auto unlockWithHint = [this](int hint) {
        return [this, hint] {
            OneWayHand(hint);
            touchLock = 0;
        };
    };
    if (touchState == 33) {
        // pickedItem indexes eggs, so a number other than 1 or 2 ends the call before the lookup.
        if (pickedItem < 1 || pickedItem > 2) return;
        flyHome(eggCut, eggs[pickedItem], true, unlockWithHint(14));
        touchState = 32;
    } else if (touchState == 35) {
        flyHome(knife, knife, true, unlockWithHint(14));
        touchState = 34;
    } else if ((touchState == 37 || (touchState >= 40 && touchState <= 42)) && isItem(pickedItem)) {
        // The sandwich's items go home without the return sound.
        flyHome(sandwichHeld[pickedItem], sandwichThumbs[pickedItem], false, unlockWithHint(14));
        touchState = 36;
    } else if (touchState == 39) {
        background->stopAllActions();
        AudioEngine::stop(loopSoundId);
        cheeseParticle->setVisible(false);
        progressBack->setVisible(false);
        // Neither the bar's percentage nor the block's scale is reset, so the next grating goes on
        // from where this one stopped.
        flyHome(sandwichThumbs[8], sandwichThumbs[8], true, [this] { touchLock = 0; });
        touchState = 38;
    } else if (touchState == 44) {
        // Mood 3 plays Sad.mp3 by itself, so no separate sound call is needed.
        DogAnimation(3);
        flyHome(sandwichBase, sandwichBase, true, unlockWithHint(15));
        touchState = 43;
    }
}
