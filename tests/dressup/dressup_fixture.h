// The dress-up under test: a fresh game state, the screen opened for a puppy, and the child's
// hand of the automated player for touches at live node places.
#pragma once

#include "activities/dressup/PuppyDressup.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "shell/ActivitySwitch.h"
#include "tests/dressup/dressup_player.h"
#include "tests/support/activity_fixture.h"

#include <string>

class DressupTest : public ActivityTest {
public:
    void showItemForTest(int c, int i) { showItem(c, i); }
    void waitForIntroForTest() { waitForIntro(); }

protected:
    PuppyDressup* openDressup(int puppy = 4) {
        which_selected = puppy;
        LEVELNO = 6;
        runScene(PuppyDressup::createScene());
        return dressup();
    }
    PuppyDressup* dressup() const { return screen<PuppyDressup>(); }
    void tapNode(const engine::Node* node) { tapAt(centreOf(node)); }
    static int playsStartingWith(const std::string& prefix) {
        int n = 0;
        for (const std::string& file : played()) n += file.rfind(prefix, 0) == 0;
        return n;
    }
    // The intro is over: the category buttons have arrived and the lock is off.
    void waitForIntro() {
        PuppyDressup* d = dressup();
        waitFor([d] { return d->touchLock == 0; }, "the intro");
    }
    // Opens the category and shows the page holding the item, ready to be tapped.
    void showItem(int c, int i) {
        ASSERT_TRUE(dressup::openCategory(*this, c));
        ASSERT_TRUE(dressup::waitForThumb(*this, c, 1));
        if (i > 5) {
            ASSERT_TRUE(dressup::turnPage(*this, dressup::Turn::Next));
        }
        ASSERT_TRUE(dressup::waitForThumb(*this, c, i));
    }
    // Shows the item, taps it and waits out its flight and lock.
    void applyItem(int c, int i) {
        showItem(c, i);
        tapNode(dressup()->itemThumbs[c][i]);
        PuppyDressup* d = dressup();
        waitFor([d] { return d->touchLock == 0 && !d->flyingThumb->isVisible(); }, "the flight");
    }
    bool popupOpen() const {
        return dressup()->dimButton->getPosition() == engine::Vec2{384, 512} && dressup()->popupLayer->getScale() > 0;
    }
    static int stored(int category) {
        return engine::UserDefault::getInstance()->getIntegerForKey(PuppyDressup::unlockKey(category));
    }
    static void store(int category, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(PuppyDressup::unlockKey(category), value);
    }
};
