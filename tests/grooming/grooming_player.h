// The automated grooming player: plays the running grooming the way a child would, from
// whatever task it stands at to the Next tap, with touches from live node boxes on the window
// and waits on the screen's own fields. Callable from any test folder (the activity cycle too).
#pragma once

class Puppy_care_view;

// The grooming screen of the running scene, or null.
Puppy_care_view* runningGrooming();

// Plays the running grooming to its end and taps Next; true once the grooming has given way to
// the next screen. A task that does not end within its bound adds a test failure naming the
// task, the fields it waited on and the game time, and the player stops there.
bool playGrooming();

// The same, up to (not including) task `stopBefore` (1 nails .. 11 Next); true when every task
// before it ended.
bool playGroomingUpTo(int stopBefore);
