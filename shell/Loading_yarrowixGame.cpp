/*
 * Plays the intro as a chain of timers and ends by replacing the scene. init places the sprites
 * and starts a looping sound; spineCall then brings in the pig and the bar's back, and OpenLevel
 * starts the filling together with a poll for an interstitial. progress_done counts
 * progressPercent up to 100, stops both timers and calls handOver, which picks the next scene from
 * UnistallSelect. The counter lives in the layer, so it carries on unbroken when AdLoad changes
 * the pace.
 */
#include "shell/Loading_yarrowixGame.h"

#include "activities/common/box_hit.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/touch.h"
#include "services/AdSponsor.h"
#include "shell/LoadingHandover.h"
#include "services/Velmora.h"

#include <cstdio>

using namespace engine;

namespace {

// A factory that yields nothing leaves this scene running rather than showing an empty one.
void replaceWith(Scene* scene) {
    if (scene) Director::getInstance()->replaceScene(scene);
}

}  // namespace

Scene* Loading_yarrowixGame::createScene() {
    auto* scene = Scene::create();
    // When the layer can't be made the caller still gets a scene, just an empty one.
    if (auto* layer = create(); scene && layer) scene->addChild(layer);
    return scene;
}

Loading_yarrowixGame* Loading_yarrowixGame::create() { return createAutoreleased<Loading_yarrowixGame>(); }

Loading_yarrowixGame::~Loading_yarrowixGame() = default;

bool Loading_yarrowixGame::init() {
    if (!Layer::init()) return false;

    background = Sprite::create("Account_Load_bg.png");
    background->setPosition(384, 512);
    addChild(background);

    blinkSkeleton = SkeletonAnimation::createWithJsonFile("Blink_Spine.json", "Blink_Spine.atlas");
    blinkSkeleton->setPosition(400, 339);
    blinkSkeleton->setTimeScale(1);
    blinkSkeleton->setAnimation(0, "Blink", true);
    addChild(blinkSkeleton);

    titleSprite = Sprite::create("Account_Title_name.png");
    titleSprite->setPosition(396, 739);
    addChild(titleSprite);

    titleDirtSprite = Sprite::create("Account_Title_Dirt.png");
    titleDirtSprite->setPosition(396, 739);
    // Lies transparent exactly over the plain title until pigJump fades it in, which makes the
    // title seem to get dirty.
    titleDirtSprite->setOpacity(0);
    addChild(titleDirtSprite);

    moreGamesButton = Sprite::create("account_loading_more.png");
    moreGamesButton->setPosition(690, 100100);
    moreGamesButton->setScale(0);
    addChild(moreGamesButton, 4);

    playButton = Sprite::create("account_loading_Play.png");
    playButton->setPosition(384, 10200);
    playButton->setScale(0);
    addChild(playButton);

    barBack = Sprite::create("Loding_Screen_Progress_2.png");
    // Waits left of the window until spineCall slides it to 384, 246, where the progress bar
    // already stands; at 0 percent that bar shows nothing.
    barBack->setPosition(-512, 246);
    addChild(barBack);

    progressBar = ProgressTimer::create(Sprite::create("Loding_Screen_Progress_1.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setPosition(384, 246);
    // A midpoint on the left edge and a change rate along x alone make the bar grow from left to
    // right at full height.
    progressBar->setMidpoint({0, 0.5f});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(0);
    addChild(progressBar);

    percentLabel = Label::createWithTTF("0%", "arial.ttf", 40, Size(), TextHAlignment::Center, TextVAlignment::Top);
    percentLabel->setPosition(397.394379f, 165);
    // Scale 0 keeps the label out of sight until the first progress_done sets it to 1.
    percentLabel->setScale(0);
    percentLabel->setColor(Color3B::black());
    addChild(percentLabel);

    kit::listenForTouches(this, true, true);

    // The sound loops until pigSettle stops it; the id is kept so that the Play button can stop it
    // sooner.
    laughSoundId = AudioEngine::play2d("LaughSong.mp3", true, 1.0f);
    scheduleOnce(&Loading_yarrowixGame::spineCall, 0.5f);
    return true;
}

void Loading_yarrowixGame::spineCall(float) {
    blinkSkeleton->setVisible(false);
    blinkSkeleton->setPosition(2000, 2000);
    // Counted from here, the pig and the bar's back start at 1 second, the back is in place at 1.5
    // and the filling is scheduled at 2.
    runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { pigJump(); })));
    barBack->runAction(
        Sequence::create(DelayTime::create(1), EaseBackInOut::create(MoveTo::create(0.5f, {384, 246}))));
    scheduleOnce(&Loading_yarrowixGame::OpenLevel, 2);
}

