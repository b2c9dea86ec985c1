/*
 * Plays the dress-up by touch for other tests, reading the live screen object to learn where to
 * tap and when. playDressup and finishDressup are the two whole walks: both put items on through
 * wearItem, which opens a category, turns pages and taps a thumbnail, and both end in
 * tapDoneAndNext. Before tapping, the steps wait for the screen to settle, since a touch during
 * the lock or an animation could go unheeded. Failures are recorded in the running test.
 */
#include "tests/dressup/dressup_player.h"

#include "activities/dressup/PuppyDressup.h"
#include "app/GameGlobals.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace dressup {

namespace {

// Touch ready: the lock is off and the node to tap stands still.
bool readyFor(const ActivityTest& game, const Node* node) {
    PuppyDressup* d = running(game);
    return d && d->touchLock == 0 && ActivityTest::idle(node);
}

// Taps Next once it stands idle in its place; the top bar's attention loop may hold it a moment.
void tapNext(ActivityTest& game, Vec2 place) {
    Sprite* next = PuppyDessup_Coin->nextButton;
    const std::string from = game.screenName();
    // The goal is a changed screen: a button idle again on the same screen means the tap did not
    // lead on, so it is tried up to five times. Running out of attempts records nothing here; the
    // caller's check of the screen name does.
    for (int attempt = 0; attempt < 5 && game.screenName() == from; ++attempt) {
        if (!game.waitFor([next, place] { return next->getPosition() == place && ActivityTest::idle(next); }, "Next"))
            return;
        game.tapAt(ActivityTest::centreOf(next));
        game.waitFor([&game, next, from] { return game.screenName() != from || ActivityTest::idle(next); },
                     "the Next tap", 2);
    }
}

// Done once it is ready (unless it was tapped already), then Next: LEVELNO goes up by one.
void tapDoneAndNext(ActivityTest& game, int level) {
    PuppyDressup* d = running(game);
    if (d->doneState != 2) {
        // State 1 alone is not enough: with the button already in place, a later item tap can
        // still hold the lock.
        ASSERT_TRUE(game.waitFor([d] { return d->doneState == 1 && d->touchLock == 0; }, "the done button"));
        game.tapAt(ActivityTest::centreOf(d->doneButton));
        ASSERT_EQ(d->doneState, 2);
    }
    tapNext(game, {452, 972});
    EXPECT_TRUE(game.waitFor([&game] { return game.screenName() == "loading_screen_complete"; },
                             "the between-activities screen"));
    // The level wraps after ten: 6 gives 7, and 10 gives 1.
    EXPECT_EQ(LEVELNO, level % 10 + 1);
}

}  // namespace

const std::vector<Pick>& defaultPicks() {
    static const std::vector<Pick> picks = {{1, 1, {}},
                                            {2, 2, {}},
                                            {3, 7, {Turn::Next}},
                                            {4, 10, {Turn::Next}},
                                            {5, 5, {Turn::Next, Turn::Previous}},
                                            {6, 3, {}}};
    return picks;
}

PuppyDressup* running(const ActivityTest& game) { return game.screen<PuppyDressup>(); }

void expectWearing(const PuppyDressup* d, int category, int item) {
    const std::string what = "category " + std::to_string(category) + " item " + std::to_string(item);
    // slotFamily gives null for the categories shown as separate sprites, 4 for the carpets and 6
    // for the bowls.
    if (const char* family = PuppyDressup::slotFamily(category)) {
        for (int k = 1; k <= 10; ++k) {
            SkeletonSlot* slot = d->puppy->findSlot(PuppyDressup::slotName(family, k));
            ASSERT_NE(slot, nullptr) << PuppyDressup::slotName(family, k);
            EXPECT_EQ(slot->color.a, k == item ? 1.f : 0.f) << what << ", slot " << slot->name;
        }
    } else {
        const auto& shown = category == 4 ? d->carpets : d->bowls;
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(shown[k]->isVisible(), k == item) << what << ", sprite " << k;
    }
    ASSERT_NE(d->puppy->findSlot("Belt 00"), nullptr);
    EXPECT_EQ(d->puppy->findSlot("Belt 00")->color.a, 0.f) << what;
}

bool openCategory(ActivityTest& game, int c) {
    PuppyDressup* d = running(game);
    if (!game.waitFor([&game, d, c] { return readyFor(game, d->categoryButtons[c]); },
                      "category " + std::to_string(c)))
        return false;
    game.tapAt(ActivityTest::centreOf(d->categoryButtons[c]));
    // Read straight after the tap: the category changes at the touch while its thumbnails are
    // still to come, which is why callers go on to waitForThumb.
    EXPECT_EQ(d->currentCategory, c);
    return d->currentCategory == c;
}

