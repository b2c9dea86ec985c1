#include "tests/washroom/washroom_fixture.h"

Toilet_View* WashroomTest::openWashroom(int puppy) {
    which_selected = puppy;
    LEVELNO = 9;
    runScene(Toilet_View::createScene());
    return w();
}
