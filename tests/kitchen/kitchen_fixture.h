// The kitchen under test, on the activity fixture: the kitchen built alone or reached from the
// activity list, its first dish scripted, and the player's dishes at hand.
#pragma once

#include "activities/kitchen/Eating_View.h"
#include "app/GameGlobals.h"
#include "engine/layer.h"
#include "tests/kitchen/kitchen_player.h"
#include "tests/support/activity_fixture.h"

#include <functional>
#include <string>
#include <vector>

class KitchenTest : public ActivityTest {
public:
    Eating_View* kitchen() const { return screen<Eating_View>(); }
    KitchenPlayer& player() { return player_; }

    bool waitForPick(int state, const engine::Node* item, const std::string& what) {
        return player_.waitForPick(state, item, what);
    }
    bool tapAskedDish() { return player_.tapAskedDish(); }
    bool playPlatePieces(bool pastries) { return player_.playPlatePieces(pastries); }
    bool playDish(int dish, const KitchenChoices& choices = {}) {
        KitchenPlay ignored;
        return player_.playDish(dish, choices, ignored);
    }

    // The next draws over 1..6 (the dish draw) answer these in turn.
    static void scriptDraws(const std::vector<int>& dishes);
    // Builds the kitchen with the first dish scripted, taps its button once it is asked and
    // waits until its first pick can be made (lock off); false when that never came.
    bool startDish(int dish, int puppy = 1);
    // Plays `dish` from its start until the machine waits in `state` with the lock off and
    // `item` (when given) at rest; false when that never came.
    bool reachState(int dish, int state, const engine::Node* (*item)(const Eating_View*) = nullptr,
                    const KitchenChoices& choices = {});
    // Every node of the six dishes' tables.
    static std::vector<engine::Node*> dishNodes(const Eating_View* k);

protected:
    Eating_View* openKitchen(int puppy = 1);

private:
    KitchenPlayer player_{*this};
};
