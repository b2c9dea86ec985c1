// The nail salon's automated player: the whole nail salon as a child plays it, over the running
// game, from the activity list's tap (or from whatever stage the running nail salon stands at)
// to the between-activities screen. The ten-activity cycle calls playNailSalon; the nail
// salon's own tests play parts of it. Touches come from live node boxes on the window, waits
// are the screen's own fields.
#pragma once

#include "tests/support/activity_fixture.h"

class Nail_Salon;

// The stages in the player's order: 1 tweezers, 2 cotton, 3 spray, 4 tissue, 5 strips on and
// off, 6 cutter, 7 file, 8 polish, 9 bracelet, 10 gems, 11 Next.
int nailSalonStage(const Nail_Salon* salon);

// Plays the nail salon on `game`: when the activity list runs, it scrolls the list to the nail
// salon's icon as a child would and taps it; then every stage still to do and Next, and returns
// once the between-activities screen runs, with LEVELNO 9. A stage that does not end within its
// bound fails `game`'s test naming the stage, the StepState, the TouchLock and the game time,
// and the player stops there. True when it got through.
bool playNailSalon(ActivityTest& game);

// The stages of the running nail salon up to (not including) stage `stopBefore`; true when
// every stage before it ended.
bool playNailSalonUpTo(ActivityTest& game, int stopBefore);
