/*
 * Shows a grid of colouring pages and opens the tapped one, or offers a rewarded video if it is
 * locked. init builds the grid and popup with touchLock set, ToolCome grows the pages in, and
 * touch_manage releases the lock. onTouchBegan records the page in select_scatch, then goes by its
 * badge: hidden leads to openPage, visible to the popup. The reward is credited to select_scatch,
 * so that number must survive until the video ends.
 */
#include "legacy/ColorPageSelection.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/activity_screen.h"
#include "activities/common/reward_count.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/touch.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"
#include "shell/ActivitySwitch.h"

#include <cstdio>

using namespace engine;
using kit::addSpriteAt;

namespace {

constexpr Vec2 kPopupParked{2000, 2000};

void playEffect(const char* file) { EffectPlayer::getInstance()->playEffect(file); }

// Page numbers start at 1, as do the indexes used for pages and lockBadges.
bool isPage(int n) { return n >= 1 && n <= ColorPageSelection::kPages; }

// The live page list stores its unlocks under the same key, so a page opened in one is open in
// the other.
std::string unlockKey(int page) { return "Zub_SUBLEVEL" + std::to_string(page); }

}  // namespace

Scene* ColorPageSelection::createScene() { return kit::sceneHolding(create()); }

ColorPageSelection* ColorPageSelection::create() { return createAutoreleased<ColorPageSelection>(); }

ColorPageSelection::~ColorPageSelection() = default;

bool ColorPageSelection::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("ColorPageSelectionScreen", "ColorPageSelectionScreen");
    // Only the level and more-games buttons move; the others keep the panel's own places.
    kit::TopBarLayout bar;
    bar.level = {703.518f, 931.582f};
    bar.moreGames = {703.578f, 834.601f};
    bar.play = {155, 970};
    bar.youtube = {255, 970};
    bar.next = {155, 1970};
    kit::layTopBar(this, ColorPageSelection_Coin, bar);
    viewScale(this);
    Velmora::removeVelmoraRewardListener();
    Velmora::hideIconAd();
    if (ColorPageSelection_Coin) ColorPageSelection_Coin->iconAdFrame->setPosition(kPopupParked);
    StoreiconadX = 2000;
    StoreiconadY = 2000;

    background = addSpriteAt(this, "Zub_colour_pagesBG.png", {384, 512});
    constexpr float columns[3] = {95.012f, 322.015f, 549.018f};
    constexpr float rows[5] = {913.043f, 716.067f, 516.773f, 319.797f, 115.868f};
    for (int n = 1; n <= kPages; ++n) {
        // Pages fill a column from top to bottom before the next begins. Page 7 gives column 6 / 5
        // = 1 and row 6 % 5 = 1, so it sits at (322.015, 716.067). The tables have room for 15
        // pages.
        pageSpots[n] = {columns[(n - 1) / 5], rows[(n - 1) % 5]};
        char picture[40];
        std::snprintf(picture, sizeof picture, "Zub_sub_level_0%d.png", n);
        pages[n] = addSpriteAt(this, picture, pageSpots[n]);
        // Pages start at nothing and are grown by ToolCome.
        pages[n]->setScale(0);
    }
    for (int n = 1; n <= kPages; ++n) {
        const Size& s = pages[n]->getContentSize();
        // The position is in the page's own space: centred, 170 below its top edge. As a child,
        // the badge grows with the page.
        lockBadges[n] = addSpriteAt(pages[n], "Zub_watch_button.png", {s.width / 2, s.height - 170});
    }
    // Pages 1 and 6, the tops of the first two columns, are free.
    lockBadges[1]->setVisible(false);
    lockBadges[6]->setVisible(false);
    for (int n = 1; n <= kPages; ++n)
        if (UserDefault::getInstance()->getBoolForKey(unlockKey(n))) lockBadges[n]->setVisible(false);
    // With LockManage off, every page is open whatever is stored.
    if (!LockManage)
        for (int n = 1; n <= kPages; ++n) lockBadges[n]->setVisible(false);

    popupLayer = Layer::create();
    popupLayer->setScale(1);
    popupLayer->setPosition(kPopupParked);
    addChild(popupLayer, 1000);
    // A button rather than a sprite, because widgets claim the touches that land on them and by
    // default swallow them. Zoom 0 keeps it from changing size when pressed.
    popupDim = ui::Button::create("Zub_transperant_Bg.png");
    popupDim->setPosition({384, 512});
    popupDim->setZoomScale(0);
    popupLayer->addChild(popupDim);
    popupPicture = addSpriteAt(popupLayer, "QVD_ln_color_pop_up.png", {384, 512});
    auto onPopupButton = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
    watchButton = ui::Button::create("Zub_watch.png");
    watchButton->setPosition({384, 350});
    // OnButtonClickVideoAd tells the buttons apart by tag: 1 watches the video, 2 closes the
    // popup.
    watchButton->setTag(1);
    watchButton->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1))));
    watchButton->addTouchEventListener(onPopupButton);
    popupLayer->addChild(watchButton);
    closeButton = ui::Button::create("Zub_close_btn.png");
    closeButton->setPosition({588, 680});
    closeButton->setTag(2);
    closeButton->addTouchEventListener(onPopupButton);
    popupLayer->addChild(closeButton);

    // Holds off page taps until touch_manage runs, after the pages have grown in.
    touchLock = 1;
    ToolCome(1);
    touchListener = kit::listenForTouches(this, false, false);
    return true;
}

