// The garden's chain of stages: what each stage brings in, its hint and when it frees the lock,
// the garbage marker and the finale's barking.
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/opacity_state.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"

using namespace engine;

namespace {

using kit::call;
using kit::soundCue;

// Elastic easing overshoots the target and swings back, but the move still ends exactly on the
// given point, so callers can treat it as the final position.
ActionInterval* slide(float seconds, Vec2 to) { return EaseElasticOut::create(MoveTo::create(seconds, to), 0.3f); }

// The arrival sound starts together with the move, not after it.
FiniteTimeAction* withSound(FiniteTimeAction* move, const char* file) { return Spawn::create(move, soundCue(file)); }

// Shifts an action's start without changing its length: a 0.5 second slide behind a wait of 1
// finishes at 1.5 seconds.
FiniteTimeAction* afterWait(float seconds, FiniteTimeAction* then) {
    return Sequence::create(DelayTime::create(seconds), then);
}

}  // namespace

// Shrinks to 0.9 and returns to 1.0, one cycle a second, until the node's actions are stopped. The
// scales are absolute, so it suits sprites whose resting scale is 1. Each call builds a fresh
// action, because one action instance cannot drive several nodes.
FiniteTimeAction* PuppyMessyGardenView::pulse() {
    return RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f)));
}

// Slots are counted from 1; entry 0 is only padding. The x values repeat every four slots because
// a strip shows four items per page: slots 1, 5 and 9 all sit at 160.77. Changing the row moves no
// sprite; it only affects later moves and the parking positions derived from stripSlot.
void PuppyMessyGardenView::setStripSlots(float y) {
    constexpr float slotX[11] = {0, 160.77f, 312.32f, 458.75f, 607.23f, 160.77f,
                                 312.32f, 458.75f, 607.23f, 160.77f, 312.32f};
    for (int i = 1; i <= 10; ++i) stripSlot[i] = {slotX[i], y};
}

void PuppyMessyGardenView::hand(Vec2 from, Vec2 to) { Hand_PuppyMessyGarden_View->OneWayMove(from, to, 100, 1, 1, -1); }

void PuppyMessyGardenView::arrow(Vec2 point, float delay) { Hand_PuppyMessyGarden_View->Arrow1Indi(point, delay, 1, -1); }

void PuppyMessyGardenView::unlockAfter(float seconds) { scheduleOnce(&PuppyMessyGardenView::touchmanage, seconds); }

// The timer callback that ends a touch lock. The decoration code also schedules it directly when
// it needs its own delay.
void PuppyMessyGardenView::touchmanage(float) { touchLock = 0; }

void PuppyMessyGardenView::progressbar_Come(float) { progressBack->runAction(MoveTo::create(0.4f, {40, 504})); }

