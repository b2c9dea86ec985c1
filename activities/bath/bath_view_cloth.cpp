// The clothes step: the towel slides in, the child drops it onto the puppy, and the top bar's
// Next button comes in to lead on to the next activity.
#include "activities/bath/bath_view_cloth.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/activity_screen.h"
#include "activities/common/box_hit.h"
#include "activities/common/offscreen_top_bar.h"
#include "activities/common/praise_voice.h"
#include "activities/common/puppy_skeleton.h"
#include "activities/common/scene_hint_hand.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/tool_return.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/coin_panal.h"

#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;
using kit::easedMove;
using kit::pause;
using kit::play;

namespace {

// The towel's resting place, used both for its arrival and for its return after a missed drop, so
// that it always goes back to the same spot.
constexpr Vec2 kTowelPlace{668.4f, 450.7f};
constexpr Vec2 kHandStart{579.6f, 457.0f};
constexpr Vec2 kHandEnd{294.0f, 212.7f};

}  // namespace

Scene* bath_view_cloth::createScene() { return kit::sceneHolding(create()); }

bath_view_cloth* bath_view_cloth::create() { return createAutoreleased<bath_view_cloth>(); }

bath_view_cloth::~bath_view_cloth() = default;

bool bath_view_cloth::init() {
    if (!Layer::init()) return false;
    kit::openActivityScreen(this, "BathViewScreen", PuppyBathCloth_Coin);

    background = addSpriteAt(this, "Bath_view_bg.png", {384, 512});
    // The wrapped towel comes in two halves. This one is added before the puppy and clothTop after
    // it, so together they enclose the puppy.
    clothBack = addHiddenAt(this, "cloth_back.png", {330.0f, 255.1f});
    puppySkeleton = kit::createPuppySkeleton(which_selected);
    puppySkeleton->setPosition(384, 117.2f);
    puppySkeleton->setTimeScale(0.2f);
    puppySkeleton->setAnimation(1, "Normal_animation", true);
    addChild(puppySkeleton);
    clothTop = addHiddenAt(this, "cloth_top.png", {476.4f, 224.5f});

    towelHand = addSpriteAt(this, "bath_hand.png", {670.8f + 1500, 421.0f});
    // Tray and towel wait 0.5 s and slide for 1 s, landing at 1.5 s, just when the hint starts.
    towelHand->runAction(
        Sequence::create(pause(0.5f), kit::soundCue("panel_come.mp3"), easedMove(1, {670.8f, 421.0f})));
    towelCloth = addSpriteAt(this, "towel_panel.png", {1500, 450.7f});
    towelCloth->runAction(Sequence::create(pause(0.5f), easedMove(1, kTowelPlace)));

    kit::addOffscreenTopBarRow(this, {63009, 940}, offscreenLevelButton, offscreenMoreGamesButton, offscreenPlayButton);

    handPointer = kit::addSceneHintHand(this);
    handStart = kHandStart;
    handEnd = kHandEnd;
    scheduleOnce(&bath_view_cloth::callhandpointer, 1.5f);

    kit::listenForTouches(this, true, true);
    return true;
}

// Unlike the bath's, this loop opens with a 0.5 s pause (3.6 s a cycle).
void bath_view_cloth::callhandpointer(float) { kit::runHintLoop(handPointer, handStart, handEnd, 0.5f); }

// Each path returns true, which claims the touch so that its moves and its end are delivered here
// too.
bool bath_view_cloth::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    // Comes before the lock test, so the off-window copies answer even while touchLock is set.
    if (kit::offscreenTopBarTouched(touchLocation, offscreenPlayButton, offscreenMoreGamesButton, offscreenLevelButton))
        return true;
    if (touchLock != 0) return true;
    // clothFlag is 0 while the towel waits, 1 while it is held and 2 once it is on the puppy. A
    // pick-up needs 0, so a wrapped puppy can't be undone.
    if (clothFlag == 0 && kit::boxContains(towelCloth, touchLocation)) {
        kit::hideHint(handPointer);
        towelHand->setVisible(false);
        // The towel may be taken while it still slides in; its arrival must not drag it away.
        towelCloth->stopAllActions();
        play("button_touch.mp3");
        clothFlag = 1;
        // Bars another pick-up until touch_manage clears it, which covers the towel's slide home
        // after a miss.
        touchLock = 1;
    }
    return true;
}

// The drop happens during the drag, at the first overlap of the towel's and puppy's bounding
// boxes, without waiting for the finger to lift.
void bath_view_cloth::onTouchMoved(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (clothFlag != 1) return;
    towelCloth->setPosition(touchLocation);
    if (!kit::boxesOverlap(towelCloth, puppySkeleton)) return;
    kit::hideHint(handPointer);
    // The jump aims at the towel's own position and gives just the 250-unit hop, while the move
    // supplies the travel. Both last 0.5 s, and the towel hides at the moment the two wrapped
    // halves appear.
    towelCloth->runAction(Sequence::create(
        Spawn::create(JumpTo::create(0.5f, towelCloth->getPosition(), 250, 1), MoveTo::create(0.5f, {327.6f, 203.7f})),
        Hide::create()));
    clothTop->runAction(Sequence::create(pause(0.5f), Show::create()));
    clothBack->runAction(Sequence::create(pause(0.5f), Show::create()));
    towelHand->runAction(
        Sequence::create(kit::soundCue("tool_fly_back.mp3"), easedMove(0.5f, {1500, 421.0f})));
    // Fires 0.5 s after the wrapped towel appears, so the child sees the result before the Next
    // button comes.
    scheduleOnce(&bath_view_cloth::end_particle, 1.0f);
    // Stops later moves of the same drag from starting the sequence again, and makes onTouchEnded
    // leave the towel alone.
    clothFlag = 2;
}

void bath_view_cloth::onTouchEnded(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    // Still 1 here means that the towel never reached the puppy, so it is sent home and the hint
    // route goes back to its starting values.
    if (clothFlag != 1) return;
    const kit::ReturnWiring<bath_view_cloth> back{this, handPointer, handStart, handEnd,
                                                  &bath_view_cloth::callhandpointer, &bath_view_cloth::touch_manage};
    kit::sentBack(back, clothFlag, 0, kHandStart, kHandEnd);
    towelHand->setVisible(true);
    towelCloth->runAction(easedMove(0.5f, kTowelPlace));
}

void bath_view_cloth::onKeyReleased(KeyCode, Event*) {}

void bath_view_cloth::touch_manage(float) { touchLock = 0; }

// Runs once per screen, since the drop that schedules it can't happen twice.
void bath_view_cloth::end_particle(float) { NextButtonReveal(PuppyBathCloth_Coin, {452, 972}); }

void bath_view_cloth::appreciate_sound(float) { kit::playRandomPraise(); }

void bath_view_cloth::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
