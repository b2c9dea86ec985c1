// The garden's house decoration: tabs, strips and paging, item taps with their locks, the Done
// buttons, the box, the unlock pop-up and the rewarded video's reward.
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Hand_Indication.h"
#include "services/Velmora.h"
#include "shell/ButtonAttention.h"

using namespace engine;
using kit::boxContains;
using kit::play;
using kit::soundCue;

namespace {

// A node that is still sliding in or bouncing from a tap does not count as hit, which also absorbs
// quick double taps.
bool idleAt(const Node* node, Vec2 point) { return boxContains(node, point) && node->getNumberOfRunningActions() == 0; }

// Every strip item and arrow arrives this way: a wait, then a short move with its sound.
FiniteTimeAction* arriveAfter(float wait, ActionInterval* move, const char* sound) {
    return Sequence::create(kit::pause(wait), Spawn::create(move, soundCue(sound)));
}

// The wait equals the start of the fourth strip item (0.3 times 4), so arrows and last item land
// together at 1.5 seconds.
FiniteTimeAction* arrowIn(Vec2 to) { return Sequence::create(kit::pause(1.2f), MoveTo::create(0.3f, to)); }

}  // namespace

// Maps a category number to its strip. The same numbers index lockBadge and the rows in itemTap,
// so they must stay in step. Anything outside 1 to 6 gives null, which callers passing the raw
// category have to check.
PuppyMessyGardenView::Sprites<10>* PuppyMessyGardenView::stripOf(int c) {
    switch (c) {
        case 1: return &wallThumb;
        case 2: return &roofThumbItem;
        case 3: return &doorThumb;
        case 4: return &flowerThumb;
        case 5: return &potThumb;
        case 6: return &boxThumb;
        default: return nullptr;
    }
}

// Resets paging to the first page and moves the arrows below the screen. Opacity is also their
// on/off switch: the tap handler accepts an arrow only at 255, so 150 both greys and disables it.
void PuppyMessyGardenView::parkArrows() {
    stripPage = 0;
    prevPageArrow->setOpacity(150);
    nextPageArrow->setOpacity(255);
    prevPageArrow->setPosition(45, -500);
    nextPageArrow->setPosition(721, -500);
}

