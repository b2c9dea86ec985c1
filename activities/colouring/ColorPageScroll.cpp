// The colouring page list: its build, the scroll thumb, page taps, the unlock pop-up and its
// reward, the attention loop and the two icons.
#include "activities/colouring/ColorPageScroll.h"

#include "activities/colouring/ColorPage.h"
#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/opacity_state.h"
#include "activities/common/reward_count.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/textures.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "shell/ButtonAttention.h"
#include "shell/LevelScreenScroll.h"
#include "shell/ShellScreen.h"

using namespace engine;
using kit::addSpriteAt;
using kit::call;
using kit::pause;

namespace {

// Resting point outside the window for the closed pop-up and its dimmer; opening either one first
// places it back on screen.
constexpr Vec2 kPopupParked{2000, 2000};

}  // namespace

Scene* ColorPageScroll::createScene() { return kit::sceneHolding(create()); }

ColorPageScroll* ColorPageScroll::create() { return createAutoreleased<ColorPageScroll>(); }

std::string ColorPageScroll::unlockKey(int page) { return "Zub_SUBLEVEL" + std::to_string(page); }

// Builds back to front, since children of equal z draw in the order added: background, list, then
// dimmer, with the icons at z 10 and the pop-up at z 1000 above them. The tags set here are what
// the tap handlers later read to tell the buttons apart.
bool ColorPageScroll::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("ColorPageSelectionScreen", "ColorPageSelectionScreen");
    // The previous activity's pictures go while its screen still shows; sprites keep theirs.
    TextureCache::getInstance()->removeAllTextures();
    Velmora::hideBannerAds();
    // This screen registers itself as the listener only when a video is asked for, so one left by
    // another screen is dropped here.
    Velmora::removeVelmoraRewardListener();
    Velmora::hideRectangleBanner();

    listBackground = addSpriteAt(this, "bglsvuz.png", {384, 512});
    listBoard = addSpriteAt(this, "New_Chnage_Popup.png", {384, 423});
    scrollTrack = addSpriteAt(this, "NewLvlKwy_Scroll.png", {670, 493});
    scrollTrack->setScale(0.9f);
    scrollThumb = addSpriteAt(this, "NewLvlKwy_Btn.png", {668, 634});
    scrollThumb->setScale(0.9f);

    pageList = ui::ScrollView::create();
    pageList->setDirection(ui::ScrollDirection::Vertical);
    pageList->setPosition({378, 419});
    pageList->setAnchorPoint({0.5f, 0.5f});
    pageList->setScale(1);
    pageList->setContentSize({632, 815});
    pageList->setInnerContainerSize({384, 2510});
    pageList->setBounceEnabled(true);
    pageList->setScrollBarEnabled(false);
    pageList->addEventListener([this](Ref* sender, ui::ScrollEventType type) { color_testScroll(sender, type); });
    // The list shows its last rows first and then glides up to its top.
    pageList->setInnerContainerPosition({pageList->getInnerContainerPosition().x, 0});
    // The sequence runs on the list itself, so the captured pointer cannot outlive its target.
    ui::ScrollView* list = pageList;
    pageList->runAction(Sequence::create(pause(0.3f), call([list] { list->scrollToTop(1.0f, false); })));

    // Two columns, with odd pages on the left. The content width of 632 gives half = 316, so x is
    // 161 or 441. The integer division puts pages 1 and 2 together in row 0 at y 2365, while page
    // 15 sits alone in row 7 at 2365 - 1995 = 370.
    const float half = pageList->getContentSize().width / 2;
    for (int n = 1; n <= 15; ++n)
        pagePositions[n] = {n % 2 == 1 ? half - 155 : half + 125, 2365.f - 285.f * static_cast<float>((n - 1) / 2)};
    for (int n = 1; n <= 15; ++n) {
        ui::Button* page = ui::Button::create("NewCLRKwy_Color_page_level_" + std::to_string(n) + ".png");
        page->setPosition(pagePositions[n]);
        page->setScale(1, 0.9f);
        page->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); });
        page->setTag(n);
        pageList->addChild(page);
        pageButtons[n] = page;
    }
    addChild(pageList);

    // Each badge is a child of its page button, so it scrolls with it and is placed in the
    // button's own space, centred and one eighth of the height up.
    for (int n = 1; n <= 15; ++n) {
        const Size& s = pageButtons[n]->getContentSize();
        lockBadges[n] = addSpriteAt(pageButtons[n], "Zub_watch_button.png", {0.5f * s.width, 0.125f * s.height});
        lockBadges[n]->setScale(1);
    }
    // Pages 1 and 2 are open from the start, whatever the settings hold.
    lockBadges[1]->setVisible(false);
    lockBadges[2]->setVisible(false);
    // Badges are only ever hidden here, never shown again: a false LockManage opens all pages,
    // otherwise a non-zero stored count opens its own page. OnButtonClick judges a page by its
    // badge alone, so visibility is the lock state.
    for (int n = 1; n <= 15; ++n) {
        if (!LockManage) lockBadges[n]->setVisible(false);
        if (UserDefault::getInstance()->getBoolForKey(unlockKey(n))) lockBadges[n]->setVisible(false);
    }

    dimButton = ui::Button::create("Zub_BG_BlackLock.png");
    dimButton->setPosition(ParkSpot);
    dimButton->setScale(1);
    dimButton->setOpacity(0);
    addChild(dimButton);
    unlockPopupLayer = Layer::create();
    unlockPopupLayer->setScale(0);
    unlockPopupLayer->setPosition(kPopupParked);
    addChild(unlockPopupLayer, 1000);
    unlockPopupPicture = addSpriteAt(unlockPopupLayer, "QVD_ln_character_pop_up.png", {384, 512});
    auto onPopupButton = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
    watchButton = ui::Button::create("watch_btn.png");
    watchButton->setPosition({384, 335});
    watchButton->setTag(1);
    // The endless pulse runs on the button itself; on listBackground it would hold the pop-up's
    // cooldown shut for good.
    watchButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));
    watchButton->addTouchEventListener(onPopupButton);
    unlockPopupLayer->addChild(watchButton);
    closeButton = ui::Button::create("close_button.png");
    closeButton->setPosition({570, 670});
    closeButton->setTag(2);
    closeButton->addTouchEventListener(onPopupButton);
    unlockPopupLayer->addChild(closeButton);

    moreGamesIcon = addSpriteAt(this, "PLaymsvuzmore.png", {210, 960}, 10);
    adFrame = addSpriteAt(this, "Frame.png", {2000, 2000}, 10);
    if (placeIconAd(adFrame, {678, 940}, {678, 950})) {
        StoreiconadX = 672;
        StoreiconadY = 584;
    }
    youtubeIcon = addSpriteAt(this, "Youtube_Btn.png", {91, 960}, 12);

    scheduleOnce(&ColorPageScroll::UIBtnRandomScale, 1.0f);
    kit::listenForTouches(this, true, false);
    return true;
}

