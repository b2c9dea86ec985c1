// The polish, bracelet and gem panels: paging with Next and Prev, the done button that ends
// each panel's stage, the bracelet put on the wrist and the gems set into its slots.
#include "activities/nailsalon/Nail_Salon.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/picture_names.h"
#include "app/GameGlobals.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"

#include <algorithm>

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::call;
using kit::pause;
using kit::play;

namespace {

// Runs the three panels in turn, from the page buttons to the last gem. doneStage carries the
// order: an odd value means a done button is waiting for its tap (1 polish, 3 bracelet, 5 gems),
// and the tap moves it to the next even value and sends the panel away, after which ToolCome or
// ViewCompleteParticle takes over. Within a panel, TouchLock and StepState change while an item is
// in hand or moving, and a pick method stores toolHome so that the release method can send the
// item back.
void gemHint() {
    if (Hand_Nail_Salon) Hand_Nail_Salon->OneWayMove({274, 80}, {397, 909}, 0, 0.7f, 1, -1);
}

// A page button after the paging: active (shown at full size) or gone.
void setButtonActive(Sprite* button, bool active) {
    button->setScale(active ? 1.f : 0.f);
    button->setOpacity(active ? 255 : 0);
    button->setVisible(active);
}

// A panel leaving: down by 1000 with its sound, then `next` after `pauseAfter`.
void panelLeaves(Sprite* panel, float pauseAfter, std::function<void()> next) {
    // The callback runs one second plus pauseAfter after the tap: with 0.5, ToolCome(7) follows
    // 1.5 seconds later.
    panel->runAction(Sequence::create(
        Spawn::create(EaseBackInOut::create(MoveBy::create(1, {0, -1000})), kit::soundCue("MacroTool_Come.mp3")),
        pause(pauseAfter), call(std::move(next))));
}

}  // namespace

bool Nail_Salon::pressPageButton(Sprite* button, int& page, int step, void (Nail_Salon::*paging)()) {
    // A button with a running action is still in a tap or in the settle sequence of a page turn,
    // so it is refused; a second tap would move the page twice.
    if (!button->isVisible() || button->getNumberOfRunningActions() > 0 || !boxContains(button, touchPoint)) return false;
    hideHand();
    page += step;
    TouchLock = 1;
    play("button_tap_new.mp3");
    // The paging runs when the 0.4 second press is over, and it is the paging that sets TouchLock
    // back to 0.
    button->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1), Hide::create(),
                                       call([this, paging] { (this->*paging)(); })));
    return true;
}

void Nail_Salon::NextBtnCall() {
    constexpr Vec2 row[5] = {{166, 101}, {272, 101}, {382, 101}, {491, 101}, {591, 101}};
    polishPage = std::clamp(polishPage, 0, 1);
    // Both pages are pushed down and set to 250, which pickPolish refuses. Thumbs already below
    // sink by another 1000, which does no harm since MoveTo brings the chosen ones to absolute
    // places.
    for (int i = 1; i <= 10; ++i)
        for (Sprite* s : {polishThumbs[i], polishBadges[i]}) {
            s->setOpacity(250);
            s->setPosition(s->getPosition() + Vec2{0, -1000});
        }
    for (int slot = 0; slot < 5; ++slot) {
        // Items count from 1 and slots from 0: page 1, slot 0 gives 1 * 5 + 0 + 1 = 6, so the
        // second page holds 6 to 10.
        const int i = polishPage * 5 + slot + 1;
        for (Sprite* s : {polishThumbs[i], polishBadges[i]})
            s->runAction(Sequence::create(pause(0.1f), MoveTo::create(1, row[slot]), FadeTo::create(0.01f, 255)));
    }
    const bool first = polishPage == 0;
    auto settle = [this](Sprite* button, bool active) {
        return Sequence::create(pause(1), Show::create(), call([this, button, active] {
                                    setButtonActive(button, active);
                                    // With two pages exactly one button is active, so TouchLock is
                                    // released once, at 1 second; the thumbs need 1.11 seconds,
                                    // and their opacity of 250 makes pickPolish refuse them until
                                    // then.
                                    if (active) TouchLock = 0;
                                }));
    };
    polishNext->runAction(settle(polishNext, first));
    polishPrev->runAction(settle(polishPrev, !first));
}

