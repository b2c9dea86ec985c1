// The bath under test: the activity fixture with the bath's player as its vocabulary, so a
// test plays up to a step the way the automated player does and then looks.
#pragma once

#include "activities/bath/bath_view.h"
#include "activities/bath/bath_view_cloth.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "tests/bath/bath_player.h"
#include "tests/support/activity_fixture.h"

class BathTest : public ActivityTest, public BathPlayer {
public:
    BathTest() : BathPlayer(static_cast<ActivityTest&>(*this)) {}

protected:
    // Runs a fresh bath for the puppy as the only scene.
    bath_view* openBath(int puppy = 1);
};
