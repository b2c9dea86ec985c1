// The flavour lock: a locked flavour opens the pop-up, Watch asks for a rewarded video, and
// the reward unlocks every flavour for good.
#include "activities/kitchen/Eating_View.h"

#include "activities/common/action_cooldown.h"
#include "activities/kitchen/kitchen_moves.h"
#include "app/GameGlobals.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"

#include <climits>
#include <string>

using namespace engine;
using namespace kitchen;

// Brings the unlock pop-up in and out and turns an earned reward into five open flavours. Opening
// fades the dimmer in for 0.2 seconds before the panel jumps up; closing shrinks the panel first,
// then fades the dimmer, and parks both far off. The Watch button closes the pop-up, registers
// this view as the reward listener and only then asks for the ad, so the reward has a receiver.
// That callback stores the unlock and hides the locks.
void Eating_View::openUnlockPopup() {
    popupDim->runAction(Sequence::create(Place::create({384, 512}), FadeTo::create(0.2f, 255)));
    popupLayer->runAction(Sequence::create(pause(0.2f), Place::create({0, 0}),
                                           Spawn::create(ScaleTo::create(0.3f, 1), JumpBy::create(0.3f, {0, 0}, 100, 1))));
}

void Eating_View::closeUnlockPopup() {
    popupDim->runAction(Sequence::create(pause(0.3f), FadeTo::create(0.2f, 0), Place::create({5120, 3840})));
    popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({2000, 2000})));
}

void Eating_View::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    popupButtonTag = static_cast<Node*>(sender)->getTag();
    // The tag is stored before this check, so a press refused by the cooldown still changes
    // popupButtonTag.
    if (!kit::ActionCooldown(background, 1)) return;
    if (popupButtonTag == 2) {
        play("button_sound.mp3");
        closeUnlockPopup();
    } else if (popupButtonTag == 1) {
        play("button_touch123k.mp3");
        closeUnlockPopup();
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    }
}

void Eating_View::onRewardAdLoaded() {}

void Eating_View::onRewardAdFailedToLoad() {}

void Eating_View::onUserEarnedReward() {
    const std::string key = "item_" + std::to_string(ItemLock);
    UserDefault* settings = UserDefault::getInstance();
    const int stored = settings->getIntegerForKey(key);
    // A count already at the top stays there rather than wrapping to a negative "locked".
    settings->setIntegerForKey(key, stored == INT_MAX ? stored : stored + 1);
    // Visibility is the part the milk dish depends on: chooseFlavour opens the pop-up for a
    // flavour whose lock is still visible.
    for (int i = 1; i <= 5; ++i) {
        flavourLocks[i]->setPosition(2000, 2000);
        flavourLocks[i]->setScale(0);
        flavourLocks[i]->setVisible(false);
    }
}