void Nail_Salon::NextBtnCall_2() {
    constexpr Vec2 row[2] = {{259, 98}, {490, 98}};
    braceletPage = std::clamp(braceletPage, 0, 4);
    for (int j = 1; j <= 10; ++j)
        for (Sprite* s : {braceletThumbs[j], braceletBadges[j]}) {
            s->setOpacity(250);
            s->setPosition(s->getPosition() + Vec2{0, -1000});
        }
    for (int slot = 0; slot < 2; ++slot) {
        // Page 3, slot 1 gives 3 * 2 + 1 + 1 = 8; the clamp to 0..4 keeps j within 1 to 10.
        const int j = braceletPage * 2 + slot + 1;
        for (Sprite* s : {braceletThumbs[j], braceletBadges[j]})
            s->runAction(Sequence::create(pause(0.1f), MoveTo::create(1, row[slot]), FadeTo::create(0.01f, 255)));
    }
    auto settle = [this](Sprite* button, bool active) {
        return Sequence::create(pause(1), Show::create(), call([this, button, active] {
                                    setButtonActive(button, active);
                                    TouchLock = 0;
                                }));
    };
    braceletNext->runAction(settle(braceletNext, braceletPage < 4));
    braceletPrev->runAction(settle(braceletPrev, braceletPage > 0));
}

void Nail_Salon::NextBtnCall_3() {
    // The gem panel has one page: its buttons, which nothing shows, stay gone.
    gemPage = 0;
    setButtonActive(gemNext, false);
    setButtonActive(gemPrev, false);
    TouchLock = 0;
}

bool Nail_Salon::tapPolishDone() {
    if (doneStage != 1 || !doneButton->isVisible() || !boxContains(doneButton, touchPoint)) return false;
    doneStage = 2;
    StepState = 100;
    doneButton->setVisible(false);
    play("touch_.mp3");
    paintOverlay->setVisible(false);
    polishBrush->setPosition(ParkSpot);
    for (int i = 1; i <= 10; ++i) {
        polishThumbs[i]->setPosition(2000, 2000);
        polishBadges[i]->setVisible(false);
    }
    polishNext->setPosition(2000, 2000);
    polishPrev->setPosition(2000, 2000);
    panelLeaves(polishPanel, 0.5f, [this] { ToolCome(7); });
    finishNails();
    return true;
}

bool Nail_Salon::pickBracelet() {
    for (int j = 1; j <= 10; ++j) {
        Sprite* thumb = braceletThumbs[j];
        if (!boxContains(thumb, touchPoint)) continue;
        if (braceletBadges[j]->isVisible()) {
            // Not chosen: the done tap must lay out the slots of the bracelet worn, not this one.
            unlockForPolish = false;
            openUnlockPopup();
            return true;
        }
        chosenBracelet = j;
        StepState = 15;
        TouchLock = 1;
        play("touch_.mp3");
        hideHand();
        thumb->setOpacity(OpacityState::Picked);
        // A bracelet still gliding home from an early release must not be pulled from the hand.
        heldBracelet->stopAllActions();
        heldBracelet->setTexture(kit::numbered("bracelet_USe%d_mirsa.png", j));
        heldBracelet->setPosition(thumb->getPosition());
        heldBracelet->setVisible(true);
        toolHome = thumb->getPosition();
        return false;
    }
    return false;
}

void Nail_Salon::moveBracelet() {
    heldBracelet->setPosition(touchPoint);
    // The shared hit box serves as a fixed target here; a bracelet that overlaps it snaps to (383,
    // 886), wherever the finger is.
    toolHitBox->setPosition(361, 886);
    toolHitBox->setVisible(false);
    if (!boxesOverlap(heldBracelet, toolHitBox)) return;
    StepState = 1000;
    play("bubble_pop.mp3");
    heldBracelet->setPosition(383, 886);
    play("jumping.mp3");
    heldBracelet->runAction(Sequence::create(JumpBy::create(0.5f, {0, 0}, 50, 1), call([this] {
                                                 ToolEnd(heldBracelet->getPosition());
                                                 // Back to 14 after the hop, so another bracelet can
                                                 // be tried; the done tap waits for doneStage 3, set
                                                 // one second after landing.
                                                 StepState = 14;
                                                 TouchLock = 0;
                                             })));
    ++stageCounter;
    kit::later(this, 1, [this] {
        // A bracelet worn in the second before the done tap must not bring the button back.
        if (doneStage != 2 && doneStage != 3) return;
        doneButton->setVisible(true);
        TouchLock = 0;
        doneStage = 3;
    });
}

void Nail_Salon::releaseBracelet() {
    play("ToolsBack.mp3");
    // Touch is free at once while the bracelet still glides for half a second, which is why
    // pickBracelet stops its actions first.
    TouchLock = 0;
    StepState = 14;
    heldBracelet->runAction(Sequence::create(kit::easedMove(0.5f, toolHome), Hide::create()));
    gemHint();
}

bool Nail_Salon::tapBraceletDone() {
    if (doneStage != 3 || !doneButton->isVisible() || !boxContains(doneButton, touchPoint)) return false;
    doneStage = 4;
    StepState = 100;
    doneButton->setVisible(false);
    play("touch_.mp3");
    for (int j = 1; j <= 10; ++j) {
        braceletThumbs[j]->setPosition(ParkSpot);
        braceletBadges[j]->setVisible(false);
    }
    braceletNext->setPosition(ParkSpot);
    braceletPrev->setPosition(ParkSpot);
    panelLeaves(braceletPanel, 0.6f, [this] { ToolCome(8); });
    return true;
}

