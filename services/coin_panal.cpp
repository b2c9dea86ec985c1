// The top bar: its buttons, taps and animations, the Next hand-over and the coin count.
#include "services/coin_panal.h"

#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/storage.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ButtonAttention.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "shell/GamePlayScreenScroll.h"
#include "shell/Main_Screen.h"
#include "shell/loading_screen_complete.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

using namespace engine;

namespace {

// 0.2 s back-out to 1.1 and 0.2 s back-out back to 1.
FiniteTimeAction* tapBounceSequence() {
    return Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.1f)),
                            EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)));
}

// Keeps a button from acting twice: while its tap animation runs, further taps on it are ignored,
// so the callback at the end is queued once. Next is also deaf during the one-second move that
// reveals it, because that move is an action of the button itself.
bool idle(const Node* button) { return button->getNumberOfRunningActions() == 0; }

void coinText(Label* label) { label->setString(std::to_string(Total_Coin)); }

// Runs after each change of Total_Coin in this class; the flush writes the value out at once
// instead of leaving it to a later save.
void storeCoins() {
    UserDefault::getInstance()->setIntegerForKey("TotalGameCoin", Total_Coin);
    UserDefault::getInstance()->flush();
}

}  // namespace

coin_panal* coin_panal::create() { return createAutoreleased<coin_panal>(); }

Scene* coin_panal::createScene() { return kit::sceneHolding(create()); }

coin_panal::~coin_panal() = default;

bool coin_panal::init() {
    if (!Layer::init()) return false;

    hiddenNextSprite = kit::addSpriteAt(this, "next_btn.png", Vec2{0.f, 0.f});
    hiddenNextSprite->setScale(0.f);
    // Parked far above the 1024-unit design height, so the button exists for the touch code but no
    // tap on the screen can reach it. The home button below is parked the same way, far to the
    // right.
    previousButton = kit::addSpriteAt(this, "previous_btn.png", Vec2{55.f, 970.f + 100000.f});
    // Next waits above the screen at y 1970 until NextButtonReveal moves it in at the end of the
    // activity.
    nextButton = kit::addSpriteAt(this, "NEWKwyUI_NA_Next_Btn.png", Vec2{155.f, 1970.f});

    nextParticle = ParticleSystemQuad::create("8.plist");
    const Size nextSize = nextButton->getContentSize();
    // Half the button's own size is its centre in its own space. As a child of the button the
    // sparkle travels with it, and it stays stopped until the reveal restarts it.
    nextParticle->setPosition(nextSize.width / 2, nextSize.height / 2);
    nextParticle->setScale(1.f);
    nextParticle->stopSystem();
    nextButton->addChild(nextParticle);

    homeButton = kit::addSpriteAt(this, "home_btn_ntr.png", Vec2{156000.f, 966.f});
    levelButton = kit::addSpriteAt(this, "NewUIKwy_Level_UI.png", Vec2{55.f, 970.f});
    moreGamesButton = kit::addSpriteAt(this, "NewUIKwy_More_Games_UI.png", Vec2{55.f, 870.f});
    playButton = kit::addSpriteAt(this, "NewUIKwy_Play_Button.png", Vec2{155.f, 970.f});
    youtubeButton = kit::addSpriteAt(this, "YoutubeButton.png", Vec2{255.f, 970.f});

    StoreiconadX = -2000.f;

    iconAdFrame = kit::addSpriteAt(this, "I_ad.png", Vec2{674.f, 941.f + 10000.f}, 10);

    coinLabel = Label::createWithSystemFont("10000", "arial.ttf", 30.f, Size(), TextHAlignment::Left,
                                            TextVAlignment::Top);
    // At x 1200 the label lies to the right of the 768-unit design width. It must still exist,
    // because every change of the coin count writes its text.
    coinLabel->setPosition(1200.f, 745.f);
    addChild(coinLabel);
    coinLabel->setColor(Color3B{255, 255, 255});
    coinLabel->enableBold();
    coinText(coinLabel);

    auto* listener = EventListenerTouchOneByOne::create();
    // Touches are passed on, so the activity under the bar also receives those that hit a bar
    // button.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchesBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchesMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchesEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    scheduleOnce(&coin_panal::EnabledKeyBack, 1.5f);
    // Each bar that is built earns 10 coins: a stored 120 becomes 130. This has to follow the
    // creation of coinLabel, which it writes to.
    Coin_value_plus();
    scheduleOnce(&coin_panal::UIBtnRandomScale, 1.0f);
    return true;
}

