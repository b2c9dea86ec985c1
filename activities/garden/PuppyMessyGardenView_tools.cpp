// The garden's touch-moved: the held tool or item follows the finger and works on its target,
// step by step, and each step hands over to its ending on timers.
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/tool_progress_bar.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/Hand_Indication.h"

using namespace engine;
using kit::boxesOverlap;
using kit::call;
using kit::play;
using kit::soundCue;

namespace {

// A tool hops onto its place; the pop marks the start of the hop.
FiniteTimeAction* hopTo(float seconds, Vec2 to) {
    return Spawn::create(JumpTo::create(seconds, to, 50, 1), soundCue("bubble_pop.mp3"));
}

FiniteTimeAction* returnHome(Vec2 home) {
    return Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, home)), soundCue("tool_back_to_place.mp3"));
}

// Shown for a while, as the packet, the can and its water are while they pour.
FiniteTimeAction* showFor(float after, float seconds) {
    // For example showFor(1, 2) appears at second 1 and hides at second 3.
    return Sequence::create(kit::pause(after), Show::create(), kit::pause(seconds), Hide::create());
}

}  // namespace

void PuppyMessyGardenView::dropAnimation(Sprite* item, Vec2 p, Vec2 j, float depth) {
    item->setPosition(p);
    item->runAction(Sequence::create(Spawn::create(JumpTo::create(0.6f, j, 100, 1), RotateBy::create(0.6f, 360),
                                                   MoveTo::create(0.6f, j - Vec2{0, depth}), ScaleTo::create(0.6f, 0)),
                                     Hide::create()));
}

// Goes through the global hand object, which must exist before any step or ending runs.
void PuppyMessyGardenView::burst(Vec2 at, float scale, float delay, const char* file) {
    Hand_PuppyMessyGarden_View->Particle(at, scale, delay, file);
}

// Called for every finger move while the broom is held. Opacity doubles as the state of a target:
// only a Free one reacts, and turning it to Picked keeps later moves from counting it twice.
void PuppyMessyGardenView::sweep(Sprite* tool, Sprite* const* targets, int count, Vec2 point, bool leaves) {
    for (int i = 0; i < count; ++i) {
        Sprite* t = targets[i];
        if (!boxesOverlap(toolHitBox, t) || t->getOpacity() != OpacityState::Free) continue;
        t->setPositionX(t->getPositionX() - 20);
        AudioEngine::resume(toolSoundId);
        // A target nudged left of x 100 is not picked. The leaf at 194.7 goes to 174.7, so it is
        // picked on its first contact.
        if (t->getPositionX() < 100 || t->getOpacity() != OpacityState::Free) continue;
        t->setOpacity(OpacityState::Picked);
        if (leaves) t->setLocalZOrder(2);
        // Global z 1 lifts the flying target over nodes left at global z 0, even those in other
        // layers.
        t->setGlobalZOrder(1);
        ++sweptCount;
        t->runAction(Spawn::create(MoveTo::create(1, point), RotateBy::create(1, 360)));
    }
    // Holds in the same call that picks the last target. The count goes back to 0 because the
    // second sweep uses it too, and the new step has no branch in onTouchMoved, so the sweep
    // cannot end twice.
    if (sweptCount != count) return;
    stopToolSound();
    sweptCount = 0;
    step = leaves ? 10 : 23;
    tool->setOpacity(250);
    burst({400, 550}, 1, 0.5f, "progressDone.plist");
    for (int i = 0; i < count; ++i) targets[i]->setVisible(false);
    (leaves ? dustpanGarbage : dustpanLeaves)->setVisible(true);
    // Read before the glide starts: the tool goes to toolHome, waits, and then leaves to a point
    // 1000 to the right of where the sweep ended. That exit starts at second 1, together with the
    // next ToolCome.
    const Vec2 at = tool->getPosition();
    tool->runAction(Sequence::create(EaseBackInOut::create(MoveTo::create(0.5f, toolHome)), kit::pause(0.5f),
                                     MoveTo::create(0.5f, {at.x + 1000, at.y})));
    const int next = leaves ? 5 : 10;
    kit::later(this, 1, [this, next] { ToolCome(next); });
}

