/*
 * Runs the exit pop-up on top of a paused activity and leads out of it in three ways: Yes replaces
 * the whole scene stack, No pops back, and a strip icon starts another activity after half a
 * second. levelChosen ties them together: an accepted icon tap sets it, and until the switch has
 * run it blocks Yes, No and further picks. Opening the pop-up changes the ads and pauses the
 * background sound, so each way out has to settle both for the screen that follows.
 */
#include "shell/Exit_PopUp_Ad_View.h"

#include "activities/common/opacity_state.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "shell/ActivityStrip.h"
#include "shell/ActivitySwitch.h"
#include "shell/ButtonAttention.h"
#include "shell/CharacterSelection_Screen.h"
#include "shell/PlayCounts.h"
#include "shell/ShellScreen.h"

using namespace engine;

namespace {

// One picture as normal and pressed picture, none as disabled picture.
ui::Button* addPictureButton(Node* parent, const std::string& picture, Vec2 at) {
    ui::Button* button = ui::Button::create(picture, picture, "");
    button->setPosition(at);
    parent->addChild(button);
    return button;
}

}  // namespace

Scene* Exit_PopUp_Ad_View::scene() { return sceneHolding(create()); }

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() { return createAutoreleased<Exit_PopUp_Ad_View>(); }

Exit_PopUp_Ad_View::~Exit_PopUp_Ad_View() = default;

bool Exit_PopUp_Ad_View::init() {
    if (!Layer::init()) return false;

    Velmora::hideIconAd();
    Velmora::hideBannerAds();
    // Shown only for the pop-up; Yes and No both hide it again.
    Velmora::showRectangleBanner(Velmora::Top);
    Velmora::removeVelmoraRewardListener();
    // No undoes this with resumeAll, while Yes stops all sound instead.
    AudioEngine::pause(soundbg);

    winSize = Director::getInstance()->getWinSize();
    // The pictures share the default draw order, so the order of creation layers them: background,
    // frame, then the buttons on the frame.
    backgroundButton = addPictureButton(this, "bglsvuz.png", Vec2{winSize.width / 2, winSize.height / 2});
    popupFrame = addPictureButton(this, "NEWKwy_Exit_Popup.png", Vec2{384.122f, 393.272f});
    yesButton = addPictureButton(this, "NewEXKwy_Yes.png", Vec2{231.147f, 304.123f});
    noButton = addPictureButton(this, "NewEXKwy_No.png", Vec2{396.147f, 304.123f});
    moreGamesButton = addPictureButton(this, "NewEXKwy_More_Games.png", Vec2{561.147f, 304.123f});

    // Has to precede the strip, which reads LevelValue while it is being built.
    loadPlayCounts();

    // The three arrays are passed by reference, so this call also fills the members.
    levelStrip = createActivityStrip({levelButtons, levelSlots, newTags},
                                     [this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); });
    addChild(levelStrip);

    youtubeButton = addPictureButton(this, "Youtube_Btn.png", Vec2{631.147f, 520.f});

    iconAdFrame = addSpriteAt(this, "Frame.png", ParkSpot, 1);
    placeIconAd(iconAdFrame, Vec2{95.f, 550.f}, Vec2{95.f, 560.f});

    scheduleOnce(&Exit_PopUp_Ad_View::UIBtnRandomScale, 1.0f);
    listenForTouches(this, false, false);

    backgroundButton->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { touchEvent(s, t); });
    yesButton->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { Yes_touchEvent(s, t); });
    noButton->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { No_touchEvent(s, t); });
    moreGamesButton->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { More_touchEvent(s, t); });
    youtubeButton->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { youtubeChannelBtn_touchEvent(s, t); });
    return true;
}

bool Exit_PopUp_Ad_View::onTouchBegan(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
    return true;
}

void Exit_PopUp_Ad_View::onTouchMoved(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
}

void Exit_PopUp_Ad_View::onTouchEnded(Touch* touch, Event*) {
    touchLocation = convertTouchToNodeSpace(touch);
}

// A tap on the background leaves the pop-up open.
void Exit_PopUp_Ad_View::touchEvent(Ref*, ui::TouchEventType) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(Ref*, ui::TouchEventType type) {
    // Once a strip pick is on its way, leaving now would strand its count and its ads.
    if (type != ui::TouchEventType::Began || levelChosen) return;
    // The banners go before the full-screen ad is requested, so they do not carry over to the
    // puppy picker.
    Velmora::hideBannerAds();
    Velmora::hideRectangleBanner();
    Velmora::showInterstitialAds();
    AudioEngine::stopAll();
    // Nothing ever shows the activity beneath again, so it goes with the pop-up.
    Director::getInstance()->replaceAllScenes(CharacterSelection_Screen::createScene());
}

void Exit_PopUp_Ad_View::No_touchEvent(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Began || levelChosen) return;
    Velmora::hideIconAd();
    Velmora::hideRectangleBanner();
    // The running activity gets its top banner back in place of the pop-up's rectangle.
    Velmora::showBannerAdsTop();
    AudioEngine::resumeAll();
    for (Node* n : {static_cast<Node*>(backgroundButton), static_cast<Node*>(yesButton), static_cast<Node*>(noButton),
                    static_cast<Node*>(moreGamesButton), static_cast<Node*>(popupFrame)})
        n->setPosition(ParkSpot);
    // Uncovers the activity as it was left; nothing is built anew.
    Director::getInstance()->popScene();
}

void Exit_PopUp_Ad_View::More_touchEvent(Ref*, ui::TouchEventType type) {
    // Does not look at levelChosen: this button leaves the pop-up in place, so a pick already
    // under way still goes ahead.
    if (type != ui::TouchEventType::Began) return;
    Velmora::showMoreApps();
}

void Exit_PopUp_Ad_View::youtubeChannelBtn_touchEvent(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Began) return;
    AudioEngine::play2d("button_touch.mp3");
    AdSponsor::showVideoSponsorAds();
}

void Exit_PopUp_Ad_View::OnButtonClick(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || levelChosen) return;
    // Yes or No touched earlier in this frame takes the pop-up away before its switch could come.
    if (Director::getInstance()->hasPendingSceneChange()) return;
    // The icon's tag is taken as the activity number, so a tap on tag 4 sets LEVELNO to 4 and
    // counts a play for 4.
    const int n = static_cast<Node*>(sender)->getTag();
    LEVELNO = n;
    countPlay(n);
    // Set before the half-second wait, so a second icon tapped meanwhile can neither change
    // LEVELNO nor add a count.
    levelChosen = true;
    settleAdsForActivity(LEVELNO);
    scheduleOnce(&Exit_PopUp_Ad_View::OpenLevel, 0.5f);
}

// The leading :: in the call picks the free function; without it the name would resolve to this
// member.
void Exit_PopUp_Ad_View::OpenLevel(float) {
    // A switch that opens nothing leaves this screen running: give it its taps back.
    if (!::OpenLevel()) levelChosen = false;
}

void Exit_PopUp_Ad_View::UIBtnRandomScale(float) {
    playRandomAttention({{youtubeButton}, {iconAdFrame, true}});
    // scheduleOnce fires a single time, so the loop goes on only because each run books the next:
    // first after 1 s, then every 3 s.
    scheduleOnce(&Exit_PopUp_Ad_View::UIBtnRandomScale, 3.0f);
}

void Exit_PopUp_Ad_View::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
