/*
 * Puts one layer on screen and drives it from three sides: a one-second timer swaps the puppy's
 * picture, a tap on the play picture runs through the touch listener into pressPlay, and the
 * rewarded-video callbacks show or hide the watch picture. init has to come first, because the
 * other paths use the sprite pointers it stores. Entering the screen registers it for the
 * callbacks and starts the music; leaving undoes both.
 */
#include "tests/runner/demo_screen.h"

#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/touch.h"
#include "services/Velmora.h"

#include <string>

namespace runnertest {

using engine::Director;

engine::Scene* DemoScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // When create gives null, the scene is returned without a layer instead of the launch stopping
    // here.
    if (DemoScreen* layer = create()) scene->addChild(layer);
    return scene;
}

DemoScreen* DemoScreen::create() { return engine::createAutoreleased<DemoScreen>(); }

bool DemoScreen::init() {
    if (!Layer::init()) return false;
    // The layer's child list keeps the sprite, so the returned pointer is good for as long as the
    // sprite stays a child. That is why puppy_, play_ and watch_ can be plain pointers with no
    // release.
    const auto place = [this](const char* picture, float x, float y, int z = 0) {
        engine::Sprite* s = engine::Sprite::create(picture);
        s->setPosition(x, y);
        addChild(s, z);
        return s;
    };
    place("Main_Screen_bgmsvuz.png", 384, 512, -1);
    place("Titlemsvuz.png", 384, 850);
    place("carpet_use_03.png", 384, 300);
    puppy_ = place("NewKwy_Character_1.png", 384, 420);
    play_ = place("PLaymsvuz.png", 384, 130);
    watch_ = place("watch_btn.png", 640, 130);
    // Hidden until onRewardAdLoaded reports a video.
    watch_->setVisible(false);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The bounding box is in the layer's coordinates, so the touch is converted to them first.
        // Returning false outside the picture turns the touch down, and onTouchEnded is then not
        // called for it.
        return play_->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // Tested again at the end: a finger that slid off the picture before lifting does not
        // count as a press.
        if (play_->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch))) pressPlay();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void DemoScreen::onEnter() {
    Layer::onEnter();
    Velmora::setVelmoraRewardListener(this);
    engine::Analytics::setCurrentScreen("Demo", typeName());
    // The id is kept so that onExit can stop this looping sound by itself, without cutting off a
    // tap sound that is still playing.
    music_ = engine::AudioEngine::play2d("new_bg_sound.mp3", true, 0.5f);
    engine::log("demo", "banner height %d", Velmora::getBannerHeight());
    schedule(&DemoScreen::tick, 1.0f);
}

void DemoScreen::onExit() {
    engine::AudioEngine::stop(music_);
    // The registered listener is this object, so it is taken back before the layer leaves the
    // scene.
    Velmora::removeVelmoraRewardListener();
    Layer::onExit();
}

void DemoScreen::tick(float) {
    ++seconds;
    // Cycles through pictures 1 to 4. init shows picture 1, so second 1 gives 2, second 3 gives 4
    // and second 4 gives 1 again.
    puppy_->setTexture("NewKwy_Character_" + std::to_string(seconds % 4 + 1) + ".png");
}

void DemoScreen::pressPlay() {
    ++taps;
    // Stores the running total, not an increment. taps starts at 0 in a new screen, so its first
    // press overwrites an older stored total with 1.
    engine::UserDefault::getInstance()->setIntegerForKey("demo_taps", taps);
    engine::AudioEngine::play2d("button_touch.mp3");
    // The height stays at the starting 420, so the puppy moves sideways, within 184 units of the
    // centre at 384. Each press takes one number from the random sequence.
    puppy_->runAction(engine::MoveTo::create(0.3f, {float(engine::RandomHelper::random_int(200, 568)), 420}));
    // The interstitial depends on one being loaded; the rewarded video is asked for on every
    // press, after it.
    if (Velmora::isInterstitalADLoaded()) Velmora::showInterstitialAds();
    Velmora::showRewardAds();
}

void DemoScreen::onRewardAdLoaded() { watch_->setVisible(true); }

void DemoScreen::onRewardAdFailedToLoad() { engine::log("demo", "no rewarded video"); }

void DemoScreen::onUserEarnedReward() {
    watch_->setVisible(false);
    engine::UserDefault::getInstance()->setBoolForKey("demo_rewarded", true);
}

runner::ApplicationFactory demoApplication() {
    return [] { return std::make_shared<DemoApplication>(); };
}

bool DemoApplication::applicationDidFinishLaunching() {
    Director::getInstance()->runWithScene(DemoScreen::createScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    // Drawing stops before sound here, and coming back restores them in the opposite order.
    Director::getInstance()->stopAnimation();
    engine::AudioEngine::pauseAll();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::AudioEngine::resumeAll();
    Director::getInstance()->startAnimation();
}

}  // namespace runnertest
