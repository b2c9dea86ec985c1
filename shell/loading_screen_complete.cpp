/*
 * Fills a loading bar and then opens the activity in LEVELNO, unless a pick from the icon strip
 * comes first. Both ways count the play, settle the ads and call the free OpenLevel: Open_Level
 * does so when the bar is full, OnButtonClick and OpenLevel after a tap. levelChosen decides
 * between them, since a pending pick makes Open_Level return at once. progress_done keeps no
 * counter of its own and reads the percentage back from the bar.
 */
#include "shell/loading_screen_complete.h"

#include "activities/common/box_hit.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ActivityStrip.h"
#include "shell/ActivitySwitch.h"
#include "shell/ButtonAttention.h"
#include "shell/PercentText.h"
#include "shell/PlayCounts.h"
#include "shell/ShellScreen.h"


using namespace engine;

Scene* loading_screen_complete::createScene() { return sceneHolding(create()); }

loading_screen_complete* loading_screen_complete::create() { return createAutoreleased<loading_screen_complete>(); }

loading_screen_complete::~loading_screen_complete() = default;

bool loading_screen_complete::init() {
    if (!Layer::init()) return false;

    Analytics::setCurrentScreen("LoadingScreen", "LoadingScreen");
    Velmora::showRectangleBanner(Velmora::Top);
    Velmora::hideIconAd();
    Velmora::hideBannerAds();
    Velmora::showInterstitialAds();
    Velmora::removeVelmoraRewardListener();
    // Cleared for each new screen, so the rating can be asked for once per filling.
    rateRequested = false;

    background = addSpriteAt(this, "Bglosvuz.png", Vec2{384.f, 512.f});
    moreGamesButton = addSpriteAt(this, "more-gamesepvuz.png", Vec2{93.f, 568.f});

    barBack = addSpriteAt(this, "backlosvuz.png", Vec2{-500.f, 350.f});
    // Waits 0.5 seconds and slides for 0.2, so the bar is in place at 0.7, just when
    // progressbar_fill_start is due.
    barBack->runAction(Sequence::create(DelayTime::create(0.5f),
                                        EaseElasticInOut::create(MoveTo::create(0.2f, Vec2{384.f, 350.f}), 0.3f)));

    progressBar = ProgressTimer::create(Sprite::create("frontlosvuz.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setAnchorPoint(Vec2{0.f, 1.f});
    progressBar->setMidpoint(Vec2{0.f, 1.f});
    progressBar->setBarChangeRate(Vec2{1.f, 0.f});
    progressBar->setPercentage(0.f);
    progressBar->setPosition(Vec2{0.f, 70.f});
    // As a child of the back the bar slides in with it, and its position counts from the back's
    // corner, not the window's.
    barBack->addChild(progressBar);

    percentLabel = Label::createWithSystemFont("0%", "arial.ttf", 40.f, Size(), TextHAlignment::Left, TextVAlignment::Top);
    percentLabel->setPosition(Vec2{384.f, 415.f});
    percentLabel->setTextColor(Color4B{248, 32, 52, 255});
    percentLabel->enableBold();
    percentLabel->enableShadow(Color4B{0, 0, 0, 255}, Size(2.f, -2.f), 0);
    percentLabel->enableItalics();
    percentLabel->enableOutline(Color4B{255, 255, 255, 255}, 5);
    // Hidden while the bar is still sliding in; progressbar_fill_start shows it.
    percentLabel->setVisible(false);
    addChild(percentLabel);

    loadingAnimation = addSpriteAt(this, "loading...1losvuz.png", Vec2{384.f, 294.f});
    loadingAnimation->runAction(
        RepeatForever::create(Animate::create(Animation::create({"loading...2losvuz.png", "loading...3losvuz.png"}, 0.5f))));

    // Starts far outside the window and is moved into view if an icon ad is loaded.
    iconAdFrame = addSpriteAt(this, "Frame.png", Vec2{691.f + 10000.f, 80.f + 10000.f}, 10);
    if (Velmora::isIconADLoaded()) {
        iconAdFrame->setPosition(Vec2{659.f, 507.f});
        StoreiconadX = 659.f;
        StoreiconadY = 517.f;
        Velmora::showIconAd(StoreiconadX, StoreiconadY, 100.f, 100.f);
    } else {
        iconAdFrame->setPosition(Vec2{69110000.f, 72.f});
        Velmora::hideIconAd();
    }

    youtubeButton = addSpriteAt(this, "Youtube_Btn.png", Vec2{99.f, 452.f}, 12);

    // Runs before the strip is built, so that anything made from LevelValue uses fresh counts.
    loadPlayCounts();

    levelScroll = createActivityStrip({levelButtons, levelSlots, newTags},
                                      [this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); });
    addChild(levelScroll);

    listenForTouches(this, true, false);

    scheduleOnce(&loading_screen_complete::progressbar_fill_start, 0.7f);
    scheduleOnce(&loading_screen_complete::UIBtnRandomScale, 1.0f);
    return true;
}

void loading_screen_complete::progressbar_fill_start(float) {
    percentLabel->setVisible(true);
    // One percent per tick: about ten seconds to fill, then one more tick that finds 100 and ends
    // the filling.
    schedule(&loading_screen_complete::progress_done, 0.1f);
}

void loading_screen_complete::progress_done(float) {
    float p = progressBar->getPercentage();
    // The first tick to pass is the one that finds the bar at 51. RateUsManage is off on a first
    // run, so no rating is asked for then.
    if (p > 50 && RateUsManage && !rateRequested) {
        rateRequested = true;
        AdSponsor::RateGame();
        // Read again after the call, so the step goes on from where the bar stands now.
        p = progressBar->getPercentage();
    }
    if (p < 100) {
        progressBar->setPercentage(p + 1);
        // The label takes the bar's own value after the step, so the two can't disagree.
        percentLabel->setString(percentText(progressBar->getPercentage()));
        return;
    }
    // Without this, each further tick at 100 would book Open_Level again.
    unschedule(&loading_screen_complete::progress_done);
    scheduleOnce(&loading_screen_complete::Open_Level, 0.5f);
}

void loading_screen_complete::Open_Level(float) {
    // A strip pick already decided where to go; the screen switches once.
    if (levelChosen) return;
    // Only a real activity is counted: nothing would open for any other number.
    if (LEVELNO < 1 || LEVELNO > kActivities) return;
    // Comes after both checks: a strip pick has already counted its own play and must not be
    // counted twice.
    countPlay(LEVELNO);
    Velmora::hideRectangleBanner();
    Velmora::hideIconAd();
    Velmora::hideRectangleBanner();
    // Unlike a strip pick, this path asks for no interstitial; init has already called for one.
    // Activity 4 opens without the top banner.
    if (LEVELNO != 4) Velmora::showBannerAdsTop();
    ::OpenLevel();
}

void loading_screen_complete::OnButtonClick(Ref* sender, ui::TouchEventType type) {
    // Reacts when the finger lifts, and not while an earlier pick is waiting to open.
    if (type != ui::TouchEventType::Ended || levelChosen) return;
    LEVELNO = static_cast<Node*>(sender)->getTag();
    countPlay(LEVELNO);
    // From here until the switch, further taps are ignored and a bar that fills up opens nothing.
    levelChosen = true;
    Velmora::hideRectangleBanner();
    Velmora::hideIconAd();
    Velmora::hideRectangleBanner();
    if (LEVELNO != 4) {
        Velmora::showBannerAdsTop();
        Velmora::showInterstitialAds();
    }
    scheduleOnce(&loading_screen_complete::OpenLevel, 0.5f);
}

// Runs half a second after a strip pick. The :: reaches the free function, which this member's
// name would otherwise hide.
void loading_screen_complete::OpenLevel(float) {
    // A switch that opens nothing leaves this screen running: give it its taps back.
    if (!::OpenLevel()) levelChosen = false;
}

bool loading_screen_complete::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    // These two buttons don't look at levelChosen, so they still answer while a pick is waiting.
    if (kit::boxContains(moreGamesButton, touchLocation)) {
        Velmora::showMoreApps();
        // Must come before the tap sound, which it could otherwise cut off.
        EffectPlayer::getInstance()->stopAllEffects();
        EffectPlayer::getInstance()->playEffect("button_tap.mp3", false, 1.0f, 0.0f, 1.0f);
        moreGamesButton->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)));
    }
    if (kit::boxContains(youtubeButton, touchLocation)) {
        AudioEngine::play2d("button_tap.mp3");
        AdSponsor::showVideoSponsorAds();
    }
    return true;
}

void loading_screen_complete::onTouchMoved(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
}

void loading_screen_complete::onTouchEnded(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
}

void loading_screen_complete::UIBtnRandomScale(float) {
    playRandomAttention({{moreGamesButton}, {youtubeButton}});
    // Books its own next run after 0.8 seconds, far sooner than the 4 seconds of the menu and the
    // list.
    scheduleOnce(&loading_screen_complete::UIBtnRandomScale, 0.8f);
}

void loading_screen_complete::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
