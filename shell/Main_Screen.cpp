/*
 * Shows the title menu and answers its buttons by testing each touch against their boxes. Play
 * locks the menu through menuTapState, plays its animation and replaces the scene 0.6 seconds
 * later. More games obeys the same lock, while WhatsApp and the video channel answer in either
 * state. Beside this, UIBtnRandomScale keeps booking its own next run for as long as the layer's
 * timers go on.
 */
#include "shell/Main_Screen.h"

#include "activities/common/box_hit.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ButtonAttention.h"
#include "shell/CharacterSelection_Screen.h"
#include "shell/ShellScreen.h"

using namespace engine;

Scene* Main_Screen::createScene() { return sceneHolding(create()); }

Main_Screen* Main_Screen::create() { return createAutoreleased<Main_Screen>(); }

bool Main_Screen::init() {
    if (!Layer::init()) return false;
    Velmora::removeVelmoraRewardListener();
    Velmora::hideBannerAds();
    Velmora::hideIconAd();

    background = addSpriteAt(this, "Main_Screen_bgmsvuz.png", {384, 512});
    carpetSprite = addSpriteAt(this, "carpet_use_03.png", {368, 202});
    carpetSprite->setScale(1.2f, 1.2f);

    puppySkeleton = SkeletonAnimation::createWithJsonFile("view_2_kitty1_spine.json", "view_2_kitty1_spine.atlas");
    // Without its skeleton the menu still works; puppySkeleton then stays null, so later code must
    // check it before use.
    if (puppySkeleton) {
        puppySkeleton->setTimeScale(1);
        puppySkeleton->setAnimation(1, "normal_kitty", true);
        puppySkeleton->setPosition(397, 97);
        addChild(puppySkeleton);
    }

    titleSprite = addSpriteAt(this, "Titlemsvuz.png", {421, 813});
    titleSprite->setScale(0);
    AudioEngine::play2d("MacroTool_Come.mp3");
    auto* pulse = Sequence::create(ScaleTo::create(1, 1.15f), ScaleTo::create(1, 1.0f));
    // The title grows from nothing while it turns once around. The pulse is the second part of the
    // sequence, so it waits for that second to end and then swells to 1.15 and back every two
    // seconds.
    titleSprite->runAction(Sequence::create(Spawn::create(ScaleTo::create(1, 1), RotateBy::create(1, 360)),
                                            Repeat::create(pulse, kRepeatForever)));

    playButton = addSpriteAt(this, "PLaymsvuz.png", {656, 327});
    moreGamesButton = addSpriteAt(this, "PLaymsvuzmore.png", {700, 56}, 10);
    // Parked outside the window; it comes into view if placeIconAd finds an ad loaded.
    iconAdFrame = addSpriteAt(this, "Frame.png", {2000, 2000}, 10);
    if (placeIconAd(iconAdFrame, {81, 90}, {81, 100})) {
        // The same centre as the one given to placeIconAd; keep the two in step when moving the
        // ad.
        StoreiconadX = 81;
        StoreiconadY = 100;
    }
    whatsappButton = addSpriteAt(this, "whatsapp-logo.png", {68, 960}, 12);
    youtubeButton = addSpriteAt(this, "Youtube_Btn.png", {68, 800}, 12);

    // Arms Play and more games, which ignore touches while this is still 0.
    menuTapState = 1;
    scheduleOnce(&Main_Screen::UIBtnRandomScale, 1.0f);
    listenForTouches(this, true, true);
    return true;
}

// The four tests are not chained with else, so a touch inside two overlapping boxes can answer
// both buttons.
bool Main_Screen::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (kit::boxContains(whatsappButton, touchLocation)) {
        AudioEngine::play2d("button_touch.mp3");
        AdSponsor::setFirebaseEvent("WhatsappClick");
        AdSponsor::shareGame();
    }
    if (kit::boxContains(playButton, touchLocation) && menuTapState == 1) {
        // Set at once rather than when the scene changes, so a second tap during the wait can't
        // book a second replacement.
        menuTapState = 100;
        Velmora::hideIconAd();
        AudioEngine::play2d("button_touch.mp3");
        playButton->runAction(tapJellySequence());
        // The wait gives the button's animation time to show. The next scene is created when the
        // wait ends, not at the tap.
        runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([] {
            Director::getInstance()->replaceScene(CharacterSelection_Screen::createScene());
        })));
    }
    if (kit::boxContains(moreGamesButton, touchLocation) && menuTapState == 1) {
        AudioEngine::play2d("touch_.mp3");
        moreGamesButton->runAction(tapJellySequence());
        Velmora::showMoreApps();
    }
    if (kit::boxContains(youtubeButton, touchLocation)) {
        AudioEngine::play2d("button_touch.mp3");
        AdSponsor::showVideoSponsorAds();
    }
    return true;
}

void Main_Screen::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void Main_Screen::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void Main_Screen::UIBtnRandomScale(float) {
    playRandomAttention({{playButton}, {moreGamesButton}, {youtubeButton}, {whatsappButton}, {iconAdFrame, true}});
    // Books the next run itself: the first comes 1 second after init, the others 4 seconds apart.
    scheduleOnce(&Main_Screen::UIBtnRandomScale, 4.0f);
}