bool Nail_Salon::pickGem() {
    for (int g = 1; g <= 5; ++g) {
        Sprite* thumb = gemThumbs[g];
        if (!boxContains(thumb, touchPoint)) continue;
        StepState = 18;
        chosenGem = g;
        TouchLock = 1;
        play("touch_.mp3");
        hideHand();
        // Bracelets 1 to 5 take gold gems and 6 to 10 silver ones: bracelet 6 with gem 2 loads
        // silver_dimond2_mirsa.png.
        heldGem->setTexture(kit::numbered(chosenBracelet > 5 ? "silver_dimond%d_mirsa.png" : "gold_dimond%d_mirsa.png", g));
        heldGem->setVisible(true);
        heldGem->setPosition(thumb->getPosition());
        thumb->setOpacity(OpacityState::Picked);
        toolHome = thumb->getPosition();
        return true;
    }
    return false;
}

void Nail_Salon::moveGem() {
    heldGem->setPosition(touchPoint);
    // The first overlapping slot takes the gem and ends the method. The limit of 7 guards the
    // arrays, whose eight entries leave index 0 unused.
    for (int k = 1; k <= gemSlotsNeeded && k <= 7; ++k) {
        Sprite* slot = gemSlots[k];
        if (!boxesOverlap(slot, heldGem)) continue;
        StepState = 1000;
        ++slotTag[k];
        slot->setTexture(heldGem->getTexture());
        slot->setVisible(true);
        heldGem->setVisible(false);
        gemSlotArrows[k]->setVisible(false);
        // Tag -1 means the slot is still empty, so replacing a gem does not raise gemsPlaced a
        // second time.
        if (slot->getTag() == -1) {
            ++gemsPlaced;
            slot->setTag(10);
        }
        play("jumping.mp3");
        slot->runAction(Sequence::create(JumpBy::create(0.5f, {0, 0}, 50, 1), call([this, slot] {
                                             StepState = 17;
                                             slot->setOpacity(255);
                                         })));
        ToolEnd(slot->getPosition());
        // A hidden twin of the gem is kept per slot; the next gem set there makes it visible and
        // throws it out. The picture loaded here is replaced by the slot's texture below.
        Sprite* copy = Sprite::create("silver_dimond3_mirsa.png");
        copy->setPosition(slot->getPosition());
        copy->setTag(slotTag[k]);
        addChild(copy, 50);
        copy->setVisible(false);
        copy->setTexture(slot->getTexture());
        // The gem that pops out is the copy kept from this slot's previous setting: a lookup by
        // tag would find a filled slot (tag 10) once slot 1's running tag reaches 10.
        Sprite* previous = gemCopies[k];
        gemCopies[k] = copy;
        // Each slot counts in its own range: the threshold is 2 for slot 1, 1002 for slot 2 and
        // 2002 for slot 3. The previous copy is null until the slot has had a gem.
        if (slotTag[k] >= 1000 * (k - 1) + 2 && previous) {
            previous->setScale(slot->getScale());
            previous->setVisible(true);
            previous->setLocalZOrder(1000);
            previous->runAction(Sequence::create(JumpBy::create(0.5f, {0, 0}, 200, 1), MoveBy::create(0.5f, {0, -1000})));
        }
        // With 5 slots needed, the fifth different slot filled takes the other branch; later
        // replacements do too, which is why doneStage 5 is accepted there as well as 4.
        if (gemsPlaced < gemSlotsNeeded) {
            kit::later(this, 0.5f, [this] {
                StepState = 17;
                TouchLock = 0;
            });
        } else {
            if (doneStage == 4 || doneStage == 5) {
                doneButton->setVisible(true);
                doneStage = 5;
            }
            TouchLock = 0;
        }
        return;
    }
}

void Nail_Salon::releaseGem() {
    // Unlike with the bracelet, TouchLock stays as it is until the gem is home, and StepState
    // holds 1000 during the glide.
    StepState = 1000;
    heldGem->runAction(Sequence::create(MoveTo::create(0.5f, toolHome), Hide::create(), call([this] {
                                            StepState = 17;
                                            TouchLock = 0;
                                        })));
    gemHint();
}

bool Nail_Salon::tapGemDone() {
    if (doneStage != 5 || !doneButton->isVisible() || !boxContains(doneButton, touchPoint)) return false;
    doneStage = 6;
    StepState = 100;
    doneButton->setVisible(false);
    hideHand();
    play("touch_.mp3");
    for (int g = 1; g <= 5; ++g) gemThumbs[g]->setPosition(ParkSpot);
    gemNext->setPosition(ParkSpot);
    gemPrev->setPosition(ParkSpot);
    // The call is made directly, so the 0 only fills the frame-time parameter.
    panelLeaves(gemPanel, 0.6f, [this] { ViewCompleteParticle(0); });
    return true;
}
