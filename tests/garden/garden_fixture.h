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

// A garden played by the automated player up to the moment it waits at `step` with the lock
// free and its tools at rest (the thumbs that slide in after the lock frees included).
class GardenAtStepTest : public GardenTest {
protected:
    // With `tool`, also until that node rests on the window, where a finger can pick it.
    PuppyMessyGardenView* playTo(int step, engine::Node* (*tool)(PuppyMessyGardenView*) = nullptr, int puppy = 4);
    // The hint hand's place once its delay and glide have run.
    engine::Vec2 hintHandAt() const;
};
