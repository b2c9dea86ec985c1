// The dress-up under test: a fresh game state, the screen opened for a puppy, and the child's
// hand of the automated player for touches at live node places.
#pragma once

#include "activities/dressup/PuppyDressup.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/storage.h"
#include "shell/ActivitySwitch.h"
#include "tests/dressup/dressup_player.h"
#include "tests/support/engine_fixture.h"

#include <string>

class DressupTest : public EngineTest {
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

    PuppyDressup* openDressup(int puppy = 4) {
        which_selected = puppy;
        LEVELNO = 6;
        runScene(PuppyDressup::createScene());
        return dressup();
    }
    PuppyDressup* dressup() const { return Drive::screen<PuppyDressup>(); }
    // The intro is over: the category buttons have arrived and the lock is off.
    void waitForIntro() {
        PuppyDressup* d = dressup();
        Drive::waitFor([d] { return d->touchLock == 0; }, "the intro");
    }
    void tapNode(const engine::Node* node) { Drive::tap(Drive::centreOf(node)); }

    static int plays(const std::string& file) {
        int n = 0;
        for (const engine::AudioCall& c : engine::AudioLog::entries())
            if (c.player == engine::AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
        return n;
    }
    static int stored(int category) {
        return engine::UserDefault::getInstance()->getIntegerForKey(PuppyDressup::unlockKey(category));
    }
    static void store(int category, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(PuppyDressup::unlockKey(category), value);
    }
};
