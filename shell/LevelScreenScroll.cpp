#include "shell/LevelScreenScroll.h"

#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ActivityIcon.h"
#include "shell/ActivitySwitch.h"
#include "shell/ButtonAttention.h"
#include "shell/PlayCounts.h"
#include "shell/ShellScreen.h"

#include <algorithm>

using namespace engine;

Scene* LevelScreenScroll::createScene() { return sceneHolding(create()); }

LevelScreenScroll* LevelScreenScroll::create() { return createAutoreleased<LevelScreenScroll>(); }

bool LevelScreenScroll::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("LevelScreen", "LevelScreen");
    TextureCache::getInstance()->removeAllTextures();
    Velmora::hideBannerAds();
    Velmora::removeVelmoraRewardListener();
    Velmora::hideRectangleBanner();
    loadPlayCounts();

    background = addSpriteAt(this, "bglsvuz.png", {384, 512});
    popupFrame = addSpriteAt(this, "New_Chnage_Popup.png", {384, 423});
    scrollTrack = addSpriteAt(this, "NewLvlKwy_Scroll.png", {670, 493});
    scrollTrack->setScale(0.9f);
    scrollThumb = addSpriteAt(this, "NewLvlKwy_Btn.png", {668, 634});
    scrollThumb->setScale(0.9f);

    levelScroll = ui::ScrollView::create();
    levelScroll->setDirection(ui::ScrollDirection::Vertical);
    levelScroll->setPosition(378, 419);
    levelScroll->setAnchorPoint({0.5f, 0.5f});
    levelScroll->setContentSize({632, 815});
    levelScroll->setInnerContainerSize({384, 1755});
    levelScroll->setBounceEnabled(true);
    levelScroll->setScrollBarEnabled(false);
    levelScroll->addEventListener([this](Ref* sender, ui::ScrollEventType type) { color_testScroll(sender, type); });
    levelScroll->setInnerContainerPosition({0, 0});
    ui::ScrollView* list = levelScroll;
    levelScroll->runAction(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([list] { list->scrollToTop(1.0f, false); })));

    const float w = levelScroll->getContentSize().width;
    const float rows[] = {1490, 1205, 920, 635, 350};
    for (int i = 0; i < 10; ++i) levelSlots[i] = {i % 2 == 0 ? w / 2 - 155 : w / 2 + 125, rows[i / 2]};

    const int count = std::clamp(LevelCount, 0, 10);
    for (int n = 1; n <= count; ++n) {
        ActivityIcon icon = createActivityIcon(
            n, LevelValue[n], [this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); });
        levelButtons[n - 1] = icon.button;
        newTags[n - 1] = icon.newTag;
        if (!icon.button) continue;
        icon.button->setPosition(levelSlots[n - 1]);
        icon.button->setScale(1.0f, 0.9f);
        levelScroll->addChild(icon.button);
    }
    addChild(levelScroll);

    moreGamesButton = addSpriteAt(this, "PLaymsvuzmore.png", {210, 960}, 10);
    iconAdFrame = addSpriteAt(this, "Frame.png", {2000, 2000}, 10);
    if (placeIconAd(iconAdFrame, {678, 940}, {678, 950})) {
        StoreiconadX = 81;
        StoreiconadY = 100;
    }
    youtubeButton = addSpriteAt(this, "Youtube_Btn.png", {91, 960}, 12);

    scheduleOnce(&LevelScreenScroll::UIBtnRandomScale, 1.0f);
    listenForTouches(this, true, false);
    return true;
}

float LevelScreenScroll::thumbY(float percent) {
    float y = static_cast<float>(684.0 - 3.5 * static_cast<double>(percent));
    if (y <= 347) y = 348;
    if (y >= 635) y = 634;
    return y;
}

void LevelScreenScroll::color_testScroll(Ref*, ui::ScrollEventType) {
    scrollThumb->setPositionY(thumbY(levelScroll->getScrolledPercentVertical()));
}

void LevelScreenScroll::OnButtonClick(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || levelChosen) return;
    const int n = static_cast<Node*>(sender)->getTag();
    AudioEngine::play2d("button_touch.mp3");
    LEVELNO = n;
    countPlay(n);
    levelChosen = true;
    Velmora::hideIconAd();
    Velmora::hideRectangleBanner();
    if (LEVELNO != 4) {
        Velmora::showBannerAdsTop();
        Velmora::showInterstitialAds();
    }
    scheduleOnce(&LevelScreenScroll::OpenLevel, 0.5f);
}

void LevelScreenScroll::OpenLevel(float) { ::OpenLevel(); }

bool LevelScreenScroll::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    if (youtubeButton->getBoundingBox().containsPoint(touchLocation)) {
        AudioEngine::play2d("button_touch.mp3");
        AdSponsor::showVideoSponsorAds();
    } else if (moreGamesButton->getBoundingBox().containsPoint(touchLocation)) {
        AudioEngine::play2d("touch_.mp3");
        Velmora::showMoreApps();
    }
    return true;
}

void LevelScreenScroll::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void LevelScreenScroll::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void LevelScreenScroll::UIBtnRandomScale(float) {
    playRandomAttention({{moreGamesButton}, {youtubeButton}, {iconAdFrame, true}});
    scheduleOnce(&LevelScreenScroll::UIBtnRandomScale, 4.0f);
}
