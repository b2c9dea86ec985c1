// The activity list as a child uses it: dragged until an activity's icon shows whole, then
// tapped. Every player that starts from the list calls this.
#pragma once

#include "tests/support/activity_fixture.h"
#include "tests/support/player_walk.h"

namespace testsupport {

// A player row's start: the banner squeeze when the row has one, its puppy chosen and the
// activity list running. False (with the failure added) when the Java half cannot start or the
// list is not the running screen.
bool openActivityList(ActivityTest& game, const PlayerWalk& walk);

// On the running activity list: waits for its opening scroll, drags the list up until the icon
// of activity `activity` (1..10) lies between 150 and 800 on the window, and taps it. Nothing
// when the list is not the running screen.
void tapActivityIcon(ActivityTest& game, int activity);

}  // namespace testsupport
