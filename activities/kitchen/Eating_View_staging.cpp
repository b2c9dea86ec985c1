// The dish order and the staging of every dish: the draw, the lock's release, the tools'
// arrivals (ToolCome steps 1 to 16) and departures (ToolOut steps 1 to 9).
#include "activities/kitchen/Eating_View.h"

#include "activities/kitchen/kitchen_moves.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/sprite.h"

#include <string>

using namespace engine;
using namespace kitchen;

namespace {

// Draws each dish in turn and moves its tools on and off the screen. EatingItem_Random picks a
// dish, marks its button and opens the choice; from then on requestToolCome and requestToolOut
// store a step number and schedule ToolCome or ToolOut, which branch on it and often request the
// step that follows. Most moves are relative slides of 1000, so a node has to leave by as much as
// it came. itemIndex and placedCount carry progress from step to step, and touches locked by a
// choice or a pick open again when touchmanage runs.
Vec2 dishButtonPlace(int i) { return {123.f * static_cast<float>(i) - 60, 69}; }

// A slide that plays its sound as it starts, after a wait.
FiniteTimeAction* slideLaterWithSound(float after, Vec2 by, bool wobble) {
    // The pause comes first so that the sound and the slide start together; with after = 1 the
    // move ends 2 seconds after the call, and a wobble, if asked for, follows it.
    return Sequence::create(pause(after), kit::soundCue("MacroTool_Come.mp3"), wobble ? slideWobble(by) : slide(by));
}

}  // namespace

void Eating_View::later(float seconds, std::function<void()> fn) {
    runAction(Sequence::create(pause(seconds), call(std::move(fn))));
}

// The step is stored at once but read only when the timer fires, so a second request made in
// between changes what the pending call will run.
void Eating_View::requestToolCome(int step, float delay) {
    toolComeStep = step;
    scheduleOnce(&Eating_View::ToolCome, delay);
}

void Eating_View::requestToolOut(int step, float delay) {
    toolOutStep = step;
    scheduleOnce(&Eating_View::ToolOut, delay);
}

// Clears the lock that onTouchBegan tests; the steps schedule it for the moment their slides are
// over.
void Eating_View::touchmanage(float) { touchLock = 0; }

void Eating_View::EatingItem_Random(float) {
    itemIndex = 0;
    placedCount = 0;
    progressBar->setPercentage(0);
    currentDish = Random::randomInt(1, 6);

    thinkBubble->stopAllActions();
    thinkBubble->setScale(0);
    thinkBubble->runAction(call([this] { thinkBubble->setTexture("ThinkPopup" + std::to_string(currentDish) + "_tolla.png"); }));
    thinkBubble->runAction(RepeatForever::create(Sequence::create(Show::create(),
                                                                  EaseBackOut::create(ScaleTo::create(0.5f, 1.1f)),
                                                                  ScaleTo::create(0.4f, 1.0f), jellyScaleSequence(),
                                                                  pause(2))));
    // currentDish is read when the delay ends, not when the hint is queued, so after a rejected
    // draw the hint points at the dish that stands by then.
    later(0.1f, [this] {
        if (currentDish < 1 || currentDish > 6) return;
        HandTapEffect(dishButtons[currentDish]->getPosition() + Vec2{30, -10}, 0, 0.7f, -1, 0);
    });
    // ToolOut step 2 drops the row by 1000, from y 69 to -931. Actions are stopped before the
    // buttons are put back, so no leftover move carries them off again; button 1 returns to x 63
    // and button 6 to x 678.
    for (int i = 1; i <= 6; ++i) {
        dishButtons[i]->stopAllActions();
        dishButtons[i]->setPosition(dishButtonPlace(i));
    }
    dishButtons[currentDish]->runAction(RepeatForever::create(Sequence::create(pause(3), jellyScaleSequence())));
    later(3, [this] { DogAnimation(1); });

    // Opacity doubles as the mark of a used dish: 255 is still to come, 254 has been started, a
    // difference too small to see. A marked dish leads to another draw. ToolOut and endDishAfter
    // ask for a draw only while dishesStarted is at most 5, so that an unmarked button is left to
    // find.
    if (dishButtons[currentDish]->getOpacity() == 255) {
        ++dishesStarted;
        play("magical_sound_5.mp3");
        dishButtons[currentDish]->setOpacity(254);
        // State 0 lets pickAskedDish take a tap, but touchLock holds it off for another 0.2
        // seconds.
        touchState = 0;
        scheduleOnce(&Eating_View::touchmanage, 0.2f);
    } else {
        scheduleOnce(&Eating_View::EatingItem_Random, 0);
    }
}

