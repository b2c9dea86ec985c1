// The garden's automated player, callable from any test folder: it plays the running garden
// the way a child does, with touches at the live places of tools and targets on the window and
// the virtual clock advanced frame by frame, and waits on the screen's own step and lock.
#pragma once

#include <functional>
#include <string>

struct GardenPlayStats {
    // Effective moves of the house tools, when their stage was played from its start.
    int cobwebMoves = 0;
    int bubbleMoves = 0;
    int showerMoves = 0;
    // Where the walk stopped when it did not finish.
    std::string stuck;
};

// Plays the running garden from wherever it stands (entry, any stage, the decoration, an open
// unlock pop-up) to the between-activities screen, decorating with free items; in the wall strip
// it pages to page 2, back to page 1 and applies item 5 (item 1 when 5 is locked). True when
// the between-activities screen runs; otherwise a test failure names where it stuck.
bool playGarden(GardenPlayStats* stats = nullptr, double maxSeconds = 900);

// The same walk, stopping in the first frame in which `done` holds (checked before every action
// and while waiting). True when it stopped there.
bool playGardenUntil(const std::function<bool()>& done, GardenPlayStats* stats = nullptr, double maxSeconds = 900);

// From the activity list scrolled to its top: taps activity 3 and waits for the garden.
bool openGardenFromList();

// From the activity list scrolled to its top: taps activity 3, waits for the garden and plays it.
bool playGardenFromList(GardenPlayStats* stats = nullptr);
