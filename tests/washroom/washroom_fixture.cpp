/*
 * Opens the washroom directly for a chosen puppy, and searches the live effects for one that is
 * set to loop.
 */
#include "tests/washroom/washroom_fixture.h"

#include "engine/audio.h"

Toilet_View* WashroomTest::openWashroom(int puppy) {
    which_selected = puppy;
    LEVELNO = 9;
    runScene(Toilet_View::createScene());
    return w();
}

bool WashroomTest::anyEffectLooping() {
    for (const engine::LiveSound& s : engine::EffectPlayer::getInstance()->effects())
        if (s.loop) return true;
    return false;
}
