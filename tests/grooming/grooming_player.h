// The grooming's automated player: the whole grooming as a child plays it, over the running
// game, from the activity list's tap (or from whatever task the running grooming stands at) to
// the between-activities screen. The ten-activity cycle calls playGrooming; the grooming's own
// tests play parts of it. Touches come from live node boxes on the window, waits are the
// screen's own fields.
#pragma once

#include "tests/support/activity_fixture.h"

// Plays the grooming on `game`: when the activity list runs, it scrolls the list to the
// grooming's icon as a child would and taps it; then, once the grooming runs (waiting through a
// between-activities screen that leads to it), every task still to do, the bowls and Next, and
// returns once the between-activities screen runs, with LEVELNO 8. A task that does not end
// within its bound fails `game`'s test naming the task, the fields it waited on and the game
// time, and the player stops there. True when it got through.
bool playGrooming(ActivityTest& game);

// The tasks of the running grooming up to (not including) task `stopBefore` (1 nails, 2 ears,
// 3 germs, 4 trim, 5 teeth, 6 hair, 7 cream, 8 bandage, 9 feeding, 10 bowls, 11 Next); true
// when every task before it ended.
bool playGroomingUpTo(ActivityTest& game, int stopBefore);