// One touch triggers at most one button, the first in this chain that is hit and idle. Level, Next
// and Home change the scene from a callback at the end of their tap animation, so the player sees
// the button react first; Play, more games and YouTube act at once.
bool coin_panal::onTouchesBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    const Vec2 p = touchLocation;

    if (levelButton->isVisible() && kit::boxContains(levelButton, p) && idle(levelButton)) {
        AudioEngine::play2d("tapbutton.mp3");
        levelButton->runAction(Sequence::create(tapJellySequence(), CallFunc::create([this] { Replace_Level(); })));
    } else if (kit::boxContains(previousButton, p) && idle(previousButton)) {
        AudioEngine::play2d("tapbutton.mp3");
        previousButton->runAction(Sequence::create(tapBounceSequence(), CallFunc::create([this] { Replace_Back(); })));
    } else if (nextButton->isVisible() && kit::boxContains(nextButton, p) && idle(nextButton)) {
        AudioEngine::play2d("tapbutton.mp3");
        nextButton->runAction(Sequence::create(tapJellySequence(), CallFunc::create([this] { Replace_Next(); })));
    } else if (moreGamesButton->isVisible() && kit::boxContains(moreGamesButton, p) && idle(moreGamesButton)) {
        AudioEngine::play2d("tapbutton.mp3");
        moreGamesButton->runAction(tapJellySequence());
        Velmora::showMoreApps();
    } else if (kit::boxContains(homeButton, p) && idle(homeButton)) {
        AudioEngine::play2d("tapbutton.mp3");
        homeButton->runAction(Sequence::create(tapBounceSequence(), CallFunc::create([] {
            Director::getInstance()->replaceScene(Main_Screen::createScene());
        })));
    } else if (kit::boxContains(playButton, p) && idle(playButton)) {
        AudioEngine::play2d("button_touch.mp3");
        // Sounds are paused, not stopped, because this scene stays on the stack under the pushed
        // one and can be returned to.
        AudioEngine::pauseAll();
        Director::getInstance()->pushScene(GamePlayScreenScroll::createScene());
    } else if (kit::boxContains(youtubeButton, p) && idle(youtubeButton)) {
        AudioEngine::play2d("button_touch.mp3");
        AdSponsor::showVideoSponsorAds();
    }
    // Claiming the touch even when no button was hit keeps the moved and ended callbacks coming,
    // which update touchLocation.
    return true;
}

void coin_panal::onTouchesMoved(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
}

void coin_panal::onTouchesEnded(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
}

void coin_panal::onRewardAdLoaded() {}

void coin_panal::onRewardAdFailedToLoad() {}

// Adds the reward of 500, then updates the label and storage together, so 120 becomes 620 in all
// three places.
void coin_panal::onUserEarnedReward() {
    Total_Coin += 500;
    coinText(coinLabel);
    storeCoins();
    log("coin_panal", "Total_Coin---%d", Total_Coin);
}

void coin_panal::onKeyReleased(KeyCode, Event*) {}

void coin_panal::Replace_Level() {
    // Next's switch asked earlier in the same frame would be undone by the push, its LEVELNO
    // already raised for nothing.
    if (Director::getInstance()->hasPendingSceneChange()) return;
    // Pushed rather than replaced, so the activity stays on the stack beneath the pop-up and can
    // continue.
    Director::getInstance()->pushScene(Exit_PopUp_Ad_View::scene());
}

// Steps to the following activity and wraps round: 4 becomes 5, while 10 becomes 11 and is then
// set to 1. LEVELNO has to be final before the between-activities scene is created, since that
// screen goes by it.
void coin_panal::Replace_Next() {
    LEVELNO = LEVELNO + 1;
    nextButton->setOpacity(254);
    // Anything outside 1..10 would leave the between-activities screen with nowhere to go.
    if (LEVELNO < 1 || LEVELNO > 10) LEVELNO = 1;
    // Comes before the new scene is created, so a sound started while that scene is being built is
    // not cut off.
    AudioEngine::stopAll();
    Director::getInstance()->replaceScene(loading_screen_complete::createScene());
}

void coin_panal::Replace_Back() {}

void coin_panal::UIBtnRandomScale(float) {
    // A parked Next takes its turn too.
    playRandomAttention({{moreGamesButton}, {playButton}, {youtubeButton}, {nextButton}});
    // Each turn books the next one. With the first booked by init after 1 s, the turns come at
    // about 1, 5 and 9 s.
    scheduleOnce(&coin_panal::UIBtnRandomScale, 4.0f);
}

