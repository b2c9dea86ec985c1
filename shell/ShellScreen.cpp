/*
 * Holds steps that several screens would otherwise repeat: music, ad placement, the icon list and
 * two shared buttons. A screen creates the list, has it filled with icons from LevelValue, and
 * later calls settleAdsForActivity with the number chosen. The one state kept between calls here
 * is the global soundbg.
 */
#include "shell/ShellScreen.h"

#include "activities/common/box_hit.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ActivityIcon.h"

#include <algorithm>

void keepMusicPlaying() {
    // soundbg holds the id of the last loop started, so a loop still known to the engine isn't
    // doubled.
    if (!engine::AudioEngine::isLoop(soundbg)) soundbg = engine::AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
}

bool placeIconAd(engine::Node* frame, engine::Vec2 framePosition, engine::Vec2 adCentre) {
    // Without an ad the frame isn't moved, so the caller must have parked it out of sight
    // beforehand.
    if (!Velmora::isIconADLoaded()) {
        Velmora::hideIconAd();
        return false;
    }
    frame->setPosition(framePosition);
    Velmora::showIconAd(adCentre.x, adCentre.y, 100, 100);
    return true;
}

engine::ui::ScrollView* createActivityScroll(engine::Vec2 position, engine::Size viewSize,
                                             const engine::ui::ScrollView::EventCallback& onScroll) {
    auto* list = engine::ui::ScrollView::create();
    list->setDirection(engine::ui::ScrollDirection::Vertical);
    list->setPosition(position);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setContentSize(viewSize);
    list->setInnerContainerSize({384, 1755});
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->addEventListener(onScroll);
    return list;
}

void addActivityIcons(engine::ui::ScrollView* list, const std::array<engine::Vec2, 10>& slots, engine::Vec2 scale,
                      const engine::ui::Widget::TouchCallback& onTouch, std::array<engine::ui::Button*, 10>& buttons,
                      std::array<engine::Sprite*, 10>& newTags) {
    // The arrays have ten entries, so a larger LevelCount must not get past this.
    const int count = std::clamp(LevelCount, 0, 10);
    for (int n = 1; n <= count; ++n) {
        ActivityIcon icon = createActivityIcon(n, LevelValue[n], onTouch);
        // Stored before the null check: an entry may be null, and entries beyond count keep their
        // old value.
        buttons[n - 1] = icon.button;
        newTags[n - 1] = icon.newTag;
        if (!icon.button) continue;
        icon.button->setPosition(slots[n - 1]);
        icon.button->setScale(scale.x, scale.y);
        list->addChild(icon.button);
    }
}

void settleAdsForActivity(int activity) {
    Velmora::hideIconAd();
    Velmora::hideRectangleBanner();
    // Activity 4 loses the old ads like the others but gets no new ones.
    if (activity != 4) {
        Velmora::showBannerAdsTop();
        Velmora::showInterstitialAds();
    }
}

void answerVideoOrMoreGames(engine::Vec2 point, const engine::Node* youtubeButton, const engine::Node* moreGamesButton) {
    // Where the two boxes overlap the video button wins, so one touch gives one answer.
    if (kit::boxContains(youtubeButton, point)) {
        engine::AudioEngine::play2d("button_touch.mp3");
        AdSponsor::showVideoSponsorAds();
    } else if (kit::boxContains(moreGamesButton, point)) {
        engine::AudioEngine::play2d("touch_.mp3");
        Velmora::showMoreApps();
    }
}
