// The garden under test: built through the activity switch on the virtual clock.
#pragma once

#include "activities/garden/PuppyMessyGardenView.h"
#include "app/GameGlobals.h"
#include "tests/support/activity_fixture.h"

#include <string>

class GardenTest : public ActivityTest {
public:
    PuppyMessyGardenView* garden() const { return screen<PuppyMessyGardenView>(); }

    // Opens the garden as the activity switch does, for the given puppy, and runs its first frame.
    PuppyMessyGardenView* openGarden(int puppy = 4);
    // The running scene's node tree as text, for "nothing changed" checks.
    std::string dump() const;
};
