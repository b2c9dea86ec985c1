// The dress-up played as a child plays it, callable from any test: from the running dress-up
// screen through one item of each category, the done button and Next to the next activity.
#pragma once

#include "activities/dressup/PuppyDressup.h"
#include "app/GameGlobals.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "tests/support/activity_drive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dressup {

enum class Turn { Next, Previous };

// One item the child puts on, after turning the panel's pages as listed.
struct Pick {
    int category;
    int item;
    std::vector<Turn> turns;
};

// One item from the second page, one after going back with previous, and item 10.
inline const std::vector<Pick>& defaultPicks() {
    static const std::vector<Pick> picks = {{1, 1, {}},
                                            {2, 2, {}},
                                            {3, 7, {Turn::Next}},
                                            {4, 10, {Turn::Next}},
                                            {5, 5, {Turn::Next, Turn::Previous}},
                                            {6, 3, {}}};
    return picks;
}

using Drive = testsupport::ActivityDrive;

inline PuppyDressup* running() { return Drive::screen<PuppyDressup>(); }

// Touch ready: the lock is off and the node to tap stands still.
inline bool readyFor(const engine::Node* node) {
    PuppyDressup* d = running();
    return d && d->touchLock == 0 && Drive::idle(node);
}

// What a worn item must look like: its family shows exactly that item, "Belt 00" never shows,
// and at most one carpet and one bowl stand beside the puppy.
inline void expectWearing(PuppyDressup* d, int category, int item) {
    const std::string what = "category " + std::to_string(category) + " item " + std::to_string(item);
    if (const char* family = PuppyDressup::slotFamily(category)) {
        for (int k = 1; k <= 10; ++k) {
            engine::SkeletonSlot* slot = d->puppy->findSlot(PuppyDressup::slotName(family, k));
            ASSERT_NE(slot, nullptr) << PuppyDressup::slotName(family, k);
            EXPECT_EQ(slot->color.a, k == item ? 1.f : 0.f) << what << ", slot " << slot->name;
        }
    } else {
        auto& shown = category == 4 ? d->carpets : d->bowls;
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(shown[k]->isVisible(), k == item) << what << ", sprite " << k;
    }
    ASSERT_NE(d->puppy->findSlot("Belt 00"), nullptr);
    EXPECT_EQ(d->puppy->findSlot("Belt 00")->color.a, 0.f) << what;
}

inline bool openCategory(int c) {
    PuppyDressup* d = running();
    if (!Drive::waitFor([d, c] { return readyFor(d->categoryButtons[c]); }, "category " + std::to_string(c)))
        return false;
    Drive::tap(Drive::centreOf(d->categoryButtons[c]));
    EXPECT_EQ(d->currentCategory, c);
    return d->currentCategory == c;
}

// The thumbnail is offered once its pop-in has ended at scale exactly 1 and the lock is off.
inline bool waitForThumb(int c, int i) {
    PuppyDressup* d = running();
    engine::Sprite* thumb = d->itemThumbs[c][i];
    return Drive::waitFor([d, thumb] { return d->touchLock == 0 && thumb->getScale() == 1.f && Drive::idle(thumb); },
                          "item " + std::to_string(i) + " of category " + std::to_string(c));
}

inline bool turnPage(Turn turn) {
    PuppyDressup* d = running();
    engine::Sprite* button = turn == Turn::Next ? d->nextPageButton : d->previousPageButton;
    if (!Drive::waitFor([button] { return button->isVisible() && readyFor(button); }, "the page button")) return false;
    Drive::tap(Drive::centreOf(button));
    EXPECT_EQ(d->touchLock, 1) << "the page turn holds the lock";
    return true;
}

inline bool wearItem(const Pick& p) {
    PuppyDressup* d = running();
    if (!openCategory(p.category) || !waitForThumb(p.category, 1))
        return false;
    for (Turn t : p.turns)
        if (!turnPage(t)) return false;
    if (!waitForThumb(p.category, p.item)) return false;
    Drive::tap(Drive::centreOf(d->itemThumbs[p.category][p.item]));
    EXPECT_EQ(d->selectedItem, p.item);
    EXPECT_EQ(d->categoryUsed[p.category], 1) << "category " << p.category << " applied";
    if (!Drive::waitFor([d] { return d->touchLock == 0 && !d->flyingThumb->isVisible(); }, "the flight")) return false;
    expectWearing(d, p.category, p.item);
    return !::testing::Test::HasFailure();
}

// Taps Next once it stands idle in its place; the top bar's attention loop may hold it a moment.
inline void tapNext(coin_panal* bar, engine::Vec2 place) {
    engine::Sprite* next = bar->nextButton;
    const std::string from = Drive::screenName();
    for (int attempt = 0; attempt < 5 && Drive::screenName() == from; ++attempt) {
        if (!Drive::waitFor([next, place] { return next->getPosition() == place && Drive::idle(next); }, "Next"))
            return;
        Drive::tap(Drive::centreOf(next));
        Drive::waitFor([next, from] { return Drive::screenName() != from || Drive::idle(next); }, "the Next tap", 2);
    }
}

// Done once it is ready (unless it was tapped already), then Next: LEVELNO goes up by one.
inline void tapDoneAndNext(int level) {
    PuppyDressup* d = running();
    if (d->doneState != 2) {
        ASSERT_TRUE(Drive::waitFor([d] { return d->doneState == 1 && d->touchLock == 0; }, "the done button"));
        Drive::tap(Drive::centreOf(d->doneButton));
        ASSERT_EQ(d->doneState, 2);
    }
    tapNext(PuppyDessup_Coin, {452, 972});
    EXPECT_TRUE(Drive::waitFor([] { return Drive::screenName() == "loading_screen_complete"; },
                               "the between-activities screen"));
    EXPECT_EQ(LEVELNO, level % 10 + 1);
}

// From the running dress-up screen to the between-activities screen; LEVELNO goes up by one.
inline void playDressup(const std::vector<Pick>& picks = defaultPicks()) {
    PuppyDressup* d = running();
    ASSERT_NE(d, nullptr) << "the dress-up is not running";
    const int level = LEVELNO;
    for (const Pick& p : picks) {
        ASSERT_TRUE(wearItem(p)) << "category " << p.category << " item " << p.item;
    }
    tapDoneAndNext(level);
}

// Finishes the dress-up from wherever it stands (fingers up, no pushed screen): closes an open
// pop-up, puts item 1 (never locked) on every category not used yet, taps done and then Next.
inline void finishDressup() {
    PuppyDressup* d = running();
    ASSERT_NE(d, nullptr) << "the dress-up is not running";
    const int level = LEVELNO;
    if (d->doneState == 0 || d->doneState == 1) {
        if (d->dimButton->getPosition() == engine::Vec2{384, 512}) {
            ASSERT_TRUE(Drive::waitFor([d] { return Drive::idle(d->background) && Drive::idle(d->popupLayer); },
                                       "the pop-up to open"));
            Drive::tap(Drive::centreOf(d->closeButton));
        }
        for (int c = 1; c <= 6; ++c)
            if (d->categoryUsed[c] == 0) {
                ASSERT_TRUE(wearItem({c, 1, {}})) << "category " << c;
            }
    }
    tapDoneAndNext(level);
}

}  // namespace dressup
