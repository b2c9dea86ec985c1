// The dentist under test: a fresh screen for the chosen puppy on the virtual clock, driven by the
// activity fixture and the automated player's steps.
#pragma once

#include "activities/dentist/Dentist_dorvel.h"
#include "app/GameGlobals.h"
#include "tests/dentist/dentist_player.h"
#include "tests/support/activity_fixture.h"

#include <string>
#include <vector>

class DentistTest : public ActivityTest {
protected:
    Dentist_dorvel* openDentist(int puppy = 1);
    Dentist_dorvel* dentist() const { return screen<Dentist_dorvel>(); }

    // Plays the walk stage by stage until the screen's step is `step` (0: plays nothing).
    void playUpTo(int step);

    // Files the audio engine started whose names begin with `prefix`, in order.
    static std::vector<std::string> started(const std::string& prefix);
    static bool loopPlaying(int id);

    DentistPlayer player{*this};
};
