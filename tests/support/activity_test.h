// The fixture an activity's tests start from: a fresh engine, game state and activity switch
// per test, the child's hand of the automated players, and the audio log read by file.
#pragma once

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/activity_drive.h"
#include "tests/support/engine_fixture.h"

#include <string>

class ActivityTest : public EngineTest {
protected:
    using Drive = testsupport::ActivityDrive;

    void SetUp() override {
        EngineTest::SetUp();
        resetGameGlobals();
        resetActivityFactoriesForTests();
    }
    void TearDown() override {
        resetActivityFactoriesForTests();
        EngineTest::TearDown();
    }

    void tapNode(const engine::Node* node) { Drive::tap(Drive::centreOf(node)); }

    // How many times the audio engine was asked to play `file` since the log was cleared.
    static int plays(const std::string& file) {
        int n = 0;
        for (const engine::AudioCall& c : engine::AudioLog::entries())
            if (c.player == engine::AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
        return n;
    }
    static int playsStartingWith(const std::string& prefix) {
        int n = 0;
        for (const engine::AudioCall& c : engine::AudioLog::entries())
            if (c.player == engine::AudioPlayer::Engine && c.operation == "play" && c.file.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};