void Loading_yarrowixGame::pigJump() {
    pigSkeleton = SkeletonAnimation::createWithJsonFile("Pig_Dirt.json", "Pig_Dirt.atlas");
    pigSkeleton->setPosition(361, 339);
    pigSkeleton->setTimeScale(0.3f);
    pigSkeleton->setAnimation(0, "jump", false);
    addChild(pigSkeleton);
    pigSkeleton->runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] { pigSettle(); })));

    // The jump's target is the title's own position, so both sprites hop twice and land where they
    // began. They must move alike, or the dirt would slide off the title.
    for (Sprite* title : {titleSprite, titleDirtSprite})
        title->runAction(Sequence::create(DelayTime::create(1.5f), JumpTo::create(1, title->getPosition(), 30, 2)));
    // Fades over the same second as the hop, from 1.5 to 2.5 seconds.
    titleDirtSprite->runAction(Sequence::create(DelayTime::create(1.5f), FadeTo::create(1, 255)));
}

void Loading_yarrowixGame::pigSettle() {
    pigSkeleton->setAnimation(0, "Normal", true);
    // Ends the looping laugh. It has to come before the next sound, which it would otherwise
    // silence as well.
    AudioEngine::stopAll();
    AudioEngine::play2d("Yarrowixsound.mp3", false, 1.0f);
}

void Loading_yarrowixGame::OpenLevel(float) {
    // At this pace a full bar takes 100 steps of 0.6 seconds, about a minute, unless AdLoad speeds
    // it up.
    schedule(&Loading_yarrowixGame::progress_done, 0.6f);
    schedule(&Loading_yarrowixGame::AdLoad, 1.0f);
}

void Loading_yarrowixGame::AdLoad(float) {
    if (!Velmora::isInterstitalADLoaded()) return;
    // Stops its own polling, so the change of pace happens once.
    unschedule(&Loading_yarrowixGame::AdLoad);
    unschedule(&Loading_yarrowixGame::progress_done);
    // The step is scheduled anew with a shorter interval. From 20 percent, the other 80 steps take
    // about 4 seconds instead of 48.
    schedule(&Loading_yarrowixGame::progress_done, 0.05f);
}

void Loading_yarrowixGame::progress_done(float) {
    progressPercent += 1;
    progressBar->setPercentage(static_cast<float>(progressPercent));
    percentLabel->setScale(1);
    char text[32];
    // The longest text, at 100, has 16 characters and fits the buffer with room to spare.
    std::snprintf(text, sizeof text, "Loading... %d %%", progressPercent);
    percentLabel->setString(text);
    if (progressPercent < 100) return;

    // Both timers must stop before the hand-over: a factory that yields nothing leaves this scene
    // running, and the next tick would count to 101 and hand over again.
    unschedule(&Loading_yarrowixGame::AdLoad);
    unschedule(&Loading_yarrowixGame::progress_done);
    percentLabel->setVisible(false);
    auto* settings = UserDefault::getInstance();
    // The key is absent on the first pass, which stores it and leaves RateUsManage alone. Later
    // passes find it set and turn the flag on; loading_screen_complete reads that flag before it
    // asks for a rating.
    if (settings->getBoolForKey("FirstTimeRateUs", false))
        RateUsManage = true;
    else
        settings->setBoolForKey("FirstTimeRateUs", true);
    handOver();
}

void Loading_yarrowixGame::handOver() {
    switch (UnistallSelect) {
    case 2:
        replaceWith(LoadingHandover::unlockNewLevel());
        break;
    case 3:
        Velmora::showMoreApps();
        // The menu follows 0.1 seconds after the call for more apps. The action runs on the
        // background, and its callback captures nothing from this layer.
        background->runAction(
            Sequence::create(DelayTime::create(0.1f), CallFunc::create([] { replaceWith(LoadingHandover::mainMenu()); })));
        break;
    case 4:
        Velmora::ShowOverlayAD();
        replaceWith(LoadingHandover::mainMenu());
        break;
    default:
        // Start modes 1 and 5 and above would otherwise leave the child on a full bar with
        // nothing to tap: they reach the main menu too, without an advertisement.
        if (UnistallSelect <= 0) AdSponsor::AppOpenMethod();
        replaceWith(LoadingHandover::mainMenu());
        break;
    }
}

bool Loading_yarrowixGame::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    // Both buttons sit at scale 0 far outside the window, out of any finger's reach.
    if (kit::boxContains(playButton, touchLocation) && playButton->getOpacity() == 255) {
        AudioEngine::play2d("button_touch.mp3");
        // One step below full opacity looks the same but fails the test above, so Play answers
        // once.
        playButton->setOpacity(254);
        playButton->stopAllActions();
        AudioEngine::stop(laughSoundId);
        Velmora::ShowOverlayAD();
        replaceWith(LoadingHandover::mainMenu());
    }
    if (kit::boxContains(moreGamesButton, touchLocation)) {
        AudioEngine::play2d("button_touch.mp3");
        Velmora::showMoreApps();
    }
    return true;
}

void Loading_yarrowixGame::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void Loading_yarrowixGame::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void Loading_yarrowixGame::onKeyReleased(KeyCode, Event*) {}
