// The dress-up's automated player, callable from any test folder (the ten-activity cycle too):
// from the running dress-up through one item of each category, the done button and Next to the
// between-activities screen, with touches at live node places on the window and waits on the
// screen's own lock, thumbnails and done state.
#pragma once

#include "tests/support/activity_fixture.h"

#include <vector>

class PuppyDressup;

namespace dressup {

enum class Turn { Next, Previous };

// One item the child puts on, after turning the panel's pages as listed.
struct Pick {
    int category;
    int item;
    std::vector<Turn> turns;
};

// Dress 1, Belt 2, Cap 7 (the second page), Carpet 10, Goggles 5 after next and previous, Bowl 3.
const std::vector<Pick>& defaultPicks();

// The dress-up screen of the running scene, or null.
PuppyDressup* running(const ActivityTest& game);

// From the running activity list, the tap on activity 6; then (also from a between-activities
// screen that leads to it) the wait until the dress-up runs.
void enterDressup(ActivityTest& game);

// Plays the dress-up (entered as enterDressup does when it is not running yet): every pick,
// the done button once it has arrived, and Next; then expects the between-activities screen
// with LEVELNO raised by one. Failures go to the test.
void playDressup(ActivityTest& game, const std::vector<Pick>& picks = defaultPicks());

// The same from wherever the dress-up stands (no finger down, no pushed screen): an open pop-up
// is closed, item 1 (never locked) goes on every category not used yet, then done and Next.
void finishDressup(ActivityTest& game);

// The player's steps, for tests that play part of the walk.
bool openCategory(ActivityTest& game, int category);
// Waits until the thumbnail is offered: its pop-in has ended at scale exactly 1, the lock is off.
bool waitForThumb(ActivityTest& game, int category, int item);
bool turnPage(ActivityTest& game, Turn turn);
// Opens the category, turns its pages, taps the item and waits out the flight; then expects it worn.
bool wearItem(ActivityTest& game, const Pick& pick);
// Expects the family of `category` to show exactly `item`, "Belt 00" hidden.
void expectWearing(const PuppyDressup* d, int category, int item);

}  // namespace dressup