void coin_panal::EnabledKeyBack(float) {
    // A second call would add another keyboard listener, and each released key would then be
    // reported twice.
    if (keysEnabled_) return;
    keysEnabled_ = true;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void coin_panal::Coin_value_plus() {
    Total_Coin += 10;
    coinText(coinLabel);
    storeCoins();
}

void coin_panal::Coin_value_minus() {
    Total_Coin -= 10;
    coinText(coinLabel);
    storeCoins();
    log("coin_panal", "Total_Coin---%d", Total_Coin);
}

// Sends up to n coins to the target one after another and takes 10 from the count as each one
// lands, so the count falls in step with the animation.
void coin_panal::Coin_Reduce(const Vec2& target, int n) {
    // The bar never creates the coin icon or the coin sprites; without them there is nothing to fly.
    if (!coinIcon) return;
    // Limited by the sprites at hand: n = 5 with three sprites flies three coins and takes 30. A
    // zero or negative n flies none.
    const int count = std::min<int>(n, static_cast<int>(coinSprites.size()));
    for (int i = 0; i < count; ++i) {
        Sprite* coin = coinSprites[static_cast<std::size_t>(i)];
        // A missing sprite is skipped but keeps its place in the timing, which leaves a gap of
        // 0.15 s, and no coins are taken for it.
        if (!coin) continue;
        coin->setPosition(coinIcon->getPositionX() - 84.f, 744.f);
        // Hidden until its own delay has passed; otherwise all the coins would show at the
        // starting point from the beginning.
        coin->setVisible(false);
        // The delays are 0.15, 0.30, 0.45 s and so on, and a flight lasts 0.15 s, so each coin
        // sets off as the one before it arrives. The sound plays at take-off, and the count drops
        // on landing.
        coin->runAction(Sequence::create(
            DelayTime::create(static_cast<float>(i + 1) * 0.15f), Show::create(),
            Spawn::create(MoveTo::create(0.15f, target),
                          CallFunc::create([] { AudioEngine::play2d("HO_Coin Collect.mp3"); })),
            CallFunc::create([this] { Coin_value_minus(); }), Hide::create()));
    }
}

void coin_panal::Enter_Next_Btn() { NextButtonReveal(this, Vec2{385.f, 720.f}); }

void coin_panal::Exit_Next_Btn() {
    // Must come before the button is parked: a reveal still running would go on moving it towards
    // its target. Stopping the reveal early also cancels the sparkle that was to start on arrival.
    nextButton->stopAllActions();
    nextButton->setScale(0.f);
    nextButton->setPosition(ParkSpot);
}

// Appends 1 to n to randomOrder and mixes the whole list twice, first with the engine's shuffle
// and then with the swaps below.
void coin_panal::generate_random(int n) {
    Random::seed(static_cast<std::uint32_t>(std::time(nullptr)));
    for (int i = 1; i <= n; ++i) randomOrder.push_back(i);
    Random::shuffle(randomOrder);
    if (randomOrder.size() < 2) return;
    for (std::size_t i = 0; i + 1 < randomOrder.size(); ++i) {
        // Picks a partner from position i to the end, so places already settled are not touched
        // again. With five entries and i = 2, r is 0 to 2 and the partner is at index 2, 3 or 4; r
        // = 0 leaves the entry where it is.
        const int r = Random::rand() % static_cast<int>(randomOrder.size() - i);
        if (r != 0) std::swap(randomOrder[i], randomOrder[i + static_cast<std::size_t>(r)]);
    }
}

void coin_panal::Tap_Sound() { AudioEngine::play2d("tapbutton.mp3"); }

void coin_panal::Start_Vocal() { AudioEngine::play2d(""); }

int myrandom1(int n) {
    // A modulo by zero would end the process; an empty range has only 0 to offer.
    return n > 0 ? Random::rand() % n : 0;
}

void NextButtonReveal(coin_panal* bar, const Vec2& target) {
    if (!bar || !bar->nextButton) return;
    // The callbacks capture the sparkle and not the bar. It is a child of the button that runs the
    // move, so it is there when the move ends.
    ParticleSystemQuad* sparkle = bar->nextParticle;
    bar->nextButton->runAction(Sequence::create(MoveTo::create(1.0f, target), CallFunc::create([sparkle] {
        if (!sparkle) return;
        // The endless loop runs on the sparkle, not on the button. On the button it would count as
        // a running action for ever, and idle() would then refuse every tap on Next.
        sparkle->runAction(RepeatForever::create(
            Sequence::create(CallFunc::create([sparkle] { sparkle->resetSystem(); }), DelayTime::create(1.0f))));
    })));
}
