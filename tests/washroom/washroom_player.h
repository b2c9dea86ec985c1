// The washroom's automated player: the whole washroom as a child plays it, over the running
// game, from the activity list's tap (or from whatever step the running washroom stands at) to
// the between-activities screen. The ten-activity cycle calls playWashroom; the washroom's own
// tests play parts of it. Touches come from live node boxes on the window, waits are the
// screen's own fields.
#pragma once

#include "tests/support/activity_fixture.h"

class Toilet_View;

// Plays the washroom on `game`: when the activity list runs, it scrolls the list to the
// washroom's icon as a child would and taps it; then, once the washroom runs, every step still
// to do and Next, and returns once the between-activities screen runs, with LEVELNO 10. A step
// that does not come within its bound fails `game`'s test naming the step, the three states,
// `toolStep`, `touchLock` and the game time, and the player stops there. True when it got
// through.
bool playWashroom(ActivityTest& game);

// The step the washroom waits on, read from its own fields, numbered as below.
int washroomStepOf(const Toilet_View* w);

// The steps of the running washroom, from the one it waits on, up to (not including) step `stopBefore` (1 the stand,
// 2 the items, 3 the mop, 4 the toilet and basin, 5 the hands, 6 the water, 7 the tissue,
// 8 the bottle, 9 the tub, 10 the shower and shampoo, 11 the sponge, 12 the last shower,
// 13 Next); true when every step before it ended.
bool playWashroomUpTo(ActivityTest& game, int stopBefore);