// Runs one branch per call. Steps 9 and 13 have no branch: they would play the sound and leave
// touchLock as it is.
void Eating_View::ToolCome(float) {
    play("MacroTool_Come.mp3");
    auto hintAt = [this](float seconds, int variant) { later(seconds, [this, variant] { OneWayHand(variant); }); };
    auto servingPlateIn = [this] {
        servingPlate->runAction(slideWobble(kLeft));
        servingPlateShadow->runAction(slideWobble(kLeft));
    };
    auto burgerPlateIn = [this] {
        burgerPlateShadow->runAction(slideWobble(kLeft));
        burgerPlate->runAction(slideWobble(kLeft));
    };
    auto trayIn = [this] {
        burgerTrayShadow->runAction(slideWobble(kLeft));
        burgerTray->runAction(slideWobble(kLeft));
    };

    const int step = toolComeStep;
    if (step == 1) {
        servingPlateIn();
        for (int i = 1; i <= 5; ++i) cookieThumbs[i]->runAction(slideWobble(kLeft));
        hintAt(1, 2);
        // A slide lasts 1 second, so touches open just after the pieces have reached their places.
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 2) {
        bowlShadow->runAction(slide(kLeft));
        bowlBack->runAction(slide(kLeft));
        bowlFront->runAction(slide(kLeft));
        // The bowl slides during the first second and the pack with its lid during the next, which
        // is why the hint waits 2 seconds and the lock 2.1. The lid moves with the pack and needs
        // no sound of its own.
        milkPowderPack->runAction(slideLaterWithSound(1, kLeft, false));
        milkPowderLid->runAction(Sequence::create(pause(1), slide(kLeft)));
        hintAt(2, 3);
        scheduleOnce(&Eating_View::touchmanage, 2.1f);
    } else if (step == 3) {
        for (int i = 1; i <= 5; ++i) {
            flavourLocks[i]->setScale(0.8f);
            flavourThumbs[i]->runAction(slide(kUp));
            flavourLocks[i]->runAction(slide(kUp));
        }
        flavourPanel->runAction(slide(kUp));
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 4) {
        waterJugShadow->runAction(slideWobble(kLeft));
        waterJug->runAction(slideWobble(kLeft));
        hintAt(1, 7);
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 5) {
        spoon->setRotation(0);
        // The start is set outright, so the slide of 1000 to the left always lands the spoon at x
        // 629, wherever it was left before.
        spoon->setPosition(1629, 219);
        spoon->runAction(slideWobble(kLeft));
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 6) {
        servingPlateIn();
        for (int i = 1; i <= 5; ++i) pastryThumbs[i]->runAction(slideWobble(kLeft));
        hintAt(1, 2);
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 7) {
        burgerPlateIn();
        // Step 8 adds 1 before it looks at the index, so -1 makes its first round 0.
        itemIndex = -1;
        requestToolCome(8, 1.0f);
    } else if (step == 8) {
        // Each round brings the next burger pieces: rounds 0 to 2 bring pieces 1 to 3 singly,
        // round 3 brings 4 to 6 together, and round 6 goes on with piece 7. ToolOut step 5 makes
        // the jump over the rounds in between.
        ++itemIndex;
        auto in = [this](int k, bool wobble) { burgerThumbs[k]->runAction(wobble ? slideWobble(kLeft) : slide(kLeft)); };
        if (itemIndex == 0) {
            in(1, false);
            trayIn();
        } else if (itemIndex == 1) {
            // Rounds 1 and 11 leave the tray where it is; the other rounds with a branch bring it
            // in as well.
            in(2, true);
        } else if (itemIndex == 2) {
            in(3, true);
            trayIn();
        } else if (itemIndex == 3) {
            for (int k = 4; k <= 6; ++k) in(k, true);
            trayIn();
        } else if (itemIndex == 6) {
            in(7, true);
            trayIn();
        } else if (itemIndex == 7) {
            in(8, true);
            trayIn();
        } else if (itemIndex == 8) {
            for (int k = 9; k <= 11; ++k) in(k, true);
            trayIn();
        } else if (itemIndex == 11) {
            in(12, true);
        } else if (itemIndex == 12) {
            // The tandoori pour sent the tray out while it was already out: 2000 to come home.
            in(13, false);
            burgerTrayShadow->runAction(slide(kLeft));
            burgerTray->runAction(slide(kLeft));
            trayIn();
        }
        hintAt(1, 8);
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 10) {
        skewer->runAction(slideWobble(kLeft));
        itemIndex = 0;
        requestToolCome(11, 1.1f);
    } else if (step == 11) {
        ++skewerSlot;
        ++itemIndex;
        bluePlate->runAction(slideWobble(kLeft));
        // Pieces come in threes: index 1 brings 1 to 3, index 4 brings 4 to 6, and index 25 brings
        // the last, 25 to 27. The range test keeps any other index inside the array.
        for (int k = itemIndex; k <= itemIndex + 2; ++k)
            if (k >= 1 && k <= 27) barbequePieces[k]->runAction(slideWobble(kLeft));
        hintAt(1, 10);
        touchState = 24;
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 12) {
        stove2->runAction(slide(kRight));
        stove1->runAction(slide(kRight));
        hintAt(1, 12);
        scheduleOnce(&Eating_View::touchmanage, 1.1f);
    } else if (step == 14) {
        burgerPlateIn();
        burgerTrayShadow->runAction(slideLaterWithSound(1, kLeft, true));
        burgerTray->runAction(Sequence::create(pause(1), slideWobble(kLeft)));
        eggs[1]->runAction(slideLaterWithSound(1, kLeft, true));
        eggs[2]->runAction(slideLaterWithSound(1, kLeft, true));
        hintAt(2, 14);
        scheduleOnce(&Eating_View::touchmanage, 2.1f);
    } else if (step == 15) {
        burgerPlateIn();
        requestToolCome(16, 1.1f);
        // Step 16 fires 1.1 seconds later and counts on from these zeros.
        itemIndex = 0;
        placedCount = 0;
    } else if (step == 16) {
        // After the twelfth piece nothing more comes, and touchLock is left unchanged.
        if (itemIndex > 11) return;
        const int n = ++itemIndex;
        auto in = [this](int k) { sandwichThumbs[k]->runAction(slideWobble(kLeft)); };
        if (n >= 9 && n <= 11) {
            in(n);
        } else {
            trayIn();
            if (n == 2) {
                in(2);
                in(3);
            } else if (n == 3) {
                for (int k = 4; k <= 7; ++k) in(k);
                // Pieces 4 to 7 have just come together, so the count moves to 7 and the next call
                // brings piece 8. The rounds therefore run 1, 2, 3, 8, 9, 10, 11, 12.
                itemIndex = 7;
            } else if (n >= 1 && n <= 12) {
                in(n);
            }
        }
        hintAt(1, 14);
        scheduleOnce(&Eating_View::touchmanage, 1.0f);
    }
}

