// The room decoration's timed members, the panel locks and the rewarded-video grant.
#include "activities/roomdecor/Room_Decoration_view.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/opacity_state.h"
#include "activities/common/praise_voice.h"
#include "activities/common/scene_hint_hand.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"

#include <string>

using namespace engine;
using kit::easedMove;
using kit::pause;
using kit::play;

namespace {

// Supplies the delayed steps that the touch code schedules, and runs the unlocking of panel items.
// The timed methods ignore their float argument and work from members such as frameNumber,
// carpetNumber and hintFrom, which must be set before the timer fires. For unlocking, a tap on a
// locked item opens the popup, its video button registers this view as reward listener, and the
// earned reward stores a flag and hides the open panel's locks.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// keep refers to the caller's member, which then points to the newest burst, while the screen
// holds the node as a child.
void woodBurst(Node* screen, ParticleSystemQuad*& keep, Vec2 at) {
    keep = ParticleSystemQuad::create("wood_log_par.plist");
    keep->setPosition(at);
    keep->setScale(1.5f);
    keep->setDuration(0.3f);
    screen->addChild(keep, 10);
}

}  // namespace

// Scheduled to fire just after the last movement ends, for instance at 1.2 s for a frame whose
// flight takes 1.1 s.
void Room_Decoration_view::touch_manage(float) { TouchLock = 0; }

void Room_Decoration_view::callhandpointer(float) { kit::runHintLoop(handPointer, hintFrom, hintTo); }

// n runs from 0 to 9 to index the voices, while lastPraise keeps the same choice as 1 to 10.
void Room_Decoration_view::appreciate_sound(float) {
    const int n = static_cast<int>(Random::arc4random() % 10);
    lastPraise = n + 1;
    play(kit::PraiseVoices[static_cast<std::size_t>(n)]);
}

void Room_Decoration_view::dustbin_go(float) {
    // Any count but 9 returns and leaves the timer running. Setting the count to 10 below keeps
    // the hand-over from running twice.
    if (binnedCount != 9) return;
    unschedule(&Room_Decoration_view::dustbin_go);
    kit::hideHint(handPointer);
    kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {76.8f, 67.61f}, {177.6f, 667.04f}, 2);
    binnedCount = 10;
    const Vec2 back = dustbinBack->getPosition();
    dustbinBack->runAction(Sequence::create(
        pause(0.5f), Spawn::create(easedMove(0.5f, {back.x, back.y - 500}), kit::soundCue("tool_fly_back.mp3"))));
    const Vec2 front = dustbinFront->getPosition();
    dustbinFront->runAction(Sequence::create(pause(0.5f), easedMove(0.5f, {front.x, front.y - 500})));
    carriedState = 4;
    dustBrush->runAction(
        Sequence::create(pause(1), Spawn::create(easedMove(1, kBrushHome), kit::soundCue("panel_come.mp3"))));
    progressBack->runAction(Sequence::create(pause(1), easedMove(1, {38.4f, 649.01f})));
    StepState = 0;
    // The brush and the progress bar wait 1 s and travel 1 s, so they have arrived 0.1 s before
    // this.
    scheduleOnce(&Room_Decoration_view::touch_manage, 2.1f);
}

void Room_Decoration_view::table_object_scalling(float) {
    // Pulses stack: each call adds one more to every untouched item until the next pick clears them.
    for (int i = 1; i <= 6; ++i)
        if (trashItems[i]->getOpacity() == OpacityState::Free)
            trashItems[i]->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));
}

// Resets all three item sets, not just the open one, and jumps instead of moving, so that a page
// turn can slide the panel and items in afresh.
void Room_Decoration_view::Next_Move() {
    panelDownArrow->setVisible(false);
    panelUpArrow->setVisible(false);
    decorPanel->setPosition(1500, 445.3f);
    for (Panel panel : {Panel::Frames, Panel::Carpets, Panel::Brushes})
        for (int i = 1; i <= 10; ++i) itemsOf(panel)[i]->setPosition(1500, 438.08f);
}

// Fires as the flying preview hides, so the wall takes on the same picture without a gap.
void Room_Decoration_view::default_Frame_Texture(float) {
    play("coloring_selected.mp3");
    wallFrame->setTexture(numbered("clean_use_frame_0%d.png", frameNumber));
    woodBurst(this, woodParticle, wallFrame->getPosition());
}

// The first choice swaps the dirty carpet for the new one; later choices just change the texture.
// The burst can still use dirtyCarpet's position, since hiding a node does not move it.
void Room_Decoration_view::default_carpet_Texture(float) {
    floorCarpet->setVisible(true);
    dirtyCarpet->setVisible(false);
    play("coloring_selected.mp3");
    floorCarpet->setTexture(numbered("carpet_use_0%d.png", carpetNumber));
    woodBurst(this, woodParticle, dirtyCarpet->getPosition());
}

void Room_Decoration_view::end_particle(float) {
    if (PuppyRoomDecoration_Coin) NextButtonReveal(PuppyRoomDecoration_Coin, {452, 972});
}

// True means the tap was spent on the popup. The stored unlock is read on each tap and clears the
// ten locks before the check, so the lock's visibility alone decides.
bool Room_Decoration_view::lockedItemTapped(Panel panel, int item) {
    auto& locks = locksOf(panel);
    if (UserDefault::getInstance()->getBoolForKey(keyOf(panel)))
        for (int i = 1; i <= 10; ++i) locks[i]->setVisible(false);
    if (!locks[item]->isVisible()) return false;
    openUnlockPopup();
    return true;
}

void Room_Decoration_view::openUnlockPopup() {
    popupDim->runAction(FadeTo::create(0.2f, 255));
    popupLayer->runAction(Sequence::create(
        pause(0.2f), Place::create({0, 0}),
        Spawn::create(EaseBackOut::create(ScaleTo::create(0.5f, 1)), JumpBy::create(0.3f, {0, 0}, 100, 1))));
}

void Room_Decoration_view::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    popupTag = static_cast<Node*>(sender)->getTag();
    // A false result ends the tap before either button acts.
    if (!kit::ActionCooldown(background, 1)) return;
    if (popupTag == 1) {
        play("button_touch.mp3");
        popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({0, 0})));
        // Registered before the video is requested, so the reward finds its listener;
        // onUserEarnedReward removes it again.
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    } else if (popupTag == 2) {
        play("button_touch.mp3");
        popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({2000, 2000})));
    }
}

void Room_Decoration_view::onRewardAdLoaded() {}

void Room_Decoration_view::onRewardAdFailedToLoad() {}

void Room_Decoration_view::onUserEarnedReward() {
    // The reward belongs to whichever panel is open when it arrives.
    Panel panel;
    // One reward opens the whole panel: the flag serves later taps and the loop updates the locks
    // now on show. In a state without a panel, nothing is stored.
    if (panelAt(StepState, panel)) {
        UserDefault::getInstance()->setBoolForKey(keyOf(panel), true);
        for (int i = 1; i <= 10; ++i) locksOf(panel)[i]->setVisible(false);
    }
    Velmora::removeVelmoraRewardListener();
}
