/*
 * Flies four puppies onto the board and turns a tap on one into a scene change or an unlock popup.
 * init builds the board and popup, and a delayed call sets puppiesReady, before which puppy taps
 * are ignored. onTouchBegan finds the puppy and pickPuppy decides by its badge: hidden means open,
 * visible means locked. A locked puppy's number waits in pendingPuppy until onUserEarnedReward
 * stores the unlock and hides the badge.
 */
#include "legacy/CharacterSelection.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "activities/common/unlock_popup.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/touch.h"
#include "engine/ui_button.h"
#include "legacy/Level_Screen.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ButtonAttention.h"
#include "shell/Main_Screen.h"

#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;
using kit::boxContains;
using kit::pause;

namespace {

void effect(const char* file) { EffectPlayer::getInstance()->playEffect(file); }

// Wraps the sound in an action so that it plays when its turn comes. The lambda keeps the bare
// pointer, so the text must outlive the action, as a string literal does.
FiniteTimeAction* effectCue(const char* file) {
    return kit::call([file] { effect(file); });
}

// This action never ends, so a pulsing node counts at least one running action even at rest; tap
// guards on such nodes must allow for it.
Action* pulse(float low, float high) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, low), ScaleTo::create(0.5f, high)));
}

std::string unlockKey(int n) { return "character_unlock_" + std::to_string(n); }

// Guards the arrays indexed by puppy number: pendingPuppy starts at 0, which is no puppy.
bool isPuppy(int n) { return n >= 1 && n <= 4; }

}  // namespace

Scene* CharacterSelection::createScene() { return kit::sceneHolding(create()); }

CharacterSelection* CharacterSelection::create() { return createAutoreleased<CharacterSelection>(); }

bool CharacterSelection::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("LevelScreen", "LevelScreen");
    Velmora::removeVelmoraRewardListener();
    Velmora::hideIconAd();
    Velmora::hideBannerAds();

    background = addSpriteAt(this, "QVD_bg.png", {384, 512});
    moreGamesButton = addSpriteAt(this, "more_games_btn.png", {155, 965});
    moreGamesButton->runAction(pulse(0.9f, 1));
    homeButton = addSpriteAt(this, "lvl_btn.png", {55, 965});
    iconAdFrame = addSpriteAt(this, "I_ad.png", {575 + 10000, 940 + 10000});
    youtubeButton = addSpriteAt(this, "YoutubeButton.png", {384, 931}, 12);
    youtubeButton->setScale(0);
    youtubeButton->runAction(pulse(0.6f, 0.5f));
    doneButton = addHiddenAt(this, "done_btn.png", {7100000, 965});
    doneButton->runAction(pulse(0.9f, 1));
    chooseParticle = ParticleSystemQuad::create("okicon.plist");
    chooseParticle->setPosition(512000, 384000);
    // The emitter stays quiet until pickPuppy moves it to the chosen puppy and resets it.
    chooseParticle->stopSystem();
    addChild(chooseParticle, 40);
    buildPuppies();
    buildUnlockPopup();

    // With LockManage off, every badge is hidden and so every puppy is open. The badges must exist
    // by now, which is why buildPuppies runs first.
    if (!LockManage)
        for (int n = 1; n <= 4; ++n) lockBadges[static_cast<std::size_t>(n)]->setVisible(false);
    for (int n = 1; n <= 4; ++n) {
        Sprite* badge = lockBadges[static_cast<std::size_t>(n)];
        if (badge->getOpacity() == 0) badge->setVisible(false);
        // A stored 1 means the puppy was unlocked on an earlier visit.
        if (UserDefault::getInstance()->getIntegerForKey(unlockKey(n)) == 1) {
            badge->setVisible(false);
            badge->setOpacity(0);
        }
    }
    kit::listenForTouches(this, false, true);
    which_selected = 0;
    return true;
}