void Eating_View::ToolOut(float) {
    play("woosh.mp3");
    auto trayOut = [this] {
        burgerTrayShadow->runAction(slide(kRight));
        burgerTray->runAction(slide(kRight));
    };
    const int step = toolOutStep;
    if (step == 1) {
        DogAnimation(4);
        later(1.9f, [] { play("Dog_Animation_Sound_2.mp3"); });
        servingPlate->runAction(slide(kRight));
        servingPlateShadow->runAction(slide(kRight));
        // dishesStarted already counts the dish that is leaving, so 6 means the last one and leads
        // to the finish instead of a draw.
        if (dishesStarted <= 5)
            scheduleOnce(&Eating_View::EatingItem_Random, 2.3f);
        else
            scheduleOnce(&Eating_View::ViewCompleteParticle, 2.3f);
    } else if (step == 2) {
        for (int i = 1; i <= 6; ++i) dishButtons[i]->runAction(slide(kDown));
    } else if (step == 3) {
        spoon->runAction(slide(kRight));
        milkPowderPack->runAction(slide(kRight));
        milkPowderLid->runAction(slide(kRight));
        // The next tools are asked for 0.1 seconds after the 1 second slides end, so the old ones
        // are gone first.
        requestToolCome(3, 1.1f);
    } else if (step == 4) {
        for (int i = 1; i <= 5; ++i) {
            flavourThumbs[i]->runAction(slide(kDown));
            flavourLocks[i]->runAction(slide(kDown));
        }
        flavourPanel->runAction(slide(kDown));
        // A chosen flavour never poured leaves with the panel, wherever its flavour milk is:
        // standing, still sliding in, in a hand or flying home (slides add up).
        if (flavourChosenUnpoured) {
            flavourChosenUnpoured = false;
            flavourMilkThumb->runAction(slide(kRight));
        }
        requestToolCome(4, 1.1f);
    } else if (step == 5) {
        trayOut();
        if (placedCount <= 11) {
            requestToolCome(8, 1.1f);
            // Realigns the round after pieces that came together: 5 placed makes the next round 6,
            // which brings piece 7, and 10 placed makes it 11, which brings piece 12.
            if (placedCount == 5 || placedCount == 10) itemIndex = placedCount;
        }
    } else if (step == 6) {
        for (int k = itemIndex; k <= itemIndex + 2; ++k)
            if (k >= 1 && k <= 27) barbequePieces[k]->runAction(slide(kRight));
        bluePlate->runAction(slide(kRight));
        // Has to run before ToolCome step 11 at 1.2 seconds. From index 1 it gives 3, which that
        // step raises to 4 for pieces 4 to 6; without it pieces 2 to 4 would be sent in. The wait
        // also keeps the index steady for the loop above.
        later(1, [this] { itemIndex += 2; });
        if (placedCount <= 8) requestToolCome(11, 1.2f);
    } else if (step == 7) {
        trayOut();
        eggs[1]->runAction(slide(kRight));
        eggs[2]->runAction(slide(kRight));
        placedCount = 0;
    } else if (step == 8) {
        burgerPlateShadow->runAction(slide(kRight));
        burgerPlate->runAction(slide(kRight));
        eggCut->runAction(slide(kRight));
        requestToolCome(15, 1.1f);
    } else if (step == 9) {
        trayOut();
        requestToolCome(16, 1.1f);
    }
}
