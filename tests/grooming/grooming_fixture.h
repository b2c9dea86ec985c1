// The grooming under test: the activity fixture with the grooming opened directly for a puppy,
// and its player as the vocabulary to play up to a task and look.
#pragma once

#include "activities/grooming/Puppy_care_view.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "tests/grooming/grooming_player.h"
#include "tests/support/activity_fixture.h"

class GroomingTest : public ActivityTest {
public:
    Puppy_care_view* openGrooming(int puppy = 1);
    Puppy_care_view* g() const { return screen<Puppy_care_view>(); }
    void cancel(engine::Vec2 p, int id = 0) { touchCancel(p.x, p.y, id); }
    // Plays tasks 1 .. stopBefore - 1 with the automated player.
    void playUpTo(int stopBefore) { ASSERT_TRUE(playGroomingUpTo(*this, stopBefore)); }
};
