// The two legacy screens under test: the activity fixture with the Java half's stand-ins, so
// that the advertising calls the screens make can be read back.
#pragma once

#include "legacy/CharacterSelection.h"
#include "legacy/Level_Screen.h"
#include "tests/support/activity_fixture.h"

#include <string>

class LegacyTest : public ActivityTest {
public:
    CharacterSelection* openPicker();
    Level_Screen* openGrid();
    // What the effect player was asked to play since the audio log was last cleared.
    static int effects(const std::string& file);
    static std::string javaLog();
    static void clearLogs();

protected:
    void SetUp() override;

private:
    void open(engine::Scene* s);
};
