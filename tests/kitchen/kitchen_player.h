// The kitchen's automated player: the dishes as a child plays them, over the running game,
// with touches at the live places of items on the window and waits on the screen's own state,
// lock and items at rest. The ten-activity cycle and the kitchen's own tests call it.
#pragma once

#include "activities/kitchen/Eating_View.h"
#include "tests/support/activity_fixture.h"

#include <string>

class KitchenPlayer {
public:
    explicit KitchenPlayer(ActivityTest& game) : game_(game) {}

    Eating_View* kitchen() const { return game_.screen<Eating_View>(); }

    // Ready for a pick in `state`: the lock is off and the item no longer moves.
    bool waitForPick(int state, const engine::Node* item, const std::string& what);
    // Waits until a dish is asked and the machine takes the tap, then taps its button.
    bool tapAskedDish();
    // The five cookies or pastries, from the plate to the mouth, each the lowest-numbered one
    // still on the plate; true once the plate leaves (the state parked at 1000).
    bool playPlatePieces(bool pastries);

private:
    ActivityTest& game_;
};
