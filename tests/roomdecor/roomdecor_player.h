// The room decoration's automated player: the whole activity as a child plays it, over the
// running game, from the activity list's tap (or from whatever phase the running room stands
// at) to the between-activities screen. The ten-activity cycle calls playRoomDecoration; the
// room's own tests play parts of it. Touches come from live node boxes on the window, waits are
// the screen's own fields.
#pragma once

#include "tests/support/activity_fixture.h"

// The phases of the walk, in order.
enum class RoomPhase { Trash = 1, Brush, SpiderTool, Broom, Mop, Frame, Carpet, Colour, Planks, Bolts, Hammer, Next, End };

class Room_Decoration_view;

// The phase the room stands at, read from its own fields.
RoomPhase roomPhaseOf(const Room_Decoration_view* r);

// Plays the room decoration on `game`: when the activity list runs, it scrolls the list to the
// room's icon and taps it; then, once the room runs (waiting through a between-activities
// screen that leads to it), every phase still to do and Next, and returns once the
// between-activities screen runs, with LEVELNO 1. A phase that does not end within its bound
// fails `game`'s test naming the phase, StepState, carriedState, TouchLock and the game time,
// and the player stops there. True when it got through.
bool playRoomDecoration(ActivityTest& game);

// The phases of the running room up to (not including) `stopBefore`; true when every phase
// before it ended.
bool playRoomDecorationUpTo(ActivityTest& game, RoomPhase stopBefore);