void CharacterSelection::buildPuppies() {
    // Entry 0 is a filler, so that puppy n sits at index n.
    puppySpots = {Vec2{}, {200, 805}, {560, 805}, {200, 395}, {560, 395}};
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        const Vec2 spot = puppySpots[i];
        // Puppies 1 and 3 come from the left, 2 and 4 from the right.
        const float side = n % 2 == 1 ? -1000.f : 1000.f;
        // Puppy 1 starts at x = -800 and lands at 200; puppy 2 starts at 1560 and lands at 560.
        Sprite* puppy = addSpriteAt(this, "QVD_puppy_0" + std::to_string(n) + ".png", {spot.x + side, spot.y});
        // The spot marks the middle of the puppy's top edge, so the picture hangs below it.
        puppy->setAnchorPoint({0.5f, 1});
        puppy->setScale(0);
        puppies[i] = puppy;
        // As a child of the puppy, the badge flies, spins and grows with it.
        lockBadges[i] = addSpriteAt(puppy, "watch_btn.png", {163, 62});
        // Starts are staggered by 0.3 s: puppy 4 waits 1.0 s and lands at 1.3 s, before the idle
        // bobbing begins at 1.4 s.
        puppy->runAction(Sequence::create(
            pause(0.1f + 0.3f * static_cast<float>(n - 1)),
            Spawn::create(JumpTo::create(0.3f, spot, 25, 1), RotateBy::create(0.3f, 360), ScaleTo::create(0.3f, 1),
                          effectCue("jumping.mp3"))));
        // Jumps of height 0 are plain moves, 5 up then 5 down, so each round ends where it began.
        kit::later(this, 1.4f, [puppy] {
            puppy->runAction(RepeatForever::create(
                Sequence::create(Spawn::create(JumpBy::create(0.5f, {0, 5}, 0, 1), ScaleTo::create(0.5f, 1)),
                                 Spawn::create(JumpBy::create(0.5f, {0, -5}, 0, 1), ScaleTo::create(0.5f, 1)))));
        });
    }
    kit::later(this, 1.5f, [this] { puppiesReady = 1; });
    // Puppy 1 is free from the start.
    lockBadges[1]->setOpacity(0);
    lockBadges[1]->setVisible(false);
}

void CharacterSelection::buildUnlockPopup() {
    const kit::UnlockPopupParts popup = kit::addUnlockPopup(
        this, "QVD_ln_character_pop_up.png", [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); });
    popupLayer = popup.layer;
    popupDim = popup.dim;
    popupPicture = popup.picture;
    watchButton = popup.watch;
    closeButton = popup.close;
}

// The buttons and puppies are tested one after another with no early return, so a touch where
// boxes overlap can set off more than one of them.
bool CharacterSelection::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    touchLocation = p;
    // The home button has no idle animation, so any running action means it was already tapped.
    if (boxContains(homeButton, p) && homeButton->getNumberOfRunningActions() == 0) {
        effect("button.mp3");
        homeButton->runAction(Sequence::create(tapJellySequence(), kit::call([] {
                                                   Director::getInstance()->replaceScene(Main_Screen::createScene());
                                               })));
    }
    // One running action is the endless pulse; a second is the tap animation, during which further
    // taps are ignored.
    if (boxContains(moreGamesButton, p) && moreGamesButton->getNumberOfRunningActions() <= 1) {
        effect("button.mp3");
        moreGamesButton->runAction(tapJellySequence());
        Velmora::showMoreApps();
    }
    for (int n = 1; n <= 4; ++n) {
        Sprite* puppy = puppies[static_cast<std::size_t>(n)];
        // A puppy takes a tap when the background is idle, its tag is still -1 (pickPuppy sets 100
        // on the chosen one), the entrance is over and the home button isn't leading away.
        if (background->getNumberOfRunningActions() != 0 || puppy->getTag() != -1 || !boxContains(puppy, p) ||
            puppiesReady != 1 || homeButton->getNumberOfRunningActions() != 0)
            continue;
        kit::ActionCooldown(background, 0.1f);
        pickPuppy(n);
        // One touch picks at most one puppy.
        break;
    }
    if (boxContains(youtubeButton, p)) {
        effect("Tap_Button.mp3");
        AdSponsor::showVideoSponsorAds();
    }
    return true;
}

