// The clothes step: the towel slides in, the child drops it onto the puppy, and the top bar's
// Next button comes in to lead on to the next activity.
#include "activities/bath/bath_view_cloth.h"

#include "activities/bath/bath_common.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/coin_panal.h"

#include <string>

using namespace engine;
using bath::addHidden;
using bath::addSprite;
using bath::contains;
using bath::easedMove;
using bath::pause;
using bath::play;

namespace {

constexpr Vec2 kTowelPlace{668.4f, 450.7f};
constexpr Vec2 kHandStart{579.6f, 457.0f};
constexpr Vec2 kHandEnd{294.0f, 212.7f};

}  // namespace

Scene* bath_view_cloth::createScene() { return bath::sceneWith<bath_view_cloth>(); }

bath_view_cloth* bath_view_cloth::create() { return createAutoreleased<bath_view_cloth>(); }

bath_view_cloth::~bath_view_cloth() = default;

bool bath_view_cloth::init() {
    if (!Layer::init()) return false;
    bath::openBathScreen(this, PuppyBathCloth_Coin);

    background = addSprite(this, "Bath_view_bg.png", {384, 512});
    clothBack = addHidden(this, "cloth_back.png", {330.0f, 255.1f});
    const std::string puppy = std::to_string(which_selected);
    puppySkeleton = SkeletonAnimation::createWithJsonFile("Puppy" + puppy + ".json", "Puppy" + puppy + ".atlas", 1);
    puppySkeleton->setPosition(384, 117.2f);
    puppySkeleton->setTimeScale(0.2f);
    puppySkeleton->setAnimation(1, "Normal_animation", true);
    addChild(puppySkeleton);
    clothTop = addHidden(this, "cloth_top.png", {476.4f, 224.5f});

    towelHand = addSprite(this, "bath_hand.png", {670.8f + 1500, 421.0f});
    towelHand->runAction(
        Sequence::create(pause(0.5f), bath::sound("panel_come.mp3"), easedMove(1, {670.8f, 421.0f})));
    towelCloth = addSprite(this, "towel_panel.png", {1500, 450.7f});
    towelCloth->runAction(Sequence::create(pause(0.5f), easedMove(1, kTowelPlace)));

    offscreenLevelButton = addSprite(this, "NewUIKwy_Level_UI.png", {63009, 940}, 10);
    offscreenMoreGamesButton = addSprite(this, "NewUIKwy_More_Games_UI.png", {63009 + 120, 940}, 10);
    offscreenPlayButton = addSprite(this, "NewUIKwy_Play_Button.png", {63009 + 240, 940}, 10);

    handPointer = addHidden(this, "Handpuppy.png", {118.1f, 331.2f}, 50);
    handPointer->setRotation(90);
    handStart = kHandStart;
    handEnd = kHandEnd;
    scheduleOnce(&bath_view_cloth::callhandpointer, 1.5f);

    bath::listenToTouchesAndKeys(this);
    return true;
}

void bath_view_cloth::callhandpointer(float) {
    handPointer->stopAllActions();
    handPointer->setPosition(handStart);
    handPointer->setVisible(true);
    handPointer->runAction(RepeatForever::create(Sequence::create(
        pause(0.5f), MoveTo::create(1, handEnd), pause(0.5f), Hide::create(), MoveTo::create(0.1f, handStart),
        pause(0.5f), Show::create(), pause(0.5f))));
}

bool bath_view_cloth::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (bath::offscreenTopBarTouched(touchLocation, offscreenPlayButton, offscreenMoreGamesButton, offscreenLevelButton))
        return true;
    if (touchLock != 0) return true;
    if (clothFlag == 0 && contains(towelCloth, touchLocation)) {
        handPointer->stopAllActions();
        handPointer->setVisible(false);
        towelHand->setVisible(false);
        // The towel may be taken while it still slides in; its arrival must not drag it away.
        towelCloth->stopAllActions();
        play("button_touch.mp3");
        clothFlag = 1;
        touchLock = 1;
    }
    return true;
}

void bath_view_cloth::onTouchMoved(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (clothFlag != 1) return;
    towelCloth->setPosition(touchLocation);
    if (!towelCloth->getBoundingBox().intersectsRect(puppySkeleton->getBoundingBox())) return;
    handPointer->setVisible(false);
    handPointer->stopAllActions();
    towelCloth->runAction(Sequence::create(
        Spawn::create(JumpTo::create(0.5f, towelCloth->getPosition(), 250, 1), MoveTo::create(0.5f, {327.6f, 203.7f})),
        Hide::create()));
    clothTop->runAction(Sequence::create(pause(0.5f), Show::create()));
    clothBack->runAction(Sequence::create(pause(0.5f), Show::create()));
    towelHand->runAction(
        Sequence::create(bath::sound("tool_fly_back.mp3"), easedMove(0.5f, {1500, 421.0f})));
    scheduleOnce(&bath_view_cloth::end_particle, 1.0f);
    clothFlag = 2;
}

void bath_view_cloth::onTouchEnded(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (clothFlag != 1) return;
    handPointer->stopAllActions();
    handPointer->setVisible(false);
    handStart = kHandStart;
    handEnd = kHandEnd;
    scheduleOnce(&bath_view_cloth::callhandpointer, 0.5f);
    towelHand->setVisible(true);
    play("return_tool.mp3");
    towelCloth->runAction(easedMove(0.5f, kTowelPlace));
    scheduleOnce(&bath_view_cloth::touch_manage, 0.6f);
    clothFlag = 0;
}

void bath_view_cloth::onKeyReleased(KeyCode, Event*) {}

void bath_view_cloth::touch_manage(float) { touchLock = 0; }

void bath_view_cloth::end_particle(float) { NextButtonReveal(PuppyBathCloth_Coin, {452, 972}); }

void bath_view_cloth::appreciate_sound(float) { bath::playRandomPraise(); }

void bath_view_cloth::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
