/*
 * Runs a timed opening that ends with a Play button sliding in. init starts independent action
 * sequences whose delays are matched by hand, and the last step of the title's sequence starts the
 * fill. From then on progress_done is the clock: each tick advances the bar, and the tick that
 * finds it full stops the schedule and brings Play in. The percentage is a timed show and measures
 * no real loading.
 */
#include "legacy/loading_screen.h"

#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/Velmora.h"
#include "shell/Main_Screen.h"
#include "shell/PercentText.h"

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;

Scene* loading_screen::createScene() { return kit::sceneHolding(create()); }

loading_screen* loading_screen::create() { return createAutoreleased<loading_screen>(); }

loading_screen::~loading_screen() = default;

bool loading_screen::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("LoadingScreen", "LoadingScreen");

    background = addSpriteAt(this, "P_Loding_Screen_Bg.png", {384, 512});
    title = addSpriteAt(this, "P_Loading_Title.png", {384, 647});
    // The title waits 1 s, holds its size for 0.5 s, then narrows to nothing and widens again,
    // with its height kept at 1. The callback therefore comes after 2.5 s, the same moment at
    // which the percentage label is shown; change the two together.
    title->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(0.5f, 1, 1), ScaleTo::create(0.5f, 0, 1),
                                      ScaleTo::create(0.5f, 1, 1), CallFunc::create([this] {
                                          scheduleOnce(&loading_screen::progressbar_fill_start, 0.1f);
                                      })));
    moreGamesButton = addSpriteAt(this, "LCS_More_Game.png", {705, 70});
    moreGamesButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1))));
    barBack = addSpriteAt(this, "Loding_Screen_Progress_2.png", {-500, 424});
    // The bar arrives after 2 s, before the fill begins at about 2.7 s.
    barBack->runAction(Sequence::create(DelayTime::create(1.5f), MoveTo::create(0.5f, {384, 424})));

    progressBar = ProgressTimer::create(Sprite::create("Loding_Screen_Progress_1.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setAnchorPoint({0, 1});
    // A midpoint at the left edge and a change rate without a vertical part make the bar grow from
    // left to right at full height.
    progressBar->setMidpoint({0, 1});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(0);
    progressBar->setPosition(0, 52.32f);
    // As a child of the bar's back the fill slides in with it, and its position is measured from
    // the back's corner, not the screen's.
    barBack->addChild(progressBar);

    percentLabel = Label::createWithTTF("0%", "HO_arialbd.ttf", 40);
    percentLabel->setTextColor(Color4B{39, 189, 228, 255});
    percentLabel->setPosition(384, 475);
    percentLabel->setVisible(false);
    addChild(percentLabel);
    percentLabel->runAction(Sequence::create(DelayTime::create(2.5f), Show::create()));

    // Waits below the bottom edge until progress_done raises it. Its place is all that holds back
    // an early tap, since onTouchBegan tests no flag.
    playButton = addSpriteAt(this, "LCS_Play.png", {384, -200});
    loadingAnimation = addHiddenAt(this, "loading_ani_1.png", {384, 380});

    kit::listenForTouches(this, true, false);
    return true;
}

void loading_screen::progressbar_fill_start(float) { schedule(&loading_screen::progress_done, 0.1f); }

void loading_screen::progress_done(float) {
    // Lets only the first tick start the looping animation; without it every tick would add
    // another endless action.
    if (animationStarted == 0) {
        animationStarted = 1;
        Animation* frames = Animation::create(
            {"loading_ani_1.png", "loading_ani_2.png", "loading_ani_3.png", "loading_ani_4.png"}, 0.2f);
        loadingAnimation->setVisible(true);
        loadingAnimation->runAction(RepeatForever::create(Animate::create(frames)));
    }
    // Two per tick takes 50 ticks, about 5 s, from 0 to 100. The tick that reaches 100 still
    // returns here, so the full figure stays on screen for one more tick before the 51st ends the
    // show.
    if (progressBar->getPercentage() < 100) {
        percentLabel->setVisible(true);
        progressBar->setPercentage(progressBar->getPercentage() + 2);
        percentLabel->setString(percentText(progressBar->getPercentage()));
        return;
    }
    percentLabel->setVisible(false);
    loadingAnimation->setVisible(false);
    // Without this the full bar would send every later tick down here again, each starting a new
    // move of Play.
    unschedule(&loading_screen::progress_done);
    playButton->runAction(EaseBackOut::create(MoveTo::create(1, {384, 275})));
}

// Neither button has a busy test: a repeated tap repeats its calls.
bool loading_screen::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertToNodeSpace(touch->getLocation());
    if (playButton->getBoundingBox().containsPoint(touchLocation)) {
        Velmora::ShowOverlayAD();
        EffectPlayer::getInstance()->playEffect("tapbutton.mp3");
        Director::getInstance()->replaceScene(Main_Screen::createScene());
    } else if (moreGamesButton->getBoundingBox().containsPoint(touchLocation)) {
        EffectPlayer::getInstance()->stopAllEffects();
        EffectPlayer::getInstance()->playEffect("tapbutton.mp3");
        moreGamesButton->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1)));
        Velmora::showMoreApps();
    }
    return true;
}

void loading_screen::onTouchMoved(Touch* touch, Event*) { touchLocation = convertToNodeSpace(touch->getLocation()); }

void loading_screen::onTouchEnded(Touch* touch, Event*) { touchLocation = convertToNodeSpace(touch->getLocation()); }

void loading_screen::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
