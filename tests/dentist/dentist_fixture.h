// The dentist under test: a fresh screen for the chosen puppy on the virtual clock, with the
// automated player's driver for touches at live node places and waits on the screen's state.
#pragma once

#include "activities/dentist/Dentist_dorvel.h"
#include "app/GameGlobals.h"
#include "tests/dentist/dentist_player.h"
#include "tests/support/engine_fixture.h"

#include <string>

class DentistTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Dentist_dorvel* openDentist(int puppy = 1);
    Dentist_dorvel* dentist() const { return player.screen(); }
    std::string screenName() const;

    // Plays the walk stage by stage until the screen's step is `step` (0: plays nothing).
    void playUpTo(int step);

    // How many times the audio engine started `file` since the log was last cleared.
    static int plays(const std::string& file);
    // Files the audio engine started whose names begin with `prefix`, in order.
    static std::vector<std::string> started(const std::string& prefix);
    static bool loopPlaying(int id);

    DentistPlayer player;
};
