// The garden screen's build in its fixed order, its frame-level nodes, and its touch and reward
// entry points.
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/ActivityScreen.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/ui_button.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"

#include <cstdio>

using namespace engine;
using activity::addHidden;
using activity::addSprite;

Scene* PuppyMessyGardenView::createScene() { return activity::sceneWith<PuppyMessyGardenView>(); }

PuppyMessyGardenView* PuppyMessyGardenView::create() { return createAutoreleased<PuppyMessyGardenView>(); }

PuppyMessyGardenView::~PuppyMessyGardenView() = default;

bool PuppyMessyGardenView::init() {
    if (!Layer::init()) return false;
    coin_PuppyMessyGarden_View = activity::openActivityScreen(this, "PuppyMessyGardenViewScreen");

    Hand_PuppyMessyGarden_View = Hand_Indication::create();
    addChild(Hand_PuppyMessyGarden_View, 20);
    const char* handPicture = "BathView_Vaj_Hand_Indication.png";
    Hand_PuppyMessyGarden_View->hintHand->setTexture(handPicture);
    Hand_PuppyMessyGarden_View->secondHintHand->setTexture(handPicture);
    Hand_PuppyMessyGarden_View->hintArrow->setTexture(handPicture);
    for (int k = 1; k <= Hand_Indication::kArrows; ++k) Hand_PuppyMessyGarden_View->hintArrows[k]->setTexture(handPicture);

    engine::log("PuppyMessyGardenView", "Now i am ready");

    coin_panal* bar = coin_PuppyMessyGarden_View;
    bar->levelButton->setPosition(712, 970);
    bar->moreGamesButton->setPosition(609, 970);
    bar->playButton->setPosition(506, 970);
    bar->youtubeButton->setPosition(406, 970);
    bar->nextButton->setPosition(295, -9700);

    buildOverview();
    buildCloseUp1();
    buildCloseUp2();
    buildPotting();
    buildHouseCloseUp();
    buildDecorationStrips();
    buildRoofCloseUp();
    buildDustbin();
    buildRoofTools();
    buildSweepingTools();
    buildHouseTools();
    buildBoxStrip();

    buildPuppy();
    buildProgressBar();

    toolHitBox = addHidden(this, "CloseNormal.png", {523, 563});
    toolHitBox->setScale(1.7f);
    bagDropZone = addHidden(this, "CloseNormal.png", {191, 262});
    bagDropZone->setScale(4);
    potSoilZone = addHidden(this, "CloseNormal.png", {237, 600});
    potSoilZone->setScale(2);

    fullScreenParticle = ParticleSystemQuad::create("HO_Full_Screen_1.plist");
    fullScreenParticle->setPosition(124, 513);
    addChild(fullScreenParticle, 1000);
    fullScreenParticle->stopSystem();

    buildUnlockPopup();
    buildOffscreenTopBar();
    badgesAtEntry();
    adFrame = addSprite(this, "Frame.png", {10000, 10000}, 50);
    listenToTouches();

    ToolCome(1);
    Show_Dustbin_Particle_Hint();
    return true;
}

void PuppyMessyGardenView::buildPuppy() {
    WhichCharacter = which_selected;
    std::string json = "petCareSpine_Varn.json";
    std::string atlas = "petCareSpine_Varn.atlas";
    if (which_selected != 1) {
        json = numbered("pet_care_spine_%d.json", which_selected);
        atlas = numbered("pet_care_spine_%d.atlas", which_selected);
    }
    puppy = SkeletonAnimation::createWithJsonFile(json, atlas, 1);
    puppy->setScale(1);
    puppy->setTimeScale(0.1f);
    puppy->setAnimation(1, "animation", true);
    puppy->setPosition(211, 97);
    puppy->setScale(-1, 1);
    puppy->setVisible(false);
    addChild(puppy, 0);
}

void PuppyMessyGardenView::buildProgressBar() {
    progressBack = addSprite(this, "Progressbar_Back.png", {40, 504});
    progressBar = ProgressTimer::create(Sprite::create("Progressbar_Top.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setPosition(7, 47);
    progressBar->setMidpoint({1, 0});
    progressBar->setBarChangeRate({0, 1});
    progressBar->setPercentage(0);
    progressBar->setAnchorPoint({0.1f, 0});
    progressBar->setRotation(0);
    progressBack->addChild(progressBar, 2);
    progressBack->setPosition(-260, 504);
}

void PuppyMessyGardenView::buildOffscreenTopBar() {
    offLevelButton = addSprite(this, "NewUIKwy_Level_UI.png", {71200, 970});
    offMoreButton = addSprite(this, "NewUIKwy_More_Games_UI.png", {60900, 970});
    offNextButton = addSprite(this, "NEWKwyUI_NA_Next_Btn.png", {15000, 868});
    offPlayButton = addSprite(this, "NewUIKwy_Play_Button.png", {506000, 970}, 10);
}

void PuppyMessyGardenView::listenToTouches() {
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A touch taken away by a pushed screen or the background ends like a lifted finger, so
    // nothing is left in the child's hand.
    touches->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

const std::string& PuppyMessyGardenView::numbered(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    nameString = text;
    return nameString;
}

bool PuppyMessyGardenView::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    return true;
}

void PuppyMessyGardenView::onTouchMoved(Touch* touch, Event*) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void PuppyMessyGardenView::onTouchEnded(Touch* touch, Event*) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void PuppyMessyGardenView::onKeyReleased(KeyCode, Event*) {}

void PuppyMessyGardenView::onRewardAdLoaded() {}

void PuppyMessyGardenView::onRewardAdFailedToLoad() {}

void PuppyMessyGardenView::onUserEarnedReward() {}
