// The legacy screens under test: built directly (nothing in the game opens them), with the Java
// half running so that the advertising calls they make can be read back.
#pragma once

#include "tests/support/activity_fixture.h"

#include <string>

class LegacyTest : public ActivityTest {
protected:
    void SetUp() override;
    // How often the Java half was asked `call` ("VelmoraBridge.moreApps()") since the last reset.
    static int javaCalls(const std::string& call);
    // What the effect player was asked to play, in order.
    static int effectPlays(const std::string& file);
    static int effectStopAlls();
};
