// The room decoration under test: the activity fixture with the room opened directly, and its
// player as the vocabulary to play up to a phase and look.
#pragma once

#include "activities/roomdecor/Room_Decoration_view.h"
#include "app/GameGlobals.h"
#include "tests/roomdecor/roomdecor_player.h"
#include "tests/support/activity_fixture.h"

#include <functional>
#include <string>

class RoomTest : public ActivityTest {
public:
    Room_Decoration_view* openRoom(int puppy = 1);
    Room_Decoration_view* r() const { return screen<Room_Decoration_view>(); }
    void playUpTo(RoomPhase stopBefore) { ASSERT_TRUE(playRoomDecorationUpTo(*this, stopBefore)); }

    // Plays up to the stage (Frame, Carpet or Colour), taps what opens its panel once the lock
    // lets it, and waits until the panel's first page stands at the slots with the lock free.
    void openPanelOf(RoomPhase stage);
    // Waits until the lock is free and `node` runs no action.
    bool settled(const engine::Node* node, const std::string& what, double maxSeconds = 5);
    // The running room's StepState once the lock is free.
    bool atState(int state, const std::string& what, double maxSeconds = 10);
    // With a brush in hand, one move a frame onto each check point still unpainted, in order
    // (the finger at the point + (10, -55), where the hit box covers it), until `enough` holds
    // or the brush has left the hand: the finger's last window point.
    engine::Vec2 paintUntil(const std::function<bool()>& enough);
};
