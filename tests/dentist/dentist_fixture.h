// The dentist under test: a fresh screen for the chosen puppy on the virtual clock, driven by the
// activity fixture and the automated player's steps.
#pragma once

#include "activities/dentist/Dentist_dorvel.h"
#include "app/GameGlobals.h"
#include "tests/dentist/dentist_player.h"
#include "tests/support/activity_fixture.h"

#include <string>
#include <vector>

// A table row's name as a test name: anything but letters and digits becomes an underscore.
std::string caseName(const char* rowName);

class DentistTest : public ActivityTest {
protected:
    Dentist_dorvel* openDentist(int puppy = 1);
    Dentist_dorvel* dentist() const { return screen<Dentist_dorvel>(); }

    // Plays the walk stage by stage until the screen waits at `step` (and at `rinseSubState`
    // `sub` when given), then waits until the lock is off and the tool to take is at rest.
    Dentist_dorvel* waitingAt(int step, int sub = -1);
    // The node a child touches to take the tool the screen waits for, null when none waits.
    static engine::Node* pickNode(Dentist_dorvel* d);
    // At step 1: takes the tweezers, grips the lowest bit still in the teeth, lets go and
    // waits until the gripped tweezers can be taken again (step 3).
    void gripBit(Dentist_dorvel* d);
    // A point of the window where no tool, target or button lies.
    static constexpr engine::Vec2 kNowhere{700, 880};

    // Files the audio engine started whose names begin with `prefix`, in order.
    static std::vector<std::string> started(const std::string& prefix);
    static bool loopPlaying(int id);

    DentistPlayer player{*this};
};
