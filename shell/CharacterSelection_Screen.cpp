/*
 * Shows four puppies and sends a tap either on to the level screen or into an unlock pop-up. The
 * tapped number is kept in the global which_selected, which the reward callback reads later to
 * know which unlock to store. Two guards limit taps: selectionBusy for the puppies, and an action
 * running on the background for the pop-up's buttons. The pop-up is built once in init and stays
 * parked while closed.
 */
#include "shell/CharacterSelection_Screen.h"

#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "shell/ButtonAttention.h"
#include "shell/LevelScreenScroll.h"
#include "shell/ShellScreen.h"

using namespace engine;

namespace {

// Far outside the layout, so the closed dim and pop-up do not cover the puppies.
constexpr Vec2 kDimParked{10000, 10000};
constexpr Vec2 kPopupParked{2000, 2000};

// Guards the lockBadges index, whose usable entries are 1 to 4.
bool isPuppy(int n) { return n >= 1 && n <= 4; }

}  // namespace

Scene* CharacterSelection_Screen::createScene() { return sceneHolding(create()); }

CharacterSelection_Screen* CharacterSelection_Screen::create() {
    return createAutoreleased<CharacterSelection_Screen>();
}

// Unlocks are found again by this exact text, for example character_unlock_3, so changing it would
// orphan the stored ones.
std::string CharacterSelection_Screen::unlockKey(int puppy) { return "character_unlock_" + std::to_string(puppy); }

bool CharacterSelection_Screen::init() {
    if (!Layer::init()) return false;
    keepMusicPlaying();
    Analytics::setCurrentScreen("LevelScreen", "LevelScreen");
    Velmora::hideIconAd();
    Velmora::hideBannerAds();
    Velmora::removeVelmoraRewardListener();
    Velmora::hideRectangleBanner();

    background = addSpriteAt(this, "QVD_bg.png", {384, 512});
    popupFrame = addSpriteAt(this, "New_Chnage_Popup.png", {384, 423});
    puppySlots = {Vec2{200, 650}, Vec2{550, 650}, Vec2{200, 300}, Vec2{550, 300}};

    for (int n = 1; n <= 4; ++n) {
        auto* button = ui::Button::create("NewKwy_Character_" + std::to_string(n) + ".png");
        button->setPosition(puppySlots[n - 1]);
        button->setScale(0.85f);
        button->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { OnButtonClick_CS(sender, type); });
        button->setTag(n);
        addChild(button);
        puppyButtons[n - 1] = button;
    }
    for (int n = 1; n <= 4; ++n) {
        ui::Button* button = puppyButtons[n - 1];
        const Size size = button->getContentSize();
        // The position is in the button's own coordinates: centred, an eighth of its height up.
        lockBadges[n] = addSpriteAt(button, "watch_btn.png", {size.width / 2, size.height / 8});
    }
    lockBadges[1]->setVisible(false);
    // The badge's visibility is the lock itself: OnButtonClick_CS reads it to decide whether to
    // open the pop-up.
    for (int n = 2; n <= 4; ++n) lockBadges[n]->setVisible(LockManage);
    auto* store = UserDefault::getInstance();
    for (int n = 1; n <= 4; ++n) {
        // Runs after the LockManage loop so that a stored unlock overrides the badge shown there.
        if (store->getIntegerForKey(unlockKey(n)) == 1) {
            lockBadges[n]->setVisible(false);
            lockBadges[n]->setOpacity(0);
        }
    }

    popupDim = ui::Button::create("Zub_BG_BlackLock.png");
    popupDim->setPosition(kDimParked);
    popupDim->setOpacity(0);
    // Order 13 puts the dim above the more-games (10) and YouTube (12) buttons but below the
    // pop-up at 1000.
    addChild(popupDim, 13);

    popupLayer = Layer::create();
    popupLayer->setPosition(kPopupParked);
    // Starts at nothing so that opening can grow it to full size.
    popupLayer->setScale(0);
    addChild(popupLayer, 1000);
    popupPicture = addSpriteAt(popupLayer, "QVD_ln_character_pop_up.png", {384, 512});
    auto onPopupButton = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
    watchButton = ui::Button::create("watch_btn.png");
    watchButton->setPosition(384, 335);
    // The tags tell the shared handler which button was released: 1 watches, 2 closes.
    watchButton->setTag(1);
    watchButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));
    watchButton->addTouchEventListener(onPopupButton);
    popupLayer->addChild(watchButton);
    closeButton = ui::Button::create("close_button.png");
    closeButton->setPosition(570, 670);
    closeButton->setTag(2);
    closeButton->addTouchEventListener(onPopupButton);
    popupLayer->addChild(closeButton);

    moreGamesButton = addSpriteAt(this, "PLaymsvuzmore.png", {210, 960}, 10);
    iconAdFrame = addSpriteAt(this, "Frame.png", {2000, 2000}, 15);
    // The stored icon-ad coordinates change only when placeIconAd returns true.
    if (placeIconAd(iconAdFrame, {676, 940}, {676, 950})) {
        StoreiconadX = 81;
        StoreiconadY = 100;
    }
    youtubeButton = addSpriteAt(this, "Youtube_Btn.png", {91, 960}, 12);

    scheduleOnce(&CharacterSelection_Screen::UIBtnRandomScale, 1.0f);
    listenForTouches(this, false, true);
    return true;
}

