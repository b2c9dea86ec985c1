// The polish and bracelet locks: a locked item opens the unlock pop-up, Watch asks for a
// rewarded video, and the reward unlocks all ten items of the panel that asked, for good.
#include "activities/nailsalon/Nail_Salon.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/picture_names.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"


using namespace engine;
using kit::pause;
using kit::play;

// Raises and lowers the unlock pop-up and turns a watched video into open items. The pick methods
// set unlockForPolish before opening it, the button handler closes it and asks for the video, and
// the reward callback reads that same flag to choose which panel's badges and keys to change. The
// flag must therefore keep its value until the reward arrives.
void Nail_Salon::openUnlockPopup() {
    unlockDim->setPosition(384, 512);
    unlockDim->runAction(FadeTo::create(0.2f, 255));
    unlockLayer->runAction(
        Sequence::create(pause(0.2f), Spawn::create(ScaleTo::create(0.3f, 1), JumpBy::create(0.3f, {0, 0}, 100, 1))));
}

void Nail_Salon::closeUnlockPopup() {
    unlockDim->runAction(Sequence::create(pause(0.2f), FadeTo::create(0.1f, 0), Place::create({3840, 5120})));
    unlockLayer->runAction(Spawn::create(ScaleTo::create(0.2f, 0), JumpBy::create(0.2f, {0, 0}, 100, 1)));
}

void Nail_Salon::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    popupTag = static_cast<Node*>(sender)->getTag();
    if (!kit::ActionCooldown(background, 1)) return;
    if (popupTag == 1) {
        play("button_touch123k.mp3");
        closeUnlockPopup();
        // Listening starts before the video is requested, so the reward has somewhere to arrive;
        // onUserEarnedReward ends it again.
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    } else if (popupTag == 2) {
        play("button_sound.mp3");
        closeUnlockPopup();
    }
}

void Nail_Salon::onRewardAdLoaded() {}

void Nail_Salon::onRewardAdFailedToLoad() {}

void Nail_Salon::onUserEarnedReward() {
    auto& badges = unlockForPolish ? polishBadges : braceletBadges;
    const char* format = unlockForPolish ? "NailPolishLockOpen%d" : "BracletLockOpen%d";
    UserDefault* settings = UserDefault::getInstance();
    for (int k = 1; k <= 10; ++k) {
        // Hiding the badge opens the item at once, because the pick methods test its visibility;
        // the stored 1 is the lasting record.
        badges[k]->setVisible(false);
        settings->setIntegerForKey(kit::numbered(format, k), 1);
        settings->flush();
    }
    Velmora::removeVelmoraRewardListener();
}
