/*
 * Places ten activity pictures and three buttons, then acts on a touch the moment it begins. init
 * hides the banner and icon adverts, builds the sprites and starts listening; onTouchBegan decides
 * what was hit. The choice reaches To_Level through the global LEVELNO, which must be set before
 * the call. An activity replaces the scene at once, home only after a short bounce.
 */
#include "legacy/Level_Screen.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "shell/ButtonAttention.h"
#include "shell/Main_Screen.h"

#include <string>

using namespace engine;
using kit::addSpriteAt;
using kit::boxContains;

namespace {

void effect(const char* file) { EffectPlayer::getInstance()->playEffect(file); }

// The two legs loop without end, so a node given this pulse keeps a running action. A full cycle
// lasts twice the seconds given: 0.7 makes 1.4 s.
Action* pulse(float seconds, float low, float high) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(seconds, low), ScaleTo::create(seconds, high)));
}

// The empty first entry lets the activity number index the table directly. Number 1 stands alone
// and the rest fill rows of three, so number 6 lands at {384, 379}, the middle of its row.
constexpr Vec2 kFrameSpots[11] = {{},         {384, 890}, {113, 630}, {384, 630}, {653, 630}, {113, 379},
                                  {384, 379}, {653, 379}, {113, 126}, {384, 126}, {653, 126}};

}  // namespace

Scene* Level_Screen::createScene() { return kit::sceneHolding(create()); }

Level_Screen* Level_Screen::create() { return createAutoreleased<Level_Screen>(); }

bool Level_Screen::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("LevelScreen", "LevelScreen");
    Velmora::removeVelmoraRewardListener();
    Velmora::hideBannerAds();
    Velmora::hideIconAd();

    background = addSpriteAt(this, "bglsvuz.png", {384, 512});
    for (int n = 1; n <= 10; ++n) {
        Sprite* frame = addSpriteAt(this, "QVD_level_frame_" + std::to_string(n) + ".png", kFrameSpots[n]);
        // Starts at the size the pulse ends on, so the first turn of the loop grows from 0.95 to 1
        // like the later ones.
        frame->setScale(0.95f);
        frame->runAction(pulse(0.7f, 1, 0.95f));
        activityFrames[static_cast<std::size_t>(n)] = frame;
    }
    parkedFrame = addSpriteAt(this, "Frame.png", {2000, 2000}, 10);
    youtubeButton = addSpriteAt(this, "YoutubeButton.png", {111, 936}, 12);
    youtubeButton->setScale(0);
    youtubeButton->runAction(pulse(0.5f, 0.6f, 0.5f));
    homeButton = addSpriteAt(this, "home_btn_ntr.png", {171, 796});
    moreGamesButton = addSpriteAt(this, "more_games_btn.png", {55, 796});
    moreGamesButton->runAction(pulse(0.5f, 1.1f, 1));
    kit::listenForTouches(this, true, true);
    return true;
}

bool Level_Screen::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    touchLocation = p;
    for (int n = 1; n <= 10; ++n) {
        if (!boxContains(activityFrames[static_cast<std::size_t>(n)], p)) continue;
        LEVELNO = n;
        effect("button_touch.mp3");
        To_Level();
        // Leaves only the loop; the buttons below are still tested against the same point.
        break;
    }
    if (boxContains(youtubeButton, p)) {
        effect("button_touch.mp3");
        AdSponsor::showVideoSponsorAds();
        return true;
    }
    if (moreGamesButton->isVisible() && boxContains(moreGamesButton, p)) {
        effect("button_touch.mp3");
        moreGamesButton->runAction(tapJellySequence());
        Velmora::showMoreApps();
    }
    // This button has no pulse, so a count of zero means that no bounce is under way, and a second
    // tap within its 0.4 s starts no second scene change. The more-games button could not use this
    // test, because its pulse never ends.
    if (boxContains(homeButton, p) && homeButton->getNumberOfRunningActions() == 0) {
        effect("button_touch.mp3");
        homeButton->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.1f)),
                                               EaseBackOut::create(ScaleTo::create(0.2f, 1)), kit::call([] {
                                                   Director::getInstance()->replaceScene(Main_Screen::createScene());
                                               })));
    }
    return true;
}

// The advert calls come before the scene is built, so they are made even when the check below
// keeps the grid on screen.
void Level_Screen::To_Level() {
    Velmora::showInterstitialAds();
    Velmora::hideIconAd();
    Velmora::showBannerAdsTop();
    StoreiconadX = -2000;
    // The live switch's factories; a scene that cannot show an activity leaves the grid running.
    Scene* scene = createActivityScene(LEVELNO);
    if (!screenLayerOf(scene)) return;
    Director::getInstance()->replaceScene(scene);
}

void Level_Screen::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void Level_Screen::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void Level_Screen::onKeyReleased(KeyCode, Event*) {}