void ColorPageScroll::color_testScroll(Ref*, ui::ScrollEventType) {
    // The activity list's thumb rule: 634 with the top in view, 348 at the bottom.
    scrollThumb->setPositionY(LevelScreenScroll::thumbY(pageList->getScrolledPercentVertical()));
}

// Handles a lifted tap on a page. A locked page brings in the pop-up and frees pageTapBusy once
// that has grown to full size; an open page keeps the flag set until openPainting runs, so further
// taps cannot queue a second scene change.
void ColorPageScroll::OnButtonClick(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || pageTapBusy) return;
    const int n = static_cast<Node*>(sender)->getTag();
    kit::play("button_touch.mp3");
    pageTapBusy = true;
    // Set before the lock is checked, because both the painting screen and onUserEarnedReward take
    // the page number from here.
    select_scatch = n;
    if (lockBadges[n]->isVisible()) {
        dimButton->runAction(Sequence::create(Place::create({384, 512}), FadeIn::create(0.2f)));
        unlockPopupLayer->runAction(Sequence::create(Place::create({0, 0}), ScaleTo::create(0.3f, 1.0f),
                                                     call([this] { pageTapBusy = false; })));
        return;
    }
    Velmora::showInterstitialAds();
    Velmora::showBannerAdsTop();
    Velmora::hideRectangleBanner();
    // The wait runs on listBackground, the node that also times the pop-up's cooldown, so the
    // pop-up buttons are refused while a painting is about to open.
    listBackground->runAction(Sequence::create(pause(0.4f), call([this] { openPainting(); })));
}

void ColorPageScroll::openPainting() {
    Scene* painting = ColorPage::createScene();
    // Replacing the list with an empty scene would leave the child nothing to tap.
    if (!screenLayerOf(painting)) {
        // Without this the list would stay on screen but ignore every later page tap.
        pageTapBusy = false;
        engine::log("ColorPageScroll", "the painting screen of page %d could not be built; the list stays",
                    select_scatch);
        return;
    }
    Director::getInstance()->replaceScene(painting);
}

// Serves both pop-up buttons: tag 2 closes, tag 1 closes and asks for the rewarded video.
void ColorPageScroll::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    popupButtonTag = static_cast<Node*>(sender)->getTag();
    // One second outlasts the 0.3 s shrink, so a double tap cannot start a second closing sequence
    // or request another video.
    if (!kit::ActionCooldown(listBackground, 1.0f)) return;
    kit::play("button_touch.mp3");
    if (popupButtonTag == 2) {
        // Parking comes after the fade, or the dimmer would vanish at once instead of fading.
        dimButton->runAction(Sequence::create(FadeOut::create(0.3f), Place::create(kPopupParked)));
        unlockPopupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create(kPopupParked)));
    }
    if (popupButtonTag == 1) {
        unlockPopupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({20000, 200000})));
        dimButton->runAction(Sequence::create(FadeOut::create(0.3f), Place::create(kPopupParked)));
        // Registered before the ad is shown, so that the reward finds this screen listening.
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    }
}

// Credits the page tapped last. The stored count keeps it open when the list is built again, and
// hiding the badge opens it now; the painting itself still waits for another tap. The range check
// guards only the badge table, and the listener is dropped so that one request credits one page.
void ColorPageScroll::onUserEarnedReward() {
    UserDefault* settings = UserDefault::getInstance();
    const std::string key = unlockKey(select_scatch);
    settings->setIntegerForKey(key, kit::oneMoreRewardedVideo(settings->getIntegerForKey(key)));
    if (select_scatch >= 1 && select_scatch <= 15) lockBadges[select_scatch]->setVisible(false);
    Velmora::removeVelmoraRewardListener();
}

// Re-arms itself on each run, so the icons keep drawing attention every 0.8 s after the first
// second.
void ColorPageScroll::UIBtnRandomScale(float) {
    playRandomAttention({{moreGamesIcon}, {youtubeIcon}});
    scheduleOnce(&ColorPageScroll::UIBtnRandomScale, 0.8f);
}

// Returning true claims the touch, without which the moved and ended handlers would not be called
// for it.
bool ColorPageScroll::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    answerVideoOrMoreGames(touchPoint, youtubeIcon, moreGamesIcon);
    return true;
}

void ColorPageScroll::onTouchMoved(Touch* touch, Event*) { touchPoint = convertTouchToNodeSpace(touch); }

void ColorPageScroll::onTouchEnded(Touch* touch, Event*) { touchPoint = convertTouchToNodeSpace(touch); }