// Runs one tap through every block in turn, with no early return after a hit. Controls not in use
// are kept off screen, which is what stops their blocks from matching; anything added here needs a
// parking place too.
void PuppyMessyGardenView::decorationTouched() {
    for (int c = 1; c <= 4; ++c) {
        if (!boxContains(categoryTab[c], touchPoint)) continue;
        touchLock = 1;
        category = c;
        // Clears the tabs and all four house strips first. Doing this after the moves below are
        // set up would put the new strip's start position at risk.
        nextmove();
        Hand_PuppyMessyGarden_View->HideArrow1();
        for (Sprite* s : {houseWall, houseMainDoor, houseRoof, houseDoor}) s->setVisible(true);
        // Two seconds cover the whole arrival, since the last item and the arrows land at 1.5.
        scheduleOnce(&PuppyMessyGardenView::touchmanage, 2);
        nextPageArrow->runAction(arrowIn({721, 95}));
        prevPageArrow->runAction(arrowIn({45, 95}));
        nextPageArrow->setVisible(true);
        prevPageArrow->setVisible(true);
        Sprites<10>& strip = *stripOf(c);
        for (int i = 1; i <= 4; ++i) {
            strip[i]->setVisible(true);
            // Paging leaves items hidden at scale 0, so a strip opened again needs both visibility
            // and scale restored.
            strip[i]->setScale(1);
            strip[i]->runAction(arriveAfter(0.3f * i, EaseElasticOut::create(MoveTo::create(0.3f, stripSlot[i]), 0.3f),
                                            "woosh.mp3"));
        }
        break;
    }

    // Ends both loops after the first hit, so one tap can never choose two items.
    bool itemHandled = false;
    for (int i = 1; i <= 10 && !itemHandled; ++i) {
        // The number beside each sprite is its category, not its position in this list: doors come
        // second here but are row 3.
        const std::pair<Sprite*, int> items[4] = {
            {wallThumb[i], 1}, {doorThumb[i], 3}, {roofThumbItem[i], 2}, {flowerThumb[i], 4}};
        for (const auto& [item, row] : items) {
            if (!idleAt(item, touchPoint)) continue;
            // A locked item makes itemTap return false. The tap still counts as handled, but the
            // check for a finished house is skipped.
            if (itemTap(item, i, row)) doneshow();
            itemHandled = true;
            break;
        }
    }

    // The opacity test keeps stripPage within 0 to 2: Call_Next_Prev_Action greys the next arrow
    // on page 2 and the previous arrow on page 0.
    if (boxContains(nextPageArrow, touchPoint) && nextPageArrow->getOpacity() == 255 &&
        nextPageArrow->getNumberOfRunningActions() == 0) {
        play("pick_up_tool.mp3");
        nextPageArrow->runAction(jellyScaleSequence());
        stripPage += 1;
        if (Sprites<10>* strip = stripOf(category)) Call_Next_Prev_Action(*strip);
    }
    if (boxContains(prevPageArrow, touchPoint) && prevPageArrow->getOpacity() == 255 &&
        prevPageArrow->getNumberOfRunningActions() == 0) {
        play("pick_up_tool.mp3");
        prevPageArrow->runAction(jellyScaleSequence());
        stripPage -= 1;
        if (Sprites<10>* strip = stripOf(category)) Call_Next_Prev_Action(*strip);
    }

    if (boxContains(houseItemDone, touchPoint)) {
        parkArrows();
        prevPageArrow->setVisible(false);
        nextPageArrow->setVisible(false);
        play("tapbutton.mp3");
        touchLock = 1;
        // Sends the open strip and this button away before stage 25 brings the tabs back and later
        // frees the lock.
        nextmove();
        ToolCome(25);
    }
    if (boxContains(decorDoneButton, touchPoint)) {
        play("tapbutton.mp3");
        touchLock = 1;
        decorDoneButton->setPosition(-414, 240);
        // Leaving an open strip this way must not hand its page and greyed arrow to the pot strip.
        stripPage = 0;
        nextPageArrow->setOpacity(255);
        prevPageArrow->setOpacity(150);
        // Must come before stage 26, which moves the slots to the pot row; the house strips are
        // parked relative to the slots as they stand now.
        nextmove();
        ToolCome(26);
    }

    for (int i = 1; i <= 10; ++i) {
        if (!idleAt(potThumb[i], touchPoint)) continue;
        // The result is not needed, because pots are not part of the four choices that doneshow
        // waits for.
        itemTap(potThumb[i], i, 5);
        break;
    }
    if (boxContains(potDone, touchPoint)) {
        play("tapbutton.mp3");
        touchLock = 1;
        potDone->setPosition(1187, 228);
        stripPanel->setPosition(392, -401);
        // nextmove does not cover the pots, so they are parked here, 500 below their slots: 76
        // becomes -424.
        for (int k = 1; k <= 10; ++k) potThumb[k]->setPosition(stripSlot[k].x, stripSlot[k].y - 500);
        parkArrows();
        burst({384, 512}, 1, 0, "end_part.plist");
        // The house stays for 2 seconds, then shrinks for 0.5. Stage 30 prepares the overview at
        // once while the house is still up, and stage 27 starts at 2.5, just as the shrinking
        // ends.
        houseLayer->runAction(
            Sequence::create(kit::pause(2), Spawn::create(ScaleTo::create(0.5f, 0), soundCue("close_popup.mp3"))));
        ToolCome(30);
        kit::later(this, 2.5f, [this] { ToolCome(27); });
    }

    // boxState goes from 1 (box can be tapped) to 2 (strip arriving) to 3 (items can be chosen).
    if (boxState == 1 && boxContains(boxDecoOverview, touchPoint) && boxDecoOverview->getOpacity() == 255) {
        play("tapbutton.mp3");
        touchLock = 1;
        boxState = 2;
        Hand_PuppyMessyGarden_View->HideArrow1();
        // A drop from 255 to 254 is not noticeable but fails the test above, so the box opens its
        // strip only once.
        boxDecoOverview->setOpacity(254);
        Open_Change_Thumb();
    }
    if (boxState == 3) {
        for (int i = 1; i <= 10; ++i) {
            if (!idleAt(boxThumb[i], touchPoint)) continue;
            itemTap(boxThumb[i], i, 6);
            break;
        }
    }
    if (boxContains(boxDone, touchPoint)) {
        play("tapbutton.mp3");
        touchLock = 1;
        boxDone->setPosition(1187, 220);
        for (int k = 1; k <= 10; ++k) {
            boxThumb[k]->setPosition(stripSlot[k].x, stripSlot[k].y - 500);
            boxThumb[k]->setScale(0);
        }
        parkArrows();
        // The finale starts after a second and schedules no release for the lock taken here.
        kit::later(this, 1, [this] { ToolCome(28); });
    }
}

