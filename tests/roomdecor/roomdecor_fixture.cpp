#include "tests/roomdecor/roomdecor_fixture.h"

Room_Decoration_view* RoomTest::openRoom(int puppy) {
    which_selected = puppy;
    LEVELNO = 10;
    runScene(Room_Decoration_view::createScene());
    return r();
}
