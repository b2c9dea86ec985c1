/*
 * Builds the scrolling activity list and carries a tap from icon to opened activity. init loads
 * the play counts before the icons are made, because their NEW badges are read from LevelValue. A
 * finished tap stores its number in LEVELNO, locks out further taps through levelChosen and leaves
 * the switch to a half-second timer. Scrolling moves the thumb beside the list, while touches on
 * the two side buttons take their own path through onTouchBegan.
 */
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
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "shell/ButtonAttention.h"
#include "shell/PlayCounts.h"
#include "shell/ShellScreen.h"

using namespace engine;

Scene* LevelScreenScroll::createScene() { return sceneHolding(create()); }

LevelScreenScroll* LevelScreenScroll::create() { return createAutoreleased<LevelScreenScroll>(); }

bool LevelScreenScroll::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("LevelScreen", "LevelScreen");
    // Must stay ahead of the first sprite, so that the purge doesn't drop textures this screen has
    // just loaded.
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

    levelScroll = createActivityScroll({378, 419}, {632, 815},
                                       [this](Ref* sender, ui::ScrollEventType type) { color_testScroll(sender, type); });
    levelScroll->setInnerContainerPosition({0, 0});
    ui::ScrollView* list = levelScroll;
    // Inner position 0, 0 shows the lower end of the list; after 0.3 seconds it glides to the top
    // over one second.
    levelScroll->runAction(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([list] { list->scrollToTop(1.0f, false); })));

    const float w = levelScroll->getContentSize().width;
    const float rows[] = {1490, 1205, 920, 635, 350};
    // Even entries go left and odd ones right, and i / 2 picks the row: i = 3 with a width of 632
    // lands at 441, 1205.
    for (int i = 0; i < 10; ++i) levelSlots[i] = {i % 2 == 0 ? w / 2 - 155 : w / 2 + 125, rows[i / 2]};

    addActivityIcons(
        levelScroll, levelSlots, {1.0f, 0.9f},
        [this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); }, levelButtons, newTags);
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
    // 50 percent gives 509. The ends are held: 0 percent would give 684 and becomes 634, 100
    // percent would give 334 and becomes 348, so overscroll can't push the thumb off its track.
    float y = static_cast<float>(684.0 - 3.5 * static_cast<double>(percent));
    if (y <= 347) y = 348;
    if (y >= 635) y = 634;
    return y;
}

void LevelScreenScroll::color_testScroll(Ref*, ui::ScrollEventType) {
    scrollThumb->setPositionY(thumbY(levelScroll->getScrolledPercentVertical()));
}

void LevelScreenScroll::OnButtonClick(Ref* sender, ui::TouchEventType type) {
    // The lock covers the half-second wait, so a second tap neither counts another play nor
    // changes LEVELNO.
    if (type != ui::TouchEventType::Ended || levelChosen) return;
    const int n = static_cast<Node*>(sender)->getTag();
    AudioEngine::play2d("button_touch.mp3");
    LEVELNO = n;
    countPlay(n);
    levelChosen = true;
    settleAdsForActivity(LEVELNO);
    scheduleOnce(&LevelScreenScroll::OpenLevel, 0.5f);
}

// The leading :: picks the free function; the bare name would find this member.
void LevelScreenScroll::OpenLevel(float) {
    // A switch that opens nothing leaves this screen running: give it its taps back.
    if (!::OpenLevel()) levelChosen = false;
}

bool LevelScreenScroll::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    answerVideoOrMoreGames(touchLocation, youtubeButton, moreGamesButton);
    return true;
}

void LevelScreenScroll::onTouchMoved(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void LevelScreenScroll::onTouchEnded(Touch* touch, Event*) { touchLocation = convertTouchToNodeSpace(touch); }

void LevelScreenScroll::UIBtnRandomScale(float) {
    playRandomAttention({{moreGamesButton}, {youtubeButton}, {iconAdFrame, true}});
    scheduleOnce(&LevelScreenScroll::UIBtnRandomScale, 4.0f);
}