void CharacterSelection_Screen::OnButtonClick_CS(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || selectionBusy) return;
    const int n = static_cast<Node*>(sender)->getTag();
    if (!isPuppy(n)) return;
    AudioEngine::play2d("button_touch.mp3");
    which_selected = n;
    // Cleared once the pop-up has finished opening. The unlocked path leaves it set, because this
    // screen is being replaced.
    selectionBusy = true;
    const bool locked = lockBadges[n]->isVisible();
    // This empty one-second action keeps the pop-up's buttons inert while the pop-up grows, which
    // takes the same second.
    background->runAction(DelayTime::create(1));
    if (!locked) {
        Velmora::hideRectangleBanner();
        Director::getInstance()->replaceScene(LevelScreenScroll::createScene());
        return;
    }
    popupDim->setPosition(background->getPosition());
    popupDim->runAction(FadeIn::create(0.5f));
    popupLayer->setPosition(0, 0);
    AudioEngine::play2d("popup_open.mp3");
    popupLayer->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(1, 1)),
                                           CallFunc::create([this] { selectionBusy = false; })));
}

void CharacterSelection_Screen::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    // Recorded before the cooldown check, so it names the last button released even when that tap
    // is ignored.
    popupButtonTag = static_cast<Node*>(sender)->getTag();
    // Each accepted tap restarts the one-second cooldown, so a quick second tap cannot show a
    // second ad.
    if (background->getNumberOfRunningActions() > 0) return;
    background->runAction(DelayTime::create(1));
    AudioEngine::play2d("button_touch.mp3");
    if (popupButtonTag == 2) {
        closePopup();
    } else if (popupButtonTag == 1) {
        closePopup();
        // init removed any earlier listener, so this screen must register itself before the ad is
        // shown for the reward to reach it.
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    }
}

void CharacterSelection_Screen::closePopup() {
    // Parking comes last in each sequence; placed first, it would make the pop-up vanish without
    // its 0.3 s animation.
    popupDim->runAction(Sequence::create(FadeOut::create(0.3f), Place::create(kDimParked)));
    popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create(kPopupParked)));
}

void CharacterSelection_Screen::onUserEarnedReward() {
    // which_selected is a global, so it is checked before it forms a key and indexes the badges.
    if (!isPuppy(which_selected)) return;
    auto* store = UserDefault::getInstance();
    const std::string key = unlockKey(which_selected);
    // Only the value 0 is overwritten, so a second reward for the same puppy writes nothing.
    if (store->getIntegerForKey(key) == 0) store->setIntegerForKey(key, 1);
    // The reward does not open the level screen; with the badge hidden, the next tap on this puppy
    // does.
    lockBadges[which_selected]->setVisible(false);
}

bool CharacterSelection_Screen::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    answerVideoOrMoreGames(touchLocation, youtubeButton, moreGamesButton);
    return true;
}

void CharacterSelection_Screen::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void CharacterSelection_Screen::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void CharacterSelection_Screen::UIBtnRandomScale(float) {
    playRandomAttention({{moreGamesButton}, {youtubeButton}, {iconAdFrame, true}});
    // Each run books the next one, so the loop that init starts after 1 s continues every 4 s.
    scheduleOnce(&CharacterSelection_Screen::UIBtnRandomScale, 4.0f);
}
