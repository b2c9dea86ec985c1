// The nail salon under test: the activity fixture with the nail salon opened directly for a
// puppy, and its player as the vocabulary to play up to a stage and look.
#pragma once

#include "activities/nailsalon/Nail_Salon.h"
#include "app/GameGlobals.h"
#include "tests/nailsalon/nailsalon_player.h"
#include "tests/support/activity_fixture.h"

#include <string>

namespace engine {
class Sprite;
}

class NailSalonTest : public ActivityTest {
public:
    Nail_Salon* openSalon(int puppy = 1);
    Nail_Salon* n() const { return screen<Nail_Salon>(); }
    void cancel(engine::Vec2 p, int id = 0) { touchCancel(p.x, p.y, id); }
    // Plays stages 1 .. stopBefore - 1 with the automated player.
    void playUpTo(int stopBefore) { ASSERT_TRUE(playNailSalonUpTo(*this, stopBefore)); }
    // Waits for the StepState at `pickValue` with the lock free and `thumb` at rest, then puts a
    // finger down on the thumb; true when that took the tool in hand.
    bool pickThumb(int pickValue, engine::Sprite* thumb);
    // The snapshot file's full path in the writable directory.
    static std::string snapshotFile();
};
