/*
 * Brings a running room to a chosen point by playing and tapping it, so tests start from states
 * the room reached through its own touch handling. The room has to be opened first; opening a
 * panel then follows two of its fields, StepState for the stage and TouchLock, which is zero when
 * the lock is free. The waits in settled and atState fetch the room afresh on each poll, because
 * it may have left the screen meanwhile.
 */
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/sprite.h"

using namespace engine;

Room_Decoration_view* RoomTest::openRoom(int puppy) {
    which_selected = puppy;
    LEVELNO = 10;
    runScene(Room_Decoration_view::createScene());
    return r();
}

void RoomTest::openPanelOf(RoomPhase stage) {
    playUpTo(stage);
    Room_Decoration_view* room = r();
    // A failed assertion inside playUpTo returns only from playUpTo, so this function carries on
    // and has to check the room itself.
    ASSERT_NE(room, nullptr);
    int closed = 4;
    Vec2 opener = centreOf(room->wallFrame);
    Room_Decoration_view::Panel panel = Room_Decoration_view::Panel::Frames;
    if (stage == RoomPhase::Carpet) {
        closed = 6;
        opener = centreOf(room->dirtyCarpet);
        panel = Room_Decoration_view::Panel::Carpets;
    } else if (stage == RoomPhase::Colour) {
        closed = 8;
        // The room away from every target and from the top bar.
        opener = onWindow({400, 600});
        panel = Room_Decoration_view::Panel::Brushes;
    }
    ASSERT_TRUE(atState(closed, "the panel's opener"));
    tapAt(opener);
    // Opening a panel moves the stage on by one: 4 to 5 for the frames, 6 to 7 for the carpets, 8
    // to 9 for the brushes.
    ASSERT_EQ(room->StepState, closed + 1) << "the panel opened";
    Sprite* first = room->itemsOf(panel)[1];
    ASSERT_TRUE(waitFor([room, first] { return room->TouchLock == 0 && idle(first) && idle(room->decorPanel); },
                        "the panel's first page"));
    ASSERT_EQ(first->getPosition(), Room_Decoration_view::kSlots[1]);
}

bool RoomTest::settled(const Node* node, const std::string& what, double maxSeconds) {
    if (!r()) return waitFor([] { return false; }, what + " (the room is not running)", 0);
    return waitFor([this, node] { return r() && r()->TouchLock == 0 && idle(node); }, what, maxSeconds);
}

bool RoomTest::atState(int state, const std::string& what, double maxSeconds) {
    return waitFor([this, state] { return r() && r()->StepState == state && r()->TouchLock == 0; }, what, maxSeconds);
}

Vec2 RoomTest::paintUntil(const std::function<bool()>& enough) {
    Room_Decoration_view* room = r();
    Vec2 at;
    for (int i = 1; i <= 50 && room->StepState == 10 && !enough(); ++i) {
        if (room->paintCheckPoints[static_cast<std::size_t>(i)]->getOpacity() != 255) continue;
        at = fingerFor(room->paintCheckPoints[static_cast<std::size_t>(i)], {-10, 55});
        move(at);
    }
    return at;
}
