// The kitchen's automated player: the dishes as a child plays them, over the running game,
// with touches at the live places of items on the window and waits on the screen's own state,
// lock and items at rest. The ten-activity cycle and the kitchen's own tests call it.
#pragma once

#include "activities/kitchen/Eating_View.h"
#include "engine/sprite.h"
#include "tests/support/activity_fixture.h"

#include <array>

#include <functional>
#include <string>
#include <vector>

// How the child plays the milk: the flavour it pours; when that flavour is locked it taps it
// (the pop-up opens), then Watch, and `afterWatch` reports the video's reward (the Java half's
// stand-in); the player then waits for the badges to go and takes the flavour.
struct KitchenChoices {
    int flavour = 1;
    std::function<void()> afterWatch;
};

// What the walk saw: the dishes in the order they were asked, and the stirring's and the
// grating's counted moves (-1: not played).
struct KitchenPlay {
    std::vector<int> dishes;
    int stirMoves = -1;
    int grateMoves = -1;
};

// Plays the kitchen on `game`: when the activity list runs, it waits for the list to settle and
// taps the kitchen's icon; then, once the kitchen runs, whatever dishes the draw asks, and
// Next; it returns once the between-activities screen for activity 3 runs. Failures are
// reported through `game`'s test.
KitchenPlay playKitchen(ActivityTest& game, const KitchenChoices& choices = {});

class KitchenPlayer {
public:
    explicit KitchenPlayer(ActivityTest& game) : game_(game) {}

    Eating_View* kitchen() const { return game_.screen<Eating_View>(); }

    // From the running activity list: the tap on the kitchen's icon, then the wait for it.
    bool tapKitchenIcon();
    // Ready for a pick in `state`: the lock is off and the item has arrived on the window.
    bool waitForPick(int state, const engine::Node* item, const std::string& what);
    // Waits until a dish is asked and the machine takes the tap, then taps its button.
    bool tapAskedDish();
    // The asked dish, played to its end from wherever it stands; false when a wait or a step
    // failed.
    bool playDish(int dish, const KitchenChoices& choices, KitchenPlay& record);
    // One step of whatever the machine waits for now, with no finger down: a pick and its
    // drag (or a tap), after waiting for the lock and for the item to arrive. False when the
    // wait ran out or the machine is in a state no child can act on.
    bool playStep(const KitchenChoices& choices, KitchenPlay& record);
    // The five cookies or pastries, from the plate to the mouth, each the lowest-numbered one
    // still on the plate; true once the plate leaves (the state parked at 1000).
    bool playPlatePieces(bool pastries);
    // Once the activity has ended: Next, when it stands in place and idle, until the
    // between-activities screen runs.
    void tapNext();

    // A pick on `item` and one move that puts the finger at `to` (window), then the lift.
    void dragFromTo(const engine::Node* item, engine::Vec2 to);
    // The lowest-numbered item of `table` that is free (opacity 255), shown and arrived on
    // the screen; 0 when none.
    // Whether the item's centre lies on the window, where a finger can come down.
    static bool onWindow(const engine::Node* item);
    template <std::size_t N>
    static int firstOffered(const std::array<engine::Sprite*, N>& table) {
        for (std::size_t i = 1; i < N; ++i) {
            const engine::Sprite* s = table[i];
            if (s->getOpacity() == 255 && s->isVisible() && !s->isMoving() && onWindow(s)) return static_cast<int>(i);
        }
        return 0;
    }

private:
    ActivityTest& game_;
};