// Brings a sprite of the house layer into the garden's coordinates, where toolHitBox lives, so the
// two boxes can be compared. It uses the unscaled content size around the centre, so it expects a
// centred anchor and ignores scaling: a 100 by 80 sprite at (460, 650) gives a box from (410,
// 610).
Rect PuppyMessyGardenView::houseRect(const Node* target) const {
    const Vec2 centre = convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
    const Size& size = target->getContentSize();
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

// Common end of the cobweb, foam and rinse steps. It clears hitCount, which the next of them
// counts from 0, and sets touchLock to 2 so that moves have no effect until it is 1 again.
void PuppyMessyGardenView::finishHouseStep(int nextStep, const char* burstFile, Vec2 burstAt, int toolOut) {
    hitCount = 0;
    stopToolSound();
    AudioEngine::stopAll();
    burst(burstAt, 1, 1, burstFile);
    step = nextStep;
    touchLock = 2;
    ToolOut(toolOut);
}

// Fades one cobweb per move and returns, so overlapping webs go one after the other. A web at full
// opacity takes 48 moves, 255 - 240 = 15, to fall to 19 or less.
void PuppyMessyGardenView::moveClearsCobweb() {
    for (int k = 1; k <= 4; ++k) {
        Sprite* web = cobweb[k];
        if (web->getOpacity() == 0 || !houseRect(web).intersectsRect(toolHitBox->getBoundingBox())) continue;
        AudioEngine::resume(toolSoundId);
        kit::shiftOpacity(web, -5);
        // Four webs of 48 moves at 0.52 add up to 99.84, so the bar fills with the work; the end
        // sets it to 100 exactly.
        kit::addToBar(progressBar, 0.52f);
        if (web->getOpacity() <= 19) {
            ++hitCount;
            // Zero marks the web as done: the test at the top of the loop skips it, so it is
            // counted once.
            web->setOpacity(0);
            burst(web->getPosition(), 1, 1, "startBlink.plist");
            if (hitCount == 4) {
                progressBar->setPercentage(100);
                webBroomDust->setVisible(false);
                finishHouseStep(40, "after_shower.plist", {446, 455}, 11);
            }
        }
        return;
    }
}

// Unlike the cobwebs, all bubbles under the brush rise in the same move. One needs 12 contacts, 12
// x 20 = 240, and twenty of them at 0.416 a contact bring the bar to 99.84.
void PuppyMessyGardenView::moveRaisesBubbles() {
    for (int k = 1; k <= 20; ++k) {
        Sprite* b = bubble[k];
        if (!boxesOverlap(b, toolHitBox) || b->getOpacity() > 239) continue;
        AudioEngine::resume(toolSoundId);
        kit::shiftOpacity(b, 20);
        kit::addToBar(progressBar, 0.416f);
    }
    for (int k = 1; k <= 20; ++k) {
        Sprite* b = bubble[k];
        // Finds bubbles that have just been completed; setting them to 255 keeps them from being
        // counted again. The test is for exactly 240, so the step of 20 must divide it: steps of
        // 25 would jump from 225 to 250 and the stage would not end.
        if (b->getOpacity() != 240) continue;
        b->setOpacity(255);
        ++hitCount;
        b->runAction(pulse());
        if (hitCount == 20) {
            for (int n = 1; n <= 20; ++n) bubble[n]->setOpacity(255);
            finishHouseStep(42, "after_shower.plist", {446, 455}, 12);
        }
    }
}

void PuppyMessyGardenView::moveWashes() {
    const Rect hit = toolHitBox->getBoundingBox();
    auto complete = [this] {
        // The 23 hits are twenty bubbles and three dust patches, in whatever order they go.
        // finishHouseStep clears the count, so the later calls in the same move do nothing.
        if (hitCount != 23) return;
        progressBar->setPercentage(100);
        for (int n = 1; n <= 20; ++n) bubble[n]->setOpacity(0);
        for (int n = 1; n <= 3; ++n) houseDust[n]->setOpacity(0);
        finishHouseStep(44, "end_part.plist", {384, 512}, 13);
    };
    for (int k = 1; k <= 20; ++k) {
        Sprite* b = bubble[k];
        if (b->getTag() == 10 || !houseRect(b).intersectsRect(hit)) continue;
        AudioEngine::resume(toolSoundId);
        // Ends the pulse begun when the bubble was completed, so that it no longer acts on the
        // bubble while it is being put away.
        b->stopAllActions();
        b->setScale(0);
        b->setOpacity(0);
        b->setVisible(false);
        // Tag 10 marks a rinsed bubble, and the loop skips it from then on.
        b->setTag(10);
        ++hitCount;
        kit::addToBar(progressBar, 0.588f);
        complete();
    }
    for (int k = 1; k <= 3; ++k) {
        Sprite* dust = houseDust[k];
        if (dust->getOpacity() == 0 || !houseRect(dust).intersectsRect(hit)) continue;
        AudioEngine::resume(toolSoundId);
        kit::shiftOpacity(dust, -5);
        kit::addToBar(progressBar, 0.58f);
        // A patch at full opacity needs 50 moves, 255 - 250 = 5. Three patches at 0.58 and the
        // bubbles at 0.588 give 87 + 11.76 = 98.76, and complete sets the rest.
        if (dust->getOpacity() < 6) {
            dust->setOpacity(0);
            ++hitCount;
        }
        complete();
    }
}

void PuppyMessyGardenView::onTouchMoved(Touch* touch, Event*) {
    // Recorded even while touches are locked, so touchPoint keeps up with the finger.
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (touchLock != 1) return;

    // The branches below share one pattern: the held sprite follows the finger, and on reaching
    // its target step goes up at once, so that the next move cannot start the same work again.
    // Longer scenes also set touchLock to 2. Timers then call ToolOut or ToolCome, and their
    // delays must match the actions started beside them.
    if (step == 53) {
        hammer->setPosition(touchPoint);
        if (!boxesOverlap(hammer, hole[1])) return;
        step = 54;
        touchLock = 2;
        schedule(&PuppyMessyGardenView::hammersound, 1);
        constexpr Vec2 blows[8] = {{123.9f, 624}, {88, 597}, {56, 577}, {19, 549}, {94, 496}, {124, 530}, {154, 567}, {195, 601}};
        // Eight sequences are started together, and the pause of k seconds puts them in line: a
        // jump and a turn of half a second each fill one second. All are done at second 8, when
        // ToolOut(16) is due.
        for (int k = 0; k < 8; ++k) {
            Sprite* h = hammer;
            hammer->runAction(Sequence::create(kit::pause(static_cast<float>(k)), JumpTo::create(0.5f, blows[k], 50, 1),
                                               RotateTo::create(0.5f, 25), call([h] { h->setRotation(0); })));
        }
        kit::later(this, 8, [this] { ToolOut(16); });
        burst({293, 612}, 1, 8, "newParticles_2_.plist");
        for (int k = 0; k < 8; ++k) {
            // Nail k + 1 gives way to its head at second k + 1, as blow k ends.
            nail[k + 1]->runAction(Sequence::create(kit::pause(static_cast<float>(k + 1)), Hide::create()));
            nailHead[k + 1]->runAction(Sequence::create(kit::pause(static_cast<float>(k + 1)), Show::create()));
        }
        return;
    }
    if (step == 51) {
        drill->setPosition(touchPoint);
        if (!boxesOverlap(drill, hole[1])) return;
        step = 52;
        touchLock = 2;
        schedule(&PuppyMessyGardenView::drillsound, 1);
        constexpr Vec2 bores[8] = {{214.02f, 666.29f}, {180.22f, 638.66f}, {147.46f, 614.09f}, {114.69f, 588.76f},
                                   {189.44f, 536.56f}, {220.16f, 568.04f}, {245.76f, 606.42f}, {290.82f, 642.49f}};
        for (int k = 0; k < 8; ++k)
            drill->runAction(Sequence::create(kit::pause(static_cast<float>(k)), hopTo(0.5f, bores[k]), kit::pause(0.5f)));
        kit::later(this, 8, [this] { ToolOut(15); });
        burst(newRoof->getPosition(), 1, 8, "newParticles_2_.plist");
        // Hole k + 1 begins to open at second k + 1, when the drill's one-second stay at that
        // place, hop and pause, is over.
        for (int k = 0; k < 8; ++k)
            hole[k + 1]->runAction(Sequence::create(kit::pause(static_cast<float>(k + 1)), ScaleTo::create(0.5f, 1)));
        return;
    }
    if (step == 49) {
        roofThumb->setPosition(touchPoint);
        if (!boxesOverlap(roofThumb, newRoof)) return;
        step = 50;
        touchLock = 2;
        roofThumb->runAction(Sequence::create(hopTo(1, {376.83f, 630.21f}), Hide::create()));
        // The new roof appears at second 1, as the dragged picture finishes its hop and hides.
        // This step has no ending of its own and opens stage 22 directly.
        newRoof->runAction(Sequence::create(kit::pause(1), Show::create()));
        burst(newRoof->getPosition(), 1, 1, "toolParticel_4.plist");
        kit::later(this, 1, [this] { ToolCome(22); });
        return;
    }
    if (step == 47) {
        brokenRoof->setPosition(touchPoint);
        if (!boxesOverlap(brokenRoof, dustbinLid)) return;
        step = 48;
        touchLock = 2;
        play("drop.mp3");
        play("item_dust.mp3");
        // The broken roof is a child of the roof layer, so a local z could not lift it over the
        // garden's nodes; the global z does.
        brokenRoof->setGlobalZOrder(3);
        dropAnimation(brokenRoof, {581, 246}, {581, 246}, 170);
        kit::later(this, 1, [this] { ToolOut(14); });
        return;
    }
    if (step == 43) {
        shower->setPosition(touchPoint);
        // The working box is set off from the finger to where the tool acts: a touch at (400, 500)
        // puts it at (250, 470). The brooms have offsets of their own, and the brush has none.
        toolHitBox->setPosition(touchPoint + Vec2{-150, -30});
        moveWashes();
        return;
    }
    if (step == 41) {
        brush->setPosition(touchPoint);
        toolHitBox->setPosition(touchPoint);
        moveRaisesBubbles();
        return;
    }
    if (step == 39) {
        webBroom->setPosition(touchPoint);
        toolHitBox->setPosition(touchPoint + Vec2{0, 100});
        moveClearsCobweb();
        return;
    }
    if (step == 35) {
        sunThumb->setPosition(touchPoint);
        if (!boxesOverlap(sunThumb, sun)) return;
        step = 36;
        touchLock = 2;
        sunThumb->runAction(Sequence::create(hopTo(1, sun->getPosition()), Hide::create()));
        // Three pictures of 2 seconds after a pause of 1 end at second 7. The sun drifts off until
        // second 8, and the stage closes at 9.
        Animation* growing = Animation::create({"Plant2xwt.png", "Plant3xwt.png", "Plant4xwt.png"}, 2);
        plant->runAction(Sequence::create(kit::pause(1), Show::create(), Animate::create(growing)));
        plant->setPosition(239, 778);
        sun->runAction(Sequence::create(kit::pause(1), Show::create(), MoveTo::create(7, {-500, 798}), Hide::create()));
        kit::later(this, 1, [this] { AudioEngine::resume(toolSoundId); });
        kit::later(this, 9, [this] { stopToolSound(); });
        burst({384, 512}, 1, 8, "end_part.plist");
        kit::later(this, 9, [this] { ToolOut(10); });
        return;
    }
    if (step == 33) {
        waterCanThumb->setPosition(touchPoint);
        if (!boxesOverlap(waterCanThumb, waterCan)) return;
        step = 34;
        touchLock = 2;
        toolSoundId = AudioEngine::play2d("Effect_water.mp3", true, 1.0f);
        waterCanThumb->runAction(Sequence::create(hopTo(1, waterCan->getPosition()), Hide::create()));
        // Can and water appear at second 1, when the dragged picture hides, and go at second 3,
        // when pourEnds shows that picture again.
        waterCan->runAction(showFor(1, 2));
        waterParticle->runAction(showFor(1, 2));
        pourEnds(waterCanThumb, 9);
        return;
    }
    if (step == 31) {
        seedsThumb->setPosition(touchPoint);
        if (!boxesOverlap(seedsThumb, seedsPacket)) return;
        step = 32;
        touchLock = 2;
        toolSoundId = AudioEngine::play2d("pour.mp3", true, 1.0f);
        seedsThumb->runAction(Sequence::create(hopTo(1, seedsPacket->getPosition()), Hide::create()));
        seedsPacket->runAction(showFor(1, 2));
        constexpr Vec2 sown[4] = {{147, 669}, {202, 666}, {263, 666}, {322, 671}};
        for (int k = 0; k < 4; ++k)
            seed[k + 1]->runAction(
                Sequence::create(kit::pause(1 + 0.5f * k), Show::create(), MoveTo::create(0.5f, sown[k])));
        pourEnds(seedsThumb, 8);
        return;
    }
    if (step == 28) {
        shovel->setPosition(touchPoint);
        if (!boxesOverlap(shovel, potSoilZone)) return;
        step = 29;
        touchLock = 2;
        // Two loads fill the pot: the first fades in potMud1, the second potMud2 and then the
        // ending. After the first, second 4 brings back step 27 and a full shovel.
        ++shovelCount;
        toolSoundId = AudioEngine::play2d("garden_shovel_hit_after_covering_sand.mp3", true, 1.0f);
        shovel->runAction(hopTo(1, {340, 808}));
        shovelDust->runAction(Sequence::create(kit::pause(1), Show::create()));
        shovelMud->runAction(Sequence::create(kit::pause(1), FadeTo::create(2, 0)));
        (shovelCount == 1 ? potMud1 : potMud2)->runAction(Sequence::create(kit::pause(1), FadeTo::create(2, 255)));
        burst(newPot->getPosition(), 1, 3, "after_shower.plist");
        kit::later(this, 1, [this] { AudioEngine::resume(toolSoundId); });
        kit::later(this, 3, [this] {
            stopToolSound();
            AudioEngine::stopAll();
            shovelDust->setVisible(false);
        });
        shovel->runAction(Sequence::create(kit::pause(3), returnHome(toolHome), Show::create()));
        if (shovelCount == 2) {
            kit::later(this, 4, [this] { ToolOut(7); });
        } else {
            kit::later(this, 4, [this] {
                step = 27;
                shovelMud->setOpacity(255);
            });
            scheduleOnce(&PuppyMessyGardenView::touchmanage, 4);
            Hand_PuppyMessyGarden_View->OneWayMove({482, 418}, {245, 680}, 100, 4, 1, -1);
        }
        return;
    }
    if (step == 25) {
        dustpan->setPosition(touchPoint);
        if (!boxesOverlap(dustpan, dustbin)) return;
        step = 26;
        touchLock = 2;
        play("drop.mp3");
        // The pan is set over the bin, and its load is swapped for the free-standing sprite, which
        // can fall alone.
        dustpan->setPosition(581, 476);
        dustpanLeaves->setVisible(false);
        dumpedGarbage->setVisible(true);
        play("item_dust.mp3");
        dumpedGarbage->setGlobalZOrder(3);
        dropAnimation(dumpedGarbage, {567, 466}, {567, 466}, 170);
        kit::later(this, 2, [this] { ToolOut(6); });
        return;
    }
    if (step == 22) {
        broom->setPosition(touchPoint);
        toolHitBox->setPosition(touchPoint + Vec2{-30, -120});
        Sprite* const heaps[2] = {brokenPotPlant, mudSpread};
        sweep(broom, heaps, 2, {113, 722}, false);
        return;
    }
    if (step == 20) {
        Sprite* piece = potPieces[heldIndex];
        // heldIndex names the piece being held; a move does nothing unless that piece is marked as
        // Picked.
        if (piece->getOpacity() != OpacityState::Picked) return;
        piece->setPosition(touchPoint);
        if (!boxesOverlap(piece, dustbin)) return;
        piece->stopAllActions();
        step = 21;
        piece->setOpacity(OpacityState::Used);
        ++pieceCount;
        piece->setLocalZOrder(3);
        play("item_dust.mp3");
        dropAnimation(piece, {581, 296}, {591, 296}, 145);
        kit::later(this, 0.5f, [this] { ToolOut(5); });
        return;
    }
    if (step == 15) {
        garbageBagFolded->setPosition(touchPoint);
        if (!boxesOverlap(garbageBagFolded, dustbinLid)) return;
        step = 16;
        touchLock = 2;
        play("drop.mp3");
        play("item_dust.mp3");
        garbageBagFolded->setLocalZOrder(3);
        dropAnimation(garbageBagFolded, {581, 396}, {581, 396}, 170);
        kit::later(this, 1, [this] { ToolOut(4); });
        return;
    }
    if (step == 12) {
        dustpan->setPosition(touchPoint);
        if (!boxesOverlap(dustpan, bagDropZone)) return;
        step = 13;
        touchLock = 2;
        play("drop.mp3");
        dustpan->setPosition(165, 465);
        play("item_dust.mp3");
        dustpanGarbage->setVisible(false);
        bagGarbage->setVisible(true);
        dropAnimation(bagGarbage, {190, 379}, {190, 379}, 160);
        kit::later(this, 2, [this] { ToolOut(3); });
        return;
    }
    if (step == 9) {
        broom->setPosition(touchPoint);
        toolHitBox->setPosition(touchPoint + Vec2{-30, -120});
        // Passes the address of slot 1, as slot 0 holds no leaf, and sweep then counts its seven
        // targets from 0.
        sweep(broom, &zoomLeaf[1], 7, {138, 576}, true);
        return;
    }
    if (step == 6) {
        Sprite* poo = zoomPoo[heldIndex];
        if (poo->getOpacity() != OpacityState::Picked) return;
        carriedPoo->setPosition(touchPoint);
        if (!boxesOverlap(carriedPoo, bagDropZone)) return;
        poo->stopAllActions();
        step = 7;
        poo->setOpacity(OpacityState::Used);
        ++pooCount;
        carriedPoo->setLocalZOrder(3);
        play("item_dust.mp3");
        dropAnimation(carriedPoo, {196, 273}, {196, 273}, 145);
        bagWobble();
        kit::later(this, 0.5f, [this] { ToolOut(2); });
        return;
    }
    if (step == 2) {
        Sprite* piece = garbage[heldIndex];
        if (piece->getOpacity() != OpacityState::Picked) return;
        piece->setPosition(touchPoint);
        if (!boxesOverlap(piece, bagDropZone)) return;
        // Must come before dropAnimation: it clears whatever still runs on the piece, and
        // afterwards it would cancel the drop itself.
        piece->stopAllActions();
        step = 3;
        piece->setOpacity(OpacityState::Used);
        ++garbageCount;
        piece->setLocalZOrder(3);
        play("item_dust.mp3");
        garbageParticle[heldIndex]->stopAllActions();
        garbageParticle[heldIndex]->setVisible(false);
        dropAnimation(piece, {196, 273}, {196, 273}, 145);
        bagWobble();
        kit::later(this, 0.5f, [this] { ToolOut(1); });
    }
}

// Shared close of the seed and water steps, timed from the drop: the picture that hid after its
// hop returns at second 3 and is home at 3.5, and the ending follows at 4.
void PuppyMessyGardenView::pourEnds(Sprite* thumb, int toolOut) {
    burst(newPot->getPosition(), 1, 3, "after_shower.plist");
    kit::later(this, 1, [this] { AudioEngine::resume(toolSoundId); });
    kit::later(this, 3, [this] { stopToolSound(); });
    thumb->runAction(Sequence::create(kit::pause(3), Show::create(), returnHome(toolHome)));
    kit::later(this, 4, [this, toolOut] { ToolOut(toolOut); });
}

// Runs once a second from the start of drilling until ToolOut(15) unschedules it.
void PuppyMessyGardenView::drillsound(float) { play("drill2new.mp3"); }

// The same for the hammer, ended by ToolOut(16).
void PuppyMessyGardenView::hammersound(float) { play("hammersound.mp3"); }