// Only step 1 exists; any other number does nothing.
void ColorPageSelection::ToolCome(int n) {
    if (n != 1) return;
    lockBadges[1]->setVisible(false);
    lockBadges[6]->setVisible(false);
    for (int k = 1; k <= kPages; ++k)
        pages[k]->runAction(Sequence::create(
            DelayTime::create(0.1f * static_cast<float>(k)),
            Spawn::create(ScaleTo::create(0.5f, 1), CallFunc::create([] { playEffect("ToolCome.mp3"); }))));
    // Page k starts at 0.1 * k s and takes 0.5 s. With all 15 places filled, the last is done at
    // 2.0 s, just before taps are let in.
    scheduleOnce(&ColorPageSelection::touch_manage, 2.1f);
}

void ColorPageSelection::touch_manage(float) { touchLock = 0; }

bool ColorPageSelection::onTouchBegan(Touch* touch, Event*) {
    // Pages are children of this layer, so the point has to be in the layer's space to compare
    // with their bounding boxes.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (touchLock != 0) return true;
    for (int n = 1; n <= kPages; ++n) {
        // pageChosen is tested inside the loop, so once openPage has succeeded the remaining pages
        // are skipped.
        if (pageChosen != 0 || !pages[n]->getBoundingBox().containsPoint(point)) continue;
        // Recorded for locked pages too, since the reward handler needs it later.
        select_scatch = n;
        if (lockBadges[n]->isVisible()) {
            popupLayer->setPosition(0, 0);
            // The popup is at full size the first time, so this shows no growth; after a close has
            // left it at scale 0, it grows back in 0.3 s.
            popupLayer->runAction(ScaleTo::create(0.3f, 1));
        } else {
            openPage();
        }
    }
    return true;
}

// Both flags go up before the painting scene is built, and come down again only if it turns out
// empty.
void ColorPageSelection::openPage() {
    playEffect("bring2.mp3");
    Velmora::hideIconAd();
    pageChosen = 1;
    touchLock = 1;
    Scene* painting = createPaintingScene();
    // An empty scene would leave the child nothing to tap: the grid stays and takes taps again.
    if (!screenLayerOf(painting)) {
        pageChosen = 0;
        touchLock = 0;
        engine::log("ColorPageSelection", "the painting screen of page %d could not be built; the grid stays",
                    select_scatch);
        return;
    }
    Director::getInstance()->replaceScene(painting);
}

void ColorPageSelection::onTouchMoved(Touch*, Event*) {}

void ColorPageSelection::onTouchEnded(Touch*, Event*) {}

void ColorPageSelection::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    lastButtonTag = static_cast<Node*>(sender)->getTag();
    // A press refused by the cooldown does nothing more, though its tag is already recorded.
    if (!kit::ActionCooldown(background, 1)) return;
    if (lastButtonTag == 2) {
        playEffect("button_sound.mp3");
        // Shrinks first and parks afterwards, so that the closing can be seen.
        popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create(kPopupParked)));
    } else if (lastButtonTag == 1) {
        playEffect("button_touch123k.mp3");
        // Left at the origin with scale 0, the popup's buttons take no touches.
        popupLayer->runAction(Sequence::create(ScaleTo::create(0.3f, 0), Place::create({0, 0})));
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    }
}

// The count only grows (and stops at the largest int); a page number outside the grid, which
// no tap here sets, stores nothing.
void ColorPageSelection::onUserEarnedReward() {
    if (!isPage(select_scatch)) return;
    UserDefault* settings = UserDefault::getInstance();
    const std::string key = unlockKey(select_scatch);
    settings->setIntegerForKey(key, kit::oneMoreRewardedVideo(settings->getIntegerForKey(key)));
    // Hiding the badge is what opens the page for this visit: the next tap on it goes to openPage.
    // The stored count does the same for later visits.
    lockBadges[select_scatch]->setVisible(false);
}

void ColorPageSelection::Tap_Sound() { playEffect("button_touch.mp3"); }