// Applies item i of the given row and returns true only if it was really applied. The row picks
// pictures and targets, while the lock badges follow the open category, so both must refer to the
// same strip.
bool PuppyMessyGardenView::itemTap(Sprite* item, int i, int row) {
    struct Row {
        const char* picture;
        Sprite* targets[2];
        std::vector<Sprite*> shown;
        Sprite* burstAt;
        const char* burstFile;
        // Null for pots and boxes, which have no part in completing the house.
        int* flag;
        Sprite* done;
        Vec2 donePlace;
    };
    // Row 0 is an empty filler so that rows can be indexed directly by category number. In a
    // picture name the placeholder takes the item number: wall item 3 gives wall3xwtusexwt.png.
    const Row rows[7] = {
        {},
        {"wall%dxwtusexwt.png", {houseWall, overviewWall}, {houseDoor, houseWall, houseMainDoor}, houseDoor,
         "toolsParticle_1.plist", &wallChosen, houseItemDone, {687, 228}},
        {"Roof_Use%dxwt.png", {houseRoof, overviewRoof}, {houseRoof}, houseRoof, "newParticles_2_.plist", &roofChosen,
         houseItemDone, {687, 228}},
        {"Door_Use%dxwt.png", {houseMainDoor, overviewMainDoor}, {houseMainDoor, houseRoof}, houseMainDoor,
         "toolParticel_4.plist", &doorChosen, houseItemDone, {687, 228}},
        {"Flower_Use%dxwt.png", {houseFlower, overviewFlower}, {houseFlower}, houseDoor, "newParticles_1.plist",
         &flowerChosen, houseItemDone, {687, 228}},
        {"051_0%dusexwt.png", {housePot, overviewPot}, {housePot}, housePot, "shoes_particle.plist", nullptr, potDone,
         {687, 258}},
        {"%d_newboxusedecoxwt.png", {boxDecoOverview, nullptr}, {}, boxDecoOverview, "shoes_particle.plist", nullptr,
         boxDone, {687, 220}},
    };
    // Bounce and sound come before the lock check, so a locked item also reacts to the tap.
    item->runAction(jellyScaleSequence());
    play("starTouch.mp3");
    // The badge rows exist for the six categories only; no strip is on screen without one open.
    if (category < 1 || category > 6) return false;
    auto& badges = lockBadge[category];
    // One stored flag covers a whole category. If Item_Unlock_3 is set, all ten badges of category
    // 3 are hidden before the visibility test below, which is the actual lock check.
    if (UserDefault::getInstance()->getBoolForKey(numbered("Item_Unlock_%d", category)))
        for (int k = 1; k <= 10; ++k) badges[k]->setVisible(false);
    if (badges[i]->isVisible()) {
        openUnlockPopup();
        return false;
    }
    const Row& r = rows[row];
    if (row == 5) Hand_PuppyMessyGarden_View->HideArrow1();
    // Further taps are held off for half a second while the new picture and its burst appear.
    touchLock = 1;
    chosenItem = i;
    for (Sprite* s : r.shown) s->setVisible(true);
    const std::string picture = numbered(r.picture, i);
    for (Sprite* t : r.targets)
        if (t) t->setTexture(picture);
    burst(r.burstAt->getPosition(), 1, 0, r.burstFile);
    scheduleOnce(&PuppyMessyGardenView::touchmanage, 0.5f);
    r.done->setPosition(r.donePlace);
    if (r.flag) *r.flag = 1;
    return true;
}

// The dimmer fades first; the pop-up waits the same 0.2 seconds, is placed while still waiting to
// grow, then scales up with a small hop. The hop has zero offset, so it ends where it began.
void PuppyMessyGardenView::openUnlockPopup() {
    unlockDim->runAction(FadeTo::create(0.2f, 255));
    unlockPopup->runAction(Sequence::create(
        kit::pause(0.2f), Place::create({0, 0}),
        Spawn::create(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)), JumpBy::create(0.3f, {0, 0}, 100, 1))));
}

