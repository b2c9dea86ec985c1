// The garden's automated player, callable from any test folder (the ten-activity cycle calls
// playGarden): it plays the garden on the fixture's game the way a child does, with touches at
// the live places of tools and targets on the window and the virtual clock stepped frame by
// frame, and waits on the screen's own step and lock.
#pragma once

#include "tests/support/activity_fixture.h"

#include <functional>
#include <string>

struct GardenPlay {
    // Effective moves of the house tools, when their stage was played from its start (else 0).
    int cobwebMoves = 0;
    int bubbleMoves = 0;
    int showerMoves = 0;
    // Where the walk stopped when it did not finish, "" when it did.
    std::string stuck;
};

// What the walk can do besides the plain walk.
struct GardenPlayOptions {
    // The lock path: in the wall strip item 3 (locked) opens the unlock pop-up, the watch button
    // is released, `earnReward` delivers the video's reward (the Java half, or the runner's
    // `reward earned`), and item 3 is tapped again and applied; no paging.
    bool unlockWall = false;
    std::function<void()> earnReward;
    // When set, every touch and wait of the walk is written here as runner script lines, with a
    // shot at the garden's entry and whenever a stage is ready for the child.
    std::string* script = nullptr;
};

// Plays the garden on `game`: when the activity list runs, it waits for the list to settle and
// taps activity 3; then, from wherever the garden stands (its entry, any stage, the decoration,
// an open unlock pop-up), every stage by touch, decorating with free items (in the wall strip it
// pages to page 2, back to page 1 and applies item 5, item 1 when 5 is locked), and Next; it
// returns once the between-activities screen runs. Failures are reported through `game`'s test.
GardenPlay playGarden(ActivityTest& game);

// The same walk, stopping in the first frame in which `done` holds (checked before every action
// and while waiting); `stuck` is empty when it stopped there.
GardenPlay playGardenUntil(ActivityTest& game, const std::function<bool()>& done, double maxSeconds = 900);
GardenPlay playGardenWith(ActivityTest& game, const GardenPlayOptions& options, const std::function<bool()>& done);