// Starts stage n; a number without a branch does nothing. Stage numbers and step are separate
// counters (stage 15 sets step 37), and several stages leave step alone. The lock is not taken
// here: a caller that wants touches blocked sets touchLock first, and most branches only schedule
// its release.
void PuppyMessyGardenView::ToolCome(int n) {
    // The bins come in together for the dustbin stages; only the lid sounds.
    auto binsTo = [this](Vec2 lid, Vec2 bin) {
        dustbinLid->runAction(withSound(MoveTo::create(1, lid), "panel_come.mp3"));
        // Both bin sprites get the same target and duration so that they stay aligned while
        // moving.
        dustbin->runAction(MoveTo::create(1, bin));
        dustbinUp->runAction(MoveTo::create(1, bin));
    };
    const Vec2 shelf{635, 102};
    if (n == 1) {
        // The two bag sprites run identical slides so they travel as one; only one carries the
        // sound, which would otherwise play twice.
        garbageBagBack->runAction(withSound(slide(0.5f, {176, 157}), "panel_come.mp3"));
        garbageBag->runAction(slide(0.5f, {176, 157}));
        // step changes inside the delayed call, so stage 1 becomes current only after the bag's
        // half-second slide has ended.
        kit::later(this, 1, [this] {
            step = 1;
            for (int k = 1; k <= 7; ++k) garbage[k]->runAction(pulse());
        });
        hand(garbage[1]->getPosition(), {206, 273});
        unlockAfter();
    } else if (n == 2) {
        step = 3;
        arrow(poo[1]->getPosition() + Vec2{10, 0});
        unlockAfter();
    } else if (n == 3) {
        step = 5;
        // The small poo and leaf sprites are hidden at once, a second before the zoomed ones begin
        // to pulse.
        for (int k = 1; k <= 4; ++k) poo[k]->setVisible(false);
        for (int k = 1; k <= 6; ++k) leaf[k]->setVisible(false);
        kit::later(this, 1, [this] {
            for (int k = 1; k <= 4; ++k) zoomPoo[k]->runAction(pulse());
        });
        hand({689, 660}, {188, 218});
        unlockAfter();
    } else if (n == 4) {
        step = 8;
        broom->runAction(withSound(slide(1, {630, 226}), "panel_come.mp3"));
        dustpan->runAction(slide(1, {154, 631}));
        hand({639, 143}, {418, 540});
        unlockAfter();
    } else if (n == 5) {
        step = 11;
        hand({182.82f, 571.87f}, {188.96f, 218.77f});
        unlockAfter();
    } else if (n == 6) {
        step = 14;
        binsTo({597, 284}, {595, 216});
        hand({181, 211}, {605, 388});
        unlockAfter();
    } else if (n == 7) {
        step = 17;
        arrow({480, 589});
        unlockAfter();
    } else if (n == 8) {
        step = 19;
        kit::later(this, 1, [this] {
            for (int k = 1; k <= 3; ++k) potPieces[k]->runAction(pulse());
        });
        hand({413, 531}, {637, 290});
        unlockAfter();
    } else if (n == 9) {
        // The count restarts for this stage, which reuses the broom and dustpan of stage 4 with a
        // different dustpan position.
        sweptCount = 0;
        broom->runAction(withSound(slide(1, {630, 226}), "panel_come.mp3"));
        dustpan->runAction(slide(1, {105, 781}));
        hand({639, 143}, {418, 540});
        unlockAfter();
    } else if (n == 10) {
        step = 24;
        binsTo({597, 284}, {595, 216});
        hand({107, 719}, {590, 294});
        unlockAfter();
    } else if (n == 11) {
        step = 27;
        newPot->runAction(withSound(slide(1, {244, 569}), "panel_come.mp3"));
        // The trolley is a whole layer, so its target is the origin and its children keep their
        // own offsets.
        mudTrolleyLayer->runAction(slide(1, {0, 0}));
        hand({482, 418}, {245, 680});
        unlockAfter();
    } else if (n == 12) {
        step = 30;
        seedsThumb->runAction(withSound(slide(1, {607, 127}), "panel_come.mp3"));
        hand(shelf, {247, 680});
        unlockAfter();
    } else if (n == 13) {
        waterCanThumb->runAction(withSound(slide(1, {590, 115}), "panel_come.mp3"));
        hand(shelf, {247, 680});
        unlockAfter();
    } else if (n == 14) {
        sunThumb->runAction(withSound(slide(1, {590, 115}), "panel_come.mp3"));
        hand(shelf, {530, 863});
        unlockAfter();
    } else if (n == 15) {
        step = 37;
        arrow({214, 690});
        unlockAfter();
    } else if (n == 16) {
        hand(shelf, {399, 670});
        unlockAfter();
    } else if (n == 17) {
        brushThumb->runAction(afterWait(1, withSound(slide(0.5f, {613, 119}), "panel_come.mp3")));
        // The same one-second wait as the brush, so the progress bar and the tool start moving
        // together.
        scheduleOnce(&PuppyMessyGardenView::progressbar_Come, 1);
        hand(shelf, {437, 578});
        unlockAfter();
    } else if (n == 18) {
        showerThumb->runAction(afterWait(1, withSound(slide(0.5f, {635, 58}), "panel_come.mp3")));
        scheduleOnce(&PuppyMessyGardenView::progressbar_Come, 1);
        hand(shelf, {437, 578});
        unlockAfter();
    } else if (n == 19) {
        step = 45;
        arrow({342, 600});
        unlockAfter();
    } else if (n == 20) {
        // About 100 units lower than in stages 6 and 10, with the lid still above the bin: 180
        // against 116 here, 284 against 216 there.
        binsTo({597, 180}, {595, 116});
        hand({347, 637}, {595, 210});
        unlockAfter();
    } else if (n == 21) {
        roofThumb->runAction(withSound(slide(1, {568, 129}), "panel_come.mp3"));
        hand({604, 193}, {354, 637});
        unlockAfter();
    } else if (n == 22) {
        drillThumb->runAction(withSound(slide(1, {604, 107}), "panel_come.mp3"));
        hand({544, 147}, {316, 644});
        unlockAfter();
    } else if (n == 23) {
        // No release is scheduled here; the flight ends by starting stage 24, which does it.
        nailFlight();
    } else if (n == 24) {
        hammerThumb->runAction(withSound(slide(1, {604, 107}), "panel_come.mp3"));
        hand({544, 147}, {316, 644});
        unlockAfter();
    } else if (n == 25) {
        tabsArrive();
        // The fourth tab waits 1.5 seconds and slides for 0.5, so the lock is held until it has
        // arrived.
        unlockAfter(2);
    } else if (n == 26) {
        potStripArrives();
    } else if (n == 27) {
        // The box strip sits on its own row, so the slots must be set before any box item is sent
        // to them. Category 6 then directs paging and lock badges to that strip, and boxState 1
        // lets the box itself be tapped.
        setStripSlots(92.11f);
        category = 6;
        unlockAfter();
        arrow({647, 444}, 2);
        boxState = 1;
    } else if (n == 28) {
        // Neither this branch nor the next schedules a release. After stage 30 the pot handler
        // starts stage 27, which does.
        finale();
    } else if (n == 30) {
        decorateOverview();
    }
}

