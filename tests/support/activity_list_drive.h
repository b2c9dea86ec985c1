// The child's way into an activity from the activity list: the list settles at its top, is
// dragged up until the activity's icon stands well inside its view, and the icon is tapped.
#pragma once

class ActivityTest;

namespace testsupport {

// From the running activity list, the tap that chooses activity n (1..10); expects LEVELNO n.
// Does nothing (and fails the test) when the list is not running.
void tapActivityIcon(ActivityTest& game, int n);

}  // namespace testsupport