// Expects n from 1 to 4. An open puppy leads on to Level_Screen; a locked one brings up the popup.
void CharacterSelection::pickPuppy(int n) {
    Sprite* puppy = puppies[static_cast<std::size_t>(n)];
    if (!lockBadges[static_cast<std::size_t>(n)]->isVisible()) {
        doneButton->setVisible(true);
        // Set before the animation, so the choice is in place when the next scene is created 0.4 s
        // later.
        which_selected = n;
        puppy->setTag(100);
        effect("magical_sound_5.mp3");
        effect("cat-sd.mp3");
        // Positions refer to the top edge, so the burst goes 184 lower: for puppy 1 at rest, from
        // (200, 805) to (200, 621).
        chooseParticle->setPosition(puppy->getPositionX(), puppy->getPositionY() - 184);
        chooseParticle->resetSystem();
        puppy->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.1f)),
                                          EaseBackOut::create(ScaleTo::create(0.2f, 1)),
                                          kit::call([] { Director::getInstance()->replaceScene(Level_Screen::createScene()); })));
        return;
    }
    // Remembered for the reward, which arrives later and doesn't say which puppy it is for.
    pendingPuppy = n;
    popupLayer->setPosition(0, 0);
    popupLayer->runAction(ScaleTo::create(0.3f, 1));
    popupDim->runAction(FadeTo::create(0.2f, 255));
    // After 0.2 s the popup hops 100 up and lands where it started, since the jump has no
    // displacement.
    popupLayer->runAction(
        Sequence::create(pause(0.2f), Spawn::create(ScaleTo::create(0.3f, 1), JumpBy::create(0.3f, {0, 0}, 100, 1))));
}

void CharacterSelection::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void CharacterSelection::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void CharacterSelection::onKeyReleased(KeyCode, Event*) {}

void CharacterSelection::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    // Acts on release; the began, moved and cancelled phases are ignored.
    if (type != ui::TouchEventType::Ended) return;
    lastButtonTag = static_cast<Node*>(sender)->getTag();
    if (!kit::ActionCooldown(background, 1)) return;
    if (lastButtonTag == 2) {
        effect("button_touch.mp3");
        // Place comes after the shrink, so the popup is seen closing before it is moved away.
        popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({2000, 2000})));
    } else if (lastButtonTag == 1) {
        effect("button_touch.mp3");
        // The popup ends at the origin with scale 0, where its buttons can't be hit: a widget
        // under a zero scale refuses touches.
        popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({0, 0})));
        // The listener is set before the ad is asked for, so that the reward finds this screen.
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    }
}

void CharacterSelection::onRewardAdLoaded() {}

void CharacterSelection::onRewardAdFailedToLoad() {}

void CharacterSelection::onUserEarnedReward() {
    // A reward with no locked puppy asked for has nothing to open.
    if (!isPuppy(pendingPuppy)) return;
    UserDefault* settings = UserDefault::getInstance();
    // Writes only over 0, so a repeated reward for the same puppy changes nothing. The puppy isn't
    // opened here; the child taps it again.
    if (settings->getIntegerForKey(unlockKey(pendingPuppy)) == 0) settings->setIntegerForKey(unlockKey(pendingPuppy), 1);
    Sprite* badge = lockBadges[static_cast<std::size_t>(pendingPuppy)];
    badge->setVisible(false);
    badge->setOpacity(0);
}

void CharacterSelection::Tap_Sound() { effect("button.mp3"); }

void CharacterSelection::Change_Scene() { Director::getInstance()->replaceScene(Level_Screen::createScene()); }

void CharacterSelection::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
