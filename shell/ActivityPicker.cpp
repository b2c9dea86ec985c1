/*
 * Shows the activities as a scrolling list of icons on a scene pushed over another, and either
 * starts the chosen one or pops back. init silences the sound and banner, builds the icons and
 * then moves them into the order leastPlayedOrder gives. A tap on an icon sets LEVELNO, counts the
 * play and asks for the switch, while levelChosen bars a second choice unless that switch fails.
 * Close brings back the sound and the top banner before it pops.
 */
#include "shell/ActivityPicker.h"

#include "activities/common/box_hit.h"
#include "app/GameGlobals.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "shell/ButtonAttention.h"
#include "shell/LeastPlayedOrder.h"
#include "shell/PlayCounts.h"
#include "shell/ShellScreen.h"

using namespace engine;

bool ActivityPicker::init() {
    if (!Layer::init()) return false;
    Velmora::hideBannerAds();
    if (hidesRectangleBanner_) Velmora::hideRectangleBanner();
    // From here on, a report about a rewarded video reaches no listener, not even the screen
    // underneath that had registered.
    Velmora::removeVelmoraRewardListener();
    AudioEngine::pauseAll();

    background = addSpriteAt(this, "bglsvuz.png", {384, 512});
    popupFrame = addSpriteAt(this, "NEWKwyGP_Popup.png", {384, 320});
    loadPlayCounts();
    scrollTrack = addSpriteAt(this, "NewLvlKwy_Scroll.png", {670, 320});
    scrollTrack->setScale(0.9f);
    // The starting height equals thumbY(0), so the thumb is already in place before the first
    // scroll event.
    scrollThumb = addSpriteAt(this, "NewLvlKwy_Btn.png", {668, 461});
    scrollThumb->setScale(0.9f);

    levelScroll = createActivityScroll({384, 313}, {632, 845},
                                       [this](Ref* sender, ui::ScrollEventType type) { color_testScroll(sender, type); });
    levelScroll->jumpToTop();

    levelSlots = slotOrder_;
    addActivityIcons(
        levelScroll, levelSlots, {1.0f, 1.0f},
        [this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); }, levelButtons, newTags);
    addChild(levelScroll);
    const std::vector<int> order = leastPlayedOrder();
    // The order holds activity numbers counted from 1, while levelButtons is indexed from 0: if
    // order[0] is 7, levelButtons[6] moves to the first slot. An icon that could not be created is
    // skipped and its slot stays empty.
    for (std::size_t k = 0; k < order.size() && k < levelSlots.size(); ++k)
        if (ui::Button* icon = levelButtons[order[k] - 1]) icon->setPosition(levelSlots[k]);

    closeButton = ui::Button::create("NEWKwy_Close.png", "NEWKwy_Close.png", "");
    closeButton->setPosition(711, 738);
    closeButton->addTouchEventListener(
        [this](Ref* sender, ui::TouchEventType type) { CloseButton_OnButtonClick(sender, type); });
    addChild(closeButton);

    moreGamesButton = addSpriteAt(this, "more_games_btn.png", {460, 960}, 50);
    whatsappButton = addSpriteAt(this, "whatsapp-logo.png", {580, 960}, 12);
    youtubeButton = addSpriteAt(this, "Youtube_Btn.png", {700, 960}, 12);
    iconAdFrame = addSpriteAt(this, "Frame.png", {10000, 10000}, 1);
    placeIconAd(iconAdFrame, {95, 935}, {95, 945});

    scheduleOnce(&ActivityPicker::UIBtnRandomScale, 1.0f);
    listenForTouches(this, true, false);
    return true;
}

// Turns the scrolled percentage into the thumb's height and keeps it on the track: 50 gives 361,
// while 0 gives 561 and is held at 461, and 100 gives 161 and is held at 173. The thumb therefore
// moves only between about 25 and 97 percent, and overscrolling cannot push it off the track.
float ActivityPicker::thumbY(float percent) {
    float y = 561.0f - 4.0f * percent;
    if (y <= 172) y = 173;
    if (y >= 462) y = 461;
    return y;
}

void ActivityPicker::color_testScroll(Ref*, ui::ScrollEventType) {
    scrollThumb->setPositionY(thumbY(levelScroll->getScrolledPercentVertical()));
}

void ActivityPicker::OnButtonClick(Ref* sender, ui::TouchEventType type) {
    // Only a completed tap counts, and only the first: a second icon released before the switch
    // happens would otherwise change LEVELNO and count another play.
    if (type != ui::TouchEventType::Ended || levelChosen) return;
    // The tag is the activity number that createActivityIcon put on the button, so it stays right
    // wherever the icon was moved.
    const int n = static_cast<Node*>(sender)->getTag();
    AudioEngine::play2d("button_touch.mp3");
    LEVELNO = n;
    // Stops for good the sounds init had only paused, since the scene they belong to is being
    // left.
    AudioEngine::stopAll();
    levelChosen = true;
    settleAdsForActivity(LEVELNO);
    countPlay(n);
    // A switch that opens nothing leaves the picker running: give it its taps back.
    if (!OpenLevel()) levelChosen = false;
}

void ActivityPicker::CloseButton_OnButtonClick(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    // A pop asked after the chosen activity's switch would undo it; a switch that could not
    // open its activity leaves Close as the way out.
    if (levelChosen && Director::getInstance()->hasPendingSceneChange()) return;
    // Resumes what init paused, so the music of the screen below goes on from where it was.
    AudioEngine::resumeAll();
    Velmora::hideIconAd();
    Velmora::showBannerAdsTop();
    Director::getInstance()->popScene();
}

bool ActivityPicker::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (kit::boxContains(whatsappButton, touchLocation)) {
        AudioEngine::play2d("button_touch.mp3");
        AdSponsor::setFirebaseEvent("WhatsappClick");
        AdSponsor::shareGame();
    }
    if (kit::boxContains(youtubeButton, touchLocation)) {
        AudioEngine::play2d("button_touch.mp3");
        AdSponsor::showVideoSponsorAds();
    }
    if (kit::boxContains(moreGamesButton, touchLocation) && background->getNumberOfRunningActions() == 0) {
        // The empty half-second action on the background serves as a timer: until it ends, the
        // check above ignores further taps, so a quick double tap opens the more-games page once.
        background->runAction(DelayTime::create(0.5f));
        AudioEngine::play2d("button_touch.mp3");
        Velmora::showMoreApps();
    }
    return true;
}

void ActivityPicker::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void ActivityPicker::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void ActivityPicker::UIBtnRandomScale(float) {
    playRandomAttention({{youtubeButton}, {moreGamesButton}, {whatsappButton}, {iconAdFrame, true}});
    // Books the next turn itself, 4 s after this one, so the buttons keep drawing attention while
    // the picker is open.
    scheduleOnce(&ActivityPicker::UIBtnRandomScale, 4.0f);
}
