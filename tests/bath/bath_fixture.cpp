/*
 * Sets the puppy first, then builds and runs the bath.
 */
#include "tests/bath/bath_fixture.h"

bath_view* BathTest::openBath(int puppy) {
    which_selected = puppy;
    runScene(bath_view::createScene());
    return bath();
}