// Nails leave one second apart and fly for one second each: nail 1 starts at 0, nail 8 starts at 7
// and lands at 8. Changing the nail count or the timing means changing both 8 second delays below.
void PuppyMessyGardenView::nailFlight() {
    for (int k = 1; k <= 8; ++k) {
        Sprite* n = nail[k];
        n->setVisible(true);
        n->runAction(Sequence::create(DelayTime::create(static_cast<float>(k - 1)),
                                      Spawn::create(MoveTo::create(1, kNailPlaces[k]), RotateTo::create(1, 720), soundCue("woosh.mp3")),
                                      soundCue("metalhitsound.mp3")));
    }
    kit::later(this, 8, [this] {
        roofSparkle = ParticleSystemQuad::create("newParticles_4.plist");
        roofSparkle->setPosition(newRoof->getPosition());
        roofSparkle->setScale(0.5f);
        // Limits emission to one second, so the sparkle is a single puff and not a lasting effect.
        roofSparkle->setDuration(1);
        addChild(roofSparkle);
        kit::play("coloring_selected.mp3");
    });
    kit::later(this, 8, [this] { ToolCome(24); });
}

// Tabs go to x 150, 310, 470 and 630, starting half a second apart. nextmove parks them at the
// same x values, so from there they rise straight up.
void PuppyMessyGardenView::tabsArrive() {
    for (int k = 1; k <= 4; ++k) {
        FiniteTimeAction* arrive = withSound(slide(0.5f, {150.f + 160.f * (k - 1), 95}), "woosh.mp3");
        categoryTab[k]->runAction(k == 1 ? arrive : afterWait(0.5f * (k - 1), arrive));
    }
}

void PuppyMessyGardenView::potStripArrives() {
    // The slots must be on the pot row before the loop below reads them as targets.
    setStripSlots(76);
    category = 5;
    stripPanel->runAction(withSound(slide(0.5f, {382, 99}), "woosh.mp3"));
    // Only the first page slides in; pots 5 to 10 are placed when the player pages. Pot 4 starts
    // at 1.2 seconds and lands at 1.5, together with the two arrows.
    for (int k = 1; k <= 4; ++k)
        potThumb[k]->runAction(afterWait(0.3f * k, withSound(slide(0.3f, stripSlot[k]), "woosh.mp3")));
    // The handler of houseItemDone hides the arrows, so they have to be shown again before they
    // slide in.
    nextPageArrow->setVisible(true);
    prevPageArrow->setVisible(true);
    nextPageArrow->runAction(afterWait(1.2f, MoveTo::create(0.3f, {721, 95})));
    prevPageArrow->runAction(afterWait(1.2f, MoveTo::create(0.3f, {45, 95})));
    unlockAfter();
}

void PuppyMessyGardenView::finale() {
    puppy->setVisible(true);
    NextButtonReveal(coin_PuppyMessyGarden_View, {295, 970});
    // The bark loop and the full-screen effect hold back for two seconds after the puppy and the
    // next button are brought in.
    kit::later(this, 2, [this] {
        Dog_Idel_Sound();
        fullScreenParticle->resetSystem();
        kit::play("CP_Full_Screen.mp3");
    });
}

// These sprites already carry the chosen pictures, because itemTap sets each texture on the house
// and on its overview twin. Only visibility, size and place are left to set, and this happens
// before the large house layer starts to shrink.
void PuppyMessyGardenView::decorateOverview() {
    Sprite* shown[6] = {overviewPot, overviewFlower, overviewWall, overviewRoof, overviewMainDoor, overviewDoor};
    for (Sprite* s : shown) s->setVisible(true);
    for (Sprite* s : shown) s->setScale(0.85f);
    overviewWall->setPosition(177, 591);
    overviewDoor->setPosition(238.59f, 528.89f);
    overviewMainDoor->setPosition(183.3f, 533.49f);
    overviewRoof->setPosition(179.2f, 701);
    overviewFlower->setPosition(185, 527);
    overviewPot->setPosition(232, 727);
}

// Marks just the first garbage piece whose opacity still equals the Free state, then returns.
// Opacity serves as the piece's state here, so fading a piece also changes whether it is picked.
// If no piece is free, nothing happens.
void PuppyMessyGardenView::Show_Dustbin_Particle_Hint() {
    for (int k = 1; k <= 7; ++k) {
        if (garbage[k]->getOpacity() != OpacityState::Free) continue;
        garbageParticle[k]->runAction(
            RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(1), Hide::create())));
        return;
    }
}

// Plays one bark and then calls itself again, so the sound and both waits are drawn anew each
// round; a repeating action would freeze the first draw. Successive barks are 11 to 14 seconds
// apart. The loop keeps an action running on gardenBg, which OnButtonClickVideoAd reads as busy.
void PuppyMessyGardenView::Dog_Idel_Sound() {
    const int bark = Random::randomInt(1, 4);
    const int firstWait = Random::randomInt(1, 2);
    const int secondWait = Random::randomInt(10, 12);
    const std::string file = numbered("Dog_Animation_Sound_%d.mp3", bark);
    gardenBg->runAction(Sequence::create(DelayTime::create(static_cast<float>(firstWait)),
                                         call([file] { AudioEngine::play2d(file, false, 1.0f); }),
                                         DelayTime::create(static_cast<float>(secondWait)),
                                         call([this] { Dog_Idel_Sound(); })));
}
