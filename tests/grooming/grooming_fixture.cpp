/*
 * Opens the grooming directly, setting the puppy and level globals before the scene is created.
 */
#include "tests/grooming/grooming_fixture.h"

Puppy_care_view* GroomingTest::openGrooming(int puppy) {
    which_selected = puppy;
    LEVELNO = 7;
    runScene(Puppy_care_view::createScene());
    return g();
}