void PuppyMessyGardenView::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    popupButtonTag = static_cast<Node*>(sender)->getTag();
    if (gardenBg->getNumberOfRunningActions() > 0) return;
    // An empty one-second action acts as a timer: while it runs, the test above rejects further
    // presses, so a double tap cannot request two ads.
    gardenBg->runAction(DelayTime::create(1));
    if (popupButtonTag == 2) {
        play("button_touch.mp3");
        unlockPopup->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({2000, 2000})));
    } else if (popupButtonTag == 1) {
        play("button_touch.mp3");
        unlockPopup->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({0, 0})));
        // The listener is registered before the ad is shown so that the reward has a receiver;
        // onUserEarnedReward removes it again.
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    }
}

// Unlocks all ten items of the open category, not just the one tapped. Hiding the badges takes
// effect immediately, and the stored flag lets itemTap hide them in later sessions. The key must
// match the one itemTap reads.
void PuppyMessyGardenView::onUserEarnedReward() {
    if (category >= 1 && category <= 6) {
        for (int k = 1; k <= 10; ++k) lockBadge[category][k]->setVisible(false);
        UserDefault::getInstance()->setBoolForKey(numbered("Item_Unlock_%d", category), true);
        UserDefault::getInstance()->flush();
    }
    Velmora::removeVelmoraRewardListener();
}

// Parks the tabs, the four house strips and their done button. Items keep their x and drop 500
// below the slot, so the next arrival is a straight rise. Pots and boxes are parked by their own
// done handlers.
void PuppyMessyGardenView::nextmove() {
    for (int k = 1; k <= 4; ++k) categoryTab[k]->setPosition(150.f + 160.f * (k - 1), -405);
    for (int k = 1; k <= 10; ++k) {
        const Vec2 parked{stripSlot[k].x, stripSlot[k].y - 500};
        for (Sprite* s : {doorThumb[k], roofThumbItem[k], wallThumb[k], flowerThumb[k]}) s->setPosition(parked);
    }
    houseItemDone->setPosition(1187, 228);
}

// Shows the current stripPage of a strip. All ten items are first hidden and put on their slots,
// which is how items 5 to 10 leave their parking place; then only the page's range pops up. Pages
// hold items 1 to 4, 5 to 8 and 9 to 10, and may share x positions because the others stay hidden.
void PuppyMessyGardenView::Call_Next_Prev_Action(Sprites<10>& strip) {
    for (int k = 1; k <= 10; ++k) {
        strip[k]->setScale(0);
        strip[k]->setVisible(false);
        strip[k]->setPosition(stripSlot[k]);
    }
    auto showItems = [&strip](int from, int to) {
        for (int k = from; k <= to; ++k) {
            strip[k]->setVisible(true);
            strip[k]->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1.0f)));
        }
    };
    if (stripPage == 0) {
        showItems(1, 4);
        prevPageArrow->setOpacity(150);
        nextPageArrow->setOpacity(255);
    } else if (stripPage == 1) {
        showItems(5, 8);
        prevPageArrow->setOpacity(255);
        nextPageArrow->setOpacity(255);
    } else if (stripPage == 2) {
        showItems(9, 10);
        prevPageArrow->setOpacity(255);
        nextPageArrow->setOpacity(150);
    }
    engine::log("PuppyMessyGardenView", "item_count_no %d", stripPage);
}

void PuppyMessyGardenView::Open_Change_Thumb() {
    for (int i = 1; i <= 4; ++i) {
        boxThumb[i]->stopAllActions();
        boxThumb[i]->runAction(
            arriveAfter(0.3f * i, EaseBounceOut::create(MoveTo::create(0.3f, stripSlot[i])), "Entry_SFX.mp3"));
    }
    nextPageArrow->runAction(arrowIn({721, 95}));
    prevPageArrow->runAction(arrowIn({45, 95}));
    nextPageArrow->setVisible(true);
    prevPageArrow->setVisible(true);
    // Choosing opens at 1 second, although item 3 lands at 1.2 and item 4 at 1.5. idleAt covers
    // the gap by refusing items that are still moving.
    kit::later(this, 1, [this] { boxState = 3; });
    scheduleOnce(&PuppyMessyGardenView::touchmanage, 1);
}

// Brings in the Done button once wall, roof, door and flower have each been chosen. Setting
// doorChosen to 2 makes later calls return early, so choosing another wall does not repeat the
// burst; choosing another door writes 1 again and does.
void PuppyMessyGardenView::doneshow() {
    if (doorChosen != 1 || wallChosen != 1 || roofChosen != 1 || flowerChosen != 1) return;
    doorChosen = 2;
    decorDoneButton->setPosition(86, 240);
    burst(decorDoneButton->getPosition(), 1, 1, "hiddenobjectfindgame.plist");
}
