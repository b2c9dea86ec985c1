/*
 * Starts the Java half before each legacy test and gives the tests short ways to open a screen and
 * read what it did. Sounds are counted from the audio log, and the advertising calls come back as
 * the Java log's text. Both logs keep growing until clearLogs(), so a test clears them just before
 * the action it wants to measure.
 */
#include "tests/legacy/legacy_fixture.h"

#include "engine/audio.h"
#include "tests/support/java_half.h"

using namespace engine;
using testsupport::JavaHalf;

void LegacyTest::SetUp() {
    ActivityTest::SetUp();
    ASSERT_TRUE(JavaHalf::start());
    JavaHalf::reset();
}

int LegacyTest::effectPlays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        n += c.player == AudioPlayer::Effects && c.operation == "play" && c.file == file;
    return n;
}

int LegacyTest::effectStopAlls() {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries()) n += c.player == AudioPlayer::Effects && c.operation == "stopAll";
    return n;
}

void LegacyTest::open(Scene* s) {
    // A replacement needs a frame to take effect, hence the step before the caller looks up the
    // new screen.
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

std::string LegacyTest::javaLog() { return JavaHalf::log(); }

void LegacyTest::clearLogs() {
    AudioLog::clear();
    JavaHalf::clearLog();
}
