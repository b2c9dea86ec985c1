#include "tests/dentist/dentist_fixture.h"

#include "engine/audio.h"
#include "engine/layer.h"
#include "shell/ActivitySwitch.h"

using namespace engine;

void DentistTest::SetUp() {
    EngineTest::SetUp();
    resetGameGlobals();
    resetActivityFactoriesForTests();
}

void DentistTest::TearDown() {
    resetActivityFactoriesForTests();
    EngineTest::TearDown();
}

Dentist_dorvel* DentistTest::openDentist(int puppy) {
    which_selected = puppy;
    LEVELNO = 5;
    runScene(Dentist_dorvel::createScene());
    return dentist();
}

std::string DentistTest::screenName() const {
    Layer* layer = scene() ? screenLayerOf(scene()) : nullptr;
    return layer ? layer->typeName() : "";
}

void DentistTest::playUpTo(int stopStep) {
    struct Stage {
        int step;
        bool (DentistPlayer::*play)();
    };
    static constexpr Stage walk[] = {
        {1, &DentistPlayer::tapPuppy},           {5, &DentistPlayer::playTweezers},
        {7, &DentistPlayer::playFreshener},      {9, &DentistPlayer::playTongueCleaner},
        {100, &DentistPlayer::playDrill},        {11, &DentistPlayer::playRinsePass},
        {13, &DentistPlayer::playScaler},        {15, &DentistPlayer::playToothbrush},
        {19, &DentistPlayer::playPipeAndSucker}, {21, &DentistPlayer::playHammer},
        {23, &DentistPlayer::playNewTeeth},      {25, &DentistPlayer::playRoller},
        {26, &DentistPlayer::playRinsePass},
    };
    for (const Stage& s : walk) {
        if (dentist()->step == stopStep || HasFailure()) return;
        ASSERT_TRUE((player.*s.play)());
    }
}

int DentistTest::plays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
    return n;
}

std::vector<std::string> DentistTest::started(const std::string& prefix) {
    std::vector<std::string> files;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file.rfind(prefix, 0) == 0)
            files.push_back(c.file);
    return files;
}

bool DentistTest::loopPlaying(int id) {
    return AudioEngine::getState(id) == AudioState::Playing && AudioEngine::isLoop(id);
}
