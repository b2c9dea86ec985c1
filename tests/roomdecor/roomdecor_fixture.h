// The room decoration under test: the activity fixture with the room opened directly, and its
// player as the vocabulary to play up to a phase and look.
#pragma once

#include "activities/roomdecor/Room_Decoration_view.h"
#include "app/GameGlobals.h"
#include "tests/roomdecor/roomdecor_player.h"
#include "tests/support/activity_fixture.h"

class RoomTest : public ActivityTest {
public:
    Room_Decoration_view* openRoom(int puppy = 1);
    Room_Decoration_view* r() const { return screen<Room_Decoration_view>(); }
    void playUpTo(RoomPhase stopBefore) { ASSERT_TRUE(playRoomDecorationUpTo(*this, stopBefore)); }
};
