// The washroom under test: the activity fixture with the washroom opened directly for a puppy,
// and its player as the vocabulary to play up to a step and look.
#pragma once

#include "activities/washroom/Toilet_View.h"
#include "app/GameGlobals.h"
#include "tests/support/activity_fixture.h"
#include "tests/washroom/washroom_player.h"

class WashroomTest : public ActivityTest {
public:
    Toilet_View* openWashroom(int puppy = 1);
    Toilet_View* w() const { return screen<Toilet_View>(); }
    void cancel(engine::Vec2 p, int id = 0) { touchCancel(p.x, p.y, id); }
    // True while the effect player still runs a looping effect.
    static bool anyEffectLooping();
    void playUpTo(int stopBefore) { ASSERT_TRUE(playWashroomUpTo(*this, stopBefore)); }
};