bool waitForThumb(ActivityTest& game, int c, int i) {
    PuppyDressup* d = running(game);
    Sprite* thumb = d->itemThumbs[c][i];
    // A thumbnail on the other page stays at scale 0, so asking for item 7 without turning the
    // page first runs into the timeout.
    return game.waitFor(
        [d, thumb] { return d->touchLock == 0 && thumb->getScale() == 1.f && ActivityTest::idle(thumb); },
        "item " + std::to_string(i) + " of category " + std::to_string(c));
}

bool turnPage(ActivityTest& game, Turn turn) {
    PuppyDressup* d = running(game);
    Sprite* button = turn == Turn::Next ? d->nextPageButton : d->previousPageButton;
    if (!game.waitFor([&game, button] { return button->isVisible() && readyFor(game, button); }, "the page button"))
        return false;
    game.tapAt(ActivityTest::centreOf(button));
    EXPECT_EQ(d->touchLock, 1) << "the page turn holds the lock";
    return true;
}

bool wearItem(ActivityTest& game, const Pick& p) {
    PuppyDressup* d = running(game);
    if (!openCategory(game, p.category) || !waitForThumb(game, p.category, 1)) return false;
    for (Turn t : p.turns)
        if (!turnPage(game, t)) return false;
    if (!waitForThumb(game, p.category, p.item)) return false;
    game.tapAt(ActivityTest::centreOf(d->itemThumbs[p.category][p.item]));
    EXPECT_EQ(d->selectedItem, p.item);
    // Must be read before the flight is waited out: once all six categories are used, the done
    // check turns the 1 into 2.
    EXPECT_EQ(d->categoryUsed[p.category], 1) << "category " << p.category << " applied";
    if (!game.waitFor([d] { return d->touchLock == 0 && !d->flyingThumb->isVisible(); }, "the flight")) return false;
    expectWearing(d, p.category, p.item);
    // expectWearing returns nothing, so the test's failure flag is asked; a failure recorded
    // earlier in the same test also gives false.
    return !::testing::Test::HasFailure();
}

void enterDressup(ActivityTest& game) {
    if (game.screen<LevelScreenScroll>()) testsupport::tapActivityIcon(game, 6);
    game.waitFor([&game] { return running(game) != nullptr; }, "the dress-up");
}

void playDressup(ActivityTest& game, const std::vector<Pick>& picks) {
    enterDressup(game);
    ASSERT_NE(running(game), nullptr) << "the dress-up is not running";
    const int level = LEVELNO;
    for (const Pick& p : picks) {
        ASSERT_TRUE(wearItem(game, p)) << "category " << p.category << " item " << p.item;
    }
    PuppyDressup* d = running(game);
    // Exactly one of each can hold only if the picks include categories 4 and 6; the done button
    // likewise needs all six categories used.
    int carpets = 0, bowls = 0;
    for (int k = 1; k <= 10; ++k) {
        carpets += d->carpets[k]->isVisible();
        bowls += d->bowls[k]->isVisible();
    }
    EXPECT_EQ(carpets, 1);
    EXPECT_EQ(bowls, 1);
    tapDoneAndNext(game, level);
}

void finishDressup(ActivityTest& game) {
    PuppyDressup* d = running(game);
    ASSERT_NE(d, nullptr) << "the dress-up is not running";
    const int level = LEVELNO;
    if (d->doneState == 0 || d->doneState == 1) {
        // The dim button at this place marks an open pop-up, whose opening must end before its
        // close button is tapped.
        if (d->dimButton->getPosition() == Vec2{384, 512}) {
            ASSERT_TRUE(game.waitFor(
                [d] { return ActivityTest::idle(d->background) && ActivityTest::idle(d->popupLayer); },
                "the pop-up to open"));
            game.tapAt(ActivityTest::centreOf(d->closeButton));
        }
        // Categories at 1 or 2 have been used already and are left alone; one at 0 gets item 1,
        // which lies on the first page and needs no turns.
        for (int c = 1; c <= 6; ++c)
            if (d->categoryUsed[c] == 0) {
                ASSERT_TRUE(wearItem(game, {c, 1, {}})) << "category " << c;
            }
    }
    tapDoneAndNext(game, level);
}

}  // namespace dressup
