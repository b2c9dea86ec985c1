#include "tests/legacy/legacy_fixture.h"

#include "engine/audio.h"
#include "tests/support/java_half.h"

using namespace engine;

void LegacyTest::SetUp() {
    ActivityTest::SetUp();
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
}

void LegacyTest::open(Scene* s) {
    // A table test opens a fresh screen per case: the new one replaces whatever runs.
    if (scene()) {
        director()->replaceAllScenes(s);
        step();
    } else {
        runScene(s);
    }
}

CharacterSelection* LegacyTest::openPicker() {
    open(CharacterSelection::createScene());
    return screen<CharacterSelection>();
}

Level_Screen* LegacyTest::openGrid() {
    open(Level_Screen::createScene());
    return screen<Level_Screen>();
}

int LegacyTest::effects(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Effects && c.operation == "play" && c.file == file) ++n;
    return n;
}

std::string LegacyTest::javaLog() { return testsupport::JavaHalf::log(); }

void LegacyTest::clearLogs() {
    AudioLog::clear();
    testsupport::JavaHalf::clearLog();
}
