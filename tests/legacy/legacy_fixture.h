// The legacy screens under test: built directly (nothing in the game opens them), with the Java
// half running so that the advertising calls they make can be read back.
#pragma once

#include "legacy/CharacterSelection.h"
#include "legacy/Level_Screen.h"
#include "tests/support/activity_fixture.h"

#include <string>

class LegacyTest : public ActivityTest {
protected:
    void SetUp() override;
    // What the effect player was asked to play, in order.
    static int effectPlays(const std::string& file);
    static int effectStopAlls();

    // A fresh screen, replacing whatever runs (a table test opens one per case).
    CharacterSelection* openPicker();
    Level_Screen* openGrid();
    static std::string javaLog();
    // Forgets the audio calls and the Java half's log.
    static void clearLogs();

private:
    void open(engine::Scene* s);
};
