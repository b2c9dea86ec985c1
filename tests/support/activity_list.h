// The activity list as a child uses it: drag the list until an activity's icon shows whole,
// then tap it.
#pragma once

#include "tests/support/activity_fixture.h"

// On the running activity list: waits for it to settle, drags it up until the icon of activity
// `n` (1..10) lies well inside the window, taps the icon and expects LEVELNO n. Does nothing
// when the list does not run.
void tapActivityIcon(ActivityTest& game, int n);
