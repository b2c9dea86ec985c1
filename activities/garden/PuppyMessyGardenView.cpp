// The garden screen's build in its fixed order, its frame-level nodes and its touch wiring.
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/activity_screen.h"
#include "activities/common/opacity_state.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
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
using kit::addHiddenAt;
using kit::addSpriteAt;

Scene* PuppyMessyGardenView::createScene() { return kit::sceneHolding(create()); }

PuppyMessyGardenView* PuppyMessyGardenView::create() { return createAutoreleased<PuppyMessyGardenView>(); }

PuppyMessyGardenView::~PuppyMessyGardenView() = default;

bool PuppyMessyGardenView::init() {
    if (!Layer::init()) return false;
    kit::TopBarLayout bar;
    bar.level = {712, 970};
    bar.moreGames = {609, 970};
    bar.play = {506, 970};
    bar.youtube = {406, 970};
    // Out of sight until the finale's NextButtonReveal brings it to (295, 970).
    bar.next = {295, -9700};
    kit::openActivityScreen(this, "PuppyMessyGardenViewScreen", coin_PuppyMessyGarden_View, bar);

    // The hand picture replaces the texture of the arrows too, so each of these hint nodes shows
    // the hand.
    Hand_PuppyMessyGarden_View = Hand_Indication::create();
    addChild(Hand_PuppyMessyGarden_View, 20);
    const char* handPicture = "BathView_Vaj_Hand_Indication.png";
    Hand_PuppyMessyGarden_View->hintHand->setTexture(handPicture);
    Hand_PuppyMessyGarden_View->secondHintHand->setTexture(handPicture);
    Hand_PuppyMessyGarden_View->hintArrow->setTexture(handPicture);
    for (int k = 1; k <= Hand_Indication::kArrows; ++k) Hand_PuppyMessyGarden_View->hintArrows[k]->setTexture(handPicture);

    engine::log("PuppyMessyGardenView", "Now i am ready");

    // Nodes of equal z are drawn in the order they are added, so moving one of these calls can
    // change what covers what.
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

    // Three hidden sprites of one picture, scaled 1.7, 4 and 2 to give zones of different sizes.
    toolHitBox = addHiddenAt(this, "CloseNormal.png", {523, 563});
    toolHitBox->setScale(1.7f);
    bagDropZone = addHiddenAt(this, "CloseNormal.png", {191, 262});
    bagDropZone->setScale(4);
    potSoilZone = addHiddenAt(this, "CloseNormal.png", {237, 600});
    potSoilZone->setScale(2);

    fullScreenParticle = ParticleSystemQuad::create("HO_Full_Screen_1.plist");
    fullScreenParticle->setPosition(124, 513);
    addChild(fullScreenParticle, 1000);
    // Stopped at once, so the effect does not play on entry while its node waits in place.
    fullScreenParticle->stopSystem();

    buildUnlockPopup();
    buildOffscreenTopBar();
    badgesAtEntry();
    adFrame = addSpriteAt(this, "Frame.png", ParkSpot, 50);
    // Not swallowing, and no keyboard listener: the back key does nothing in the garden.
    kit::listenForTouches(this, false, false);

    // The first stage starts last, when every node built above exists.
    ToolCome(1);
    Show_Dustbin_Particle_Hint();
    return true;
}

void PuppyMessyGardenView::buildPuppy() {
    WhichCharacter = which_selected;
    // Puppy 1 has its own file name; the others are numbered, so a choice of 3 loads
    // pet_care_spine_3.json and its atlas. Both names are copied into strings because numbered
    // reuses one buffer: two kept references would both read the atlas name.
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
    // Replaces the even scale set above: -1 in x mirrors the puppy left to right.
    puppy->setScale(-1, 1);
    puppy->setVisible(false);
    addChild(puppy, 0);
}

// The bar is a child of its back, so moving the back carries both. The back ends at x -260, off
// the left edge, with its height of 504 unchanged.
void PuppyMessyGardenView::buildProgressBar() {
    progressBack = addSpriteAt(this, "Progressbar_Back.png", {40, 504});
    progressBar = ProgressTimer::create(Sprite::create("Progressbar_Top.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setPosition(7, 47);
    // With the rate below, only the height varies, and the midpoint's y of 0 fixes the lower end:
    // 25 per cent shows the bottom quarter.
    progressBar->setMidpoint({1, 0});
    progressBar->setBarChangeRate({0, 1});
    progressBar->setPercentage(0);
    progressBar->setAnchorPoint({0.1f, 0});
    progressBar->setRotation(0);
    progressBack->addChild(progressBar, 2);
    progressBack->setPosition(-260, 504);
}

// Further copies of bar buttons, far to the right of the view: 71200 is a hundred times the level
// button's x of 712 in init.
void PuppyMessyGardenView::buildOffscreenTopBar() {
    offLevelButton = addSpriteAt(this, "NewUIKwy_Level_UI.png", {71200, 970});
    offMoreButton = addSpriteAt(this, "NewUIKwy_More_Games_UI.png", {60900, 970});
    offNextButton = addSpriteAt(this, "NEWKwyUI_NA_Next_Btn.png", {15000, 868});
    offPlayButton = addSpriteAt(this, "NewUIKwy_Play_Button.png", {506000, 970}, 10);
}

// Returns a reference to one shared member, so the result holds only until the next call. The
// format must take exactly one int, and text beyond 95 characters is cut.
const std::string& PuppyMessyGardenView::numbered(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    nameString = text;
    return nameString;
}

void PuppyMessyGardenView::onKeyReleased(KeyCode, Event*) {}

// Empty because the loading of a rewarded ad changes nothing on this screen.
void PuppyMessyGardenView::onRewardAdLoaded() {}

void PuppyMessyGardenView::onRewardAdFailedToLoad() {}

