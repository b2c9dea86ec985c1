// The bath screen's build, its first timed steps and the timed functions the tool steps share.
#include "activities/bath/bath_view.h"

#include "activities/bath/bath_view_cloth.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/activity_screen.h"
#include "activities/common/offscreen_top_bar.h"
#include "activities/common/praise_voice.h"
#include "activities/common/puppy_skeleton.h"
#include "activities/common/reward_burst.h"
#include "activities/common/scene_hint_hand.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/tool_progress_bar.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;
using kit::easedMove;
using kit::pause;
using kit::play;

namespace {

constexpr Vec2 kToyPanelPlace{696.0f, 604.8f};
// Resting places of the panel toys. buildToys parks each toy 1500 units to the right, so toy 1
// slides from x 2199 to 699. Entry 0 is filler for the 1-based numbering.
constexpr Vec2 kPanelToyPlaces[6] = {{}, {699, 799}, {694, 695}, {698, 591}, {700, 486}, {692, 390}};

// Tool particles emit for as long as their tool works and wait hidden until then.
ParticleSystemQuad* addEndlessParticle(Node* parent, const std::string& file, Vec2 position, int z = 0) {
    ParticleSystemQuad* p = kit::addEndlessParticle(parent, file, position, z);
    p->setVisible(false);
    return p;
}

// Turns 0 to 255 channels into the 0 to 1 range, so opaque(79, 81, 90) has a red of about 0.31.
// Alpha is fixed at 1.
Color4F opaque(int r, int g, int b) { return Color4F{r / 255.f, g / 255.f, b / 255.f, 1.f}; }

}  // namespace

Scene* bath_view::createScene() { return kit::sceneHolding(create()); }

bath_view* bath_view::create() { return createAutoreleased<bath_view>(); }

bath_view::~bath_view() = default;

bool bath_view::init() {
    if (!Layer::init()) return false;
    kit::openActivityScreen(this, "BathViewScreen", PuppyBath_Coin);
    AudioEngine::preload("dryer.mp3");

    // Stays locked until touch_manage runs, about 1.5 s after init: 0.4 s until toy_panel_come,
    // then its 1.1 s timer.
    touchLock = 1;
    // 50 parks a step that hasn't had its turn. The step before it sets the flag to 0, as
    // toy_panel_go does for combTrimmerFlag and puzzleDone for showerFlag.
    toysFlag = combTrimmerFlag = shampooFlag = pipeFlag = showerFlag = soapFlag = dryerFlag = 50;

    // Added from back to front: background, tub, puppy, then the hair, water and soap that have to
    // lie over the puppy. Changing this order changes what covers what.
    background = addSpriteAt(this, "Bath_view_bg.png", {384, 512});
    tub = addSpriteAt(this, "tab.png", {384, 185.7f});

    puppySkeleton = kit::createPuppySkeleton(which_selected);
    puppySkeleton->setScale(1);
    // Plays the idle animation at a fifth of its speed.
    puppySkeleton->setTimeScale(0.2f);
    puppySkeleton->setAnimation(1, "Normal_animation", true);
    puppySkeleton->setPosition(384, 117.2f);
    addChild(puppySkeleton);
    kit::SlotDumpLog(puppySkeleton, "bath_view", "Char->findSlot(\"", "\")->color.a=0;");

    combHair = addHiddenAt(this, "comb_hair.png", {349, 493});
    trimHair = addHiddenAt(this, "hair.png", {352, 475});
    tubFrontWater = addSpriteAt(this, "tab_top_water.png", {384, 256.9f});
    bodyWater = addSpriteAt(this, "bady_water.png", {338.4f, 508.4f});
    bodyWater->setScale(0.8f);
    // Opacity 0 keeps the picture in the scene but unseen, so showing it later takes a change of
    // opacity and not of visibility.
    bodyWater->setOpacity(0);
    bodySoap = addSpriteAt(this, "soap_body.png", {338.4f, 563.4f});
    bodySoap->setScale(0.8f);
    bodySoap->setOpacity(0);

    // The builders follow the pictures above because buildCombAndTrimmer may change the textures
    // of combHair and trimHair, which must exist by then.
    buildToys();
    buildCombAndTrimmer();
    buildShampoo();
    buildShower();
    buildPuzzle();
    buildTowelSoapDryer();

    kit::addOffscreenTopBarRow(this, {63000, 940}, offscreenLevelButton, offscreenMoreGamesButton, offscreenPlayButton);

    handPointer = kit::addSceneHintHand(this);
    handStart = {649.2f, 766.2f};
    handEnd = {158.4f, 149.6f};
    // At 1.4 s the toy panel has just finished its slide, which starts at 0.4 s and lasts 1 s, so
    // the hint begins with the toys in place.
    scheduleOnce(&bath_view::callhandpointer, 1.4f);

    kit::listenForTouches(this, true, true);

    scheduleOnce(&bath_view::toy_panel_come, 0.4f);
    return true;
}

// Makes two pictures of each toy: a visible one parked off to the right for the panel, and a
// hidden one at its place in the tub. Both use the same index.
void bath_view::buildToys() {
    constexpr Vec2 parked[6] = {{}, {2199, 799}, {2194, 695}, {2198, 591}, {2200, 486}, {2192, 390}};
    constexpr Vec2 inTub[6] = {{}, {72.0f, 201.9f}, {190.8f, 102.8f}, {399.6f, 127.1f}, {693.6f, 245.2f}, {630.0f, 83.8f}};
    constexpr Vec2 water[6] = {{}, {97.2f, 19.8f}, {84.0f, 11.7f}, {93.6f, 5.4f}, {98.4f, 8.1f}, {90.0f, 9.0f}};
    toyPanel = addSpriteAt(this, "toy_panel.png", {2196, 604.8f});
    for (int n = 1; n <= 5; ++n) panelToys[n] = addSpriteAt(this, "panel_toy_0" + std::to_string(n) + ".png", parked[n]);
    for (int n = 1; n <= 5; ++n) {
        tubToys[n] = addHiddenAt(this, "use_toy_0" + std::to_string(n) + ".png", inTub[n]);
        // The water is a child of the tub toy, so its position counts from the toy's own corner,
        // and it stays hidden as long as the toy does.
        toyFrontWater[n] = addSpriteAt(tubToys[n], "toy_front_water.png", water[n]);
    }
    toolHitBox = addHiddenAt(this, "CloseNormal.png", {526.4f, 96}, 5);
}

void bath_view::buildCombAndTrimmer() {
    combHand = addSpriteAt(this, "bath_hand.png", {670.8f + 1500, 421.0f});
    combPanel = addSpriteAt(this, "comb_panel.png", {2174, 419});
    // The usable comb starts hidden at the panel picture's position. toy_panel_go gives both the
    // same delay and slide, so they stay lined up.
    comb = addHiddenAt(this, "comb.png", {2174, 419});

    kit::addToolProgressBar(this, {"back.png", {-65.2f, 680.6f}, 10, "top.png", {8.4f, 1.8f}, {0.1f, 0}},
                            progressBack, progressBar);

    trimmerPanel = addSpriteAt(this, "machine_panel.png", {2163, 410});
    trimmer = addHiddenAt(this, "machine.png", {2163, 417});
    // As a child of the trimmer, the particle follows it when it moves. Its position is in the
    // trimmer's own space.
    hairParticle = addEndlessParticle(trimmer, "hairCuttingBrownDark.plist", {39.6f, 240.7f});

    // Puppies 2 to 4 have their own coat; puppy 1 keeps the default pictures and the file's colours.
    struct Coat {
        const char* combHair;
        const char* trimHair;
        Color4F cutHair;
    };
    static const Coat coats[3] = {{"comb_hair_2.png", "hair_2.png", opaque(79, 81, 90)},
                                  {"comb_hair_3.png", "hair_3.png", opaque(255, 255, 255)},
                                  {"comb_hair_4.png", "hair_4.png", opaque(204, 175, 142)}};
    // The range check guards the table index: puppy 3 reads coats[1] and gets comb_hair_3.png,
    // while a number outside 2 to 4 touches neither table nor pictures.
    if (which_selected >= 2 && which_selected <= 4) {
        const Coat& coat = coats[which_selected - 2];
        combHair->setTexture(coat.combHair);
        trimHair->setTexture(coat.trimHair);
        hairParticle->setStartColor(coat.cutHair);
        // Start and end colours are set alike, so the cut hair keeps the coat's colour instead of
        // drifting to the one in the particle file.
        hairParticle->setEndColor(coat.cutHair);
    }
}

void bath_view::buildShampoo() {
    constexpr Vec2 bubbles[15] = {{},         {184, 498}, {215, 546}, {266, 572}, {311, 595},
                                  {364, 607}, {421, 585}, {477, 557}, {508, 512}, {513, 475},
                                  {319, 541}, {375, 556}, {433, 537}, {260, 523}, {472, 495}};
    shampooDropBrush = addSpriteAt(this, "shampoo_drop_brush.png", {2190, 457.9f});
    for (int b = 1; b <= 14; ++b) {
        shampooBubbles[b] = addSpriteAt(this, "shampoo_bubble.png", bubbles[b]);
        // The 14 bubbles wait at their final places on the puppy, fully transparent.
        shampooBubbles[b]->setOpacity(0);
    }
    brush = addHiddenAt(this, "use_brush.png", {376.8f, 674.3f});
    brushParticle = addEndlessParticle(brush, "teeth_particle_2_bubble.plist", {68.5f, 15.6f});
    shampooBottle = addSpriteAt(this, "shampoo_01.png", {2168, 486});
    // Same picture and same spot as the bottle above, but hidden, so one can be swapped for the
    // other without a visible jump.
    shampooBottleInHand = addHiddenAt(this, "shampoo_01.png", {2168, 486});
    shampooBody = addSpriteAt(this, "shampoo_body.png", {334.8f, 693.2f});
    shampooBody->setOpacity(0);
    shampooDrop = addSpriteAt(this, "drop.png", {350.4f, 777.9f});
    shampooDrop->setOpacity(0);
}

void bath_view::buildShower() {
    showerPipe = Sprite::create("paip.png");
    // Puts the anchor a tenth of the way in from the left end, so the pipe's position, and a
    // rotation if it gets one, refer to that end and not to the middle.
    showerPipe->setAnchorPoint({0.1f, 0.5f});
    showerPipe->setPosition(2178, 377.7f);
    addChild(showerPipe);
    showerParticle = addEndlessParticle(showerPipe, "shower_particle_final.plist", {6.3f, 13.2f}, 50);
    showerParticle->setScale(0.8f);
}

// The whole board is built at once and kept at scale 0. Opening and closing it are scale actions
// in puzzel_popup_open and puzzleDone, so tile states outlast them.
void bath_view::buildPuzzle() {
    puzzleBackdrop = addHiddenAt(this, "puzzle_backbg.png", {2000, 2000});
    puzzlePopup = addSpriteAt(this, "puzzle_popup.png", {371, 512});
    puzzlePopup->setScale(0);
    // The layer is never moved from its default position, so at scale 1 its children share the
    // screen's coordinates. puzzleTap relies on this when it passes a tile's position straight to
    // setParticlesPos.
    puzzleLayer = Layer::create();
    puzzleLayer->setScale(0);
    addChild(puzzleLayer);

    puzzleRetryButton = addSpriteAt(puzzleLayer, "retry_button_button.png", {669.6f, 725.6f});
    // Shares the Retry button's exact place. puzzel_done_show swaps their visibility, so a tap
    // there must check which one is showing.
    puzzleDoneButton = addHiddenAt(puzzleLayer, "done_button.png", {669.6f, 725.6f});
    pipeStartPiece = addSpriteAt(puzzleLayer, "puzzle_object_05.png", {129.6f, 670.6f});
    pipeStartPiece->setScale(1, 0.9f);
    pipeEndPiece = addSpriteAt(puzzleLayer, "puzzle_object_05.png", {631.2f, 266.8f});
    pipeEndPiece->setScale(1, 0.9f);
    pipeOpener = addSpriteAt(puzzleLayer, "opner.png", {128.4f, 670.6f});

    constexpr float rowY[3] = {575.1f, 469.6f, 365.1f};
    // Lays tiles 1 to 18 out in three rows of six, left to right and top to bottom. Tile 8 gets
    // column 7 % 6 = 1 and row 7 / 6 = 1, which is (230.8, 469.6).
    auto place = [&](int k) {
        return Vec2{130.8f + 100.f * static_cast<float>((k - 1) % 6), rowY[(k - 1) / 6]};
    };
    for (int k = 1; k <= 18; ++k) puzzleBackTiles[k] = addSpriteAt(puzzleLayer, "puzzle_object_04.png", place(k));
    // Front tiles go in after the full set of back tiles, at the same places, so each front tile
    // covers its partner.
    for (int k = 1; k <= 18; ++k) puzzleFrontTiles[k] = addSpriteAt(puzzleLayer, "puzzle_object_01.png", place(k));
    // Needs both tile tables filled, because it changes entries in each of them.
    breakTiles();
}

void bath_view::buildTowelSoapDryer() {
    towelPanel = addSpriteAt(this, "panel_towel.png", {662.4f + 1500, 450.7f});
    towel = addHiddenAt(this, "use_towel.png", {662.4f + 1500, 450.7f});
    soap = addSpriteAt(this, "soap.png", {1500, 432});
    // A z one below the soap's own: with the soap at 0 this is -1, and a child with a negative z
    // is drawn behind its parent.
    soapParticle = addEndlessParticle(soap, "soapBubbles_new.plist", {64.9f, 55}, soap->getLocalZOrder() - 1);
    soapParticle->setScale(1, 1);
    dryerPanel = addSpriteAt(this, "panel_hair-dryer.png", {691.2f + 1500, 423.7f});
    dryer = addHiddenAt(this, "use_hair-dryer.png", {619.2f + 1500, 421.9f});
    dryerParticle = addEndlessParticle(dryer, "dryer_particle.plist", {5.4f, 189.6f});
}

// Reads the route when the timer fires, so a change to handStart or handEnd before then still
// takes effect.
void bath_view::callhandpointer(float) { kit::runHintLoop(handPointer, handStart, handEnd); }

// Brings the panel and its toys in over the same second. Touches unlock 0.1 s after they land, so
// nothing is picked up in mid-slide.
void bath_view::toy_panel_come(float) {
    play("panel_come.mp3");
    toyPanel->runAction(easedMove(1, kToyPanelPlace));
    for (int n = 1; n <= 5; ++n) panelToys[n]->runAction(easedMove(1, kPanelToyPlaces[n]));
    toysFlag = 0;
    scheduleOnce(&bath_view::touch_manage, 1.1f);
}

void bath_view::touch_manage(float) { touchLock = 0; }

void bath_view::random_sound(float) {
    static constexpr const char* noVoices[3] = {"Noo.mp3", "Oho.mp3", "no.mp3"};
    play(noVoices[Random::arc4random() % 3]);
}

void bath_view::appreciate_sound(float) { kit::playRandomPraise(); }

// Runs its body once, when the fifth toy is in: setting toysPlaced to 6 makes later calls return
// at the first line. The tray and comb wait 1 s for the toy panel to clear, slide for 1 s, and
// touches unlock at 2.1 s.
void bath_view::toy_panel_go(float) {
    if (toysPlaced != 5) return;
    hideHint();
    // The 2 s delay matches the comb's arrival, so the hint doesn't point at an empty place.
    pointHint({557, 398}, {314, 587}, 2.0f);
    touchLock = 1;
    toysFlag = 4;
    toysPlaced = 6;
    play("tool_fly_back.mp3");
    toyPanel->runAction(MoveTo::create(0.5f, {2000, toyPanel->getPositionY()}));
    puppySkeleton->setAnimation(1, "Normal_animation", false);
    combHair->runAction(Sequence::create(pause(1.5f), Show::create()));
    combHand->runAction(
        Sequence::create(pause(1), kit::soundCue("panel_come.mp3"), easedMove(1, {670.8f, 421.0f})));
    combPanel->runAction(Sequence::create(pause(1), easedMove(1, {674, 419})));
    comb->runAction(Sequence::create(pause(1), easedMove(1, {674, 419})));
    kit::barComes(progressBack, 1, 1, {34.8f, 680.6f});
    scheduleOnce(&bath_view::touch_manage, 2.1f);
    combTrimmerFlag = 0;
}

// Passes appreciate_sound along as the burst's callback, so the praise voice comes from this
// screen's own method.
void bath_view::setParticlesPos(float x, float y) {
    kit::rewardBurst(this, kit::BathBurst, x, y, &bath_view::appreciate_sound);
}

void bath_view::class_change(float) {
    Scene* clothes = bath_view_cloth::createScene();
    // A scene whose screen failed to build would fade into a dead end with no way forward.
    if (!clothes || clothes->getChildrenCount() == 0) {
        engine::log("bath_view", "clothes step could not be built; staying on the bath");
        return;
    }
    // Replaces the scene instead of pushing it, so the bath isn't kept on the stack to come back
    // to.
    Director::getInstance()->replaceScene(TransitionFade::create(2, clothes));
}

void bath_view::onKeyReleased(KeyCode, Event*) {}

void bath_view::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

void bath_view::hideHint() { kit::hideHint(handPointer); }

// Hands the stored route over together with the new one and the loop's callback. toy_panel_go and
// puzzleDone call hideHint just before, to put away the previous hint.
void bath_view::pointHint(Vec2 from, Vec2 to, float after) {
    kit::pointHint(this, &bath_view::callhandpointer, handStart, handEnd, from, to, after);
}

// The tray is away after + 0.5 s later. The sound sits inside the sequence so that it plays when
// the slide starts and not when this is called.
void bath_view::trayLeaves(float after) {
    combHand->runAction(
        Sequence::create(pause(after), kit::soundCue("tool_fly_back.mp3"), easedMove(0.5f, {2000, 421.0f})));
}

// Ends at the same spot as the slide in toy_panel_go, after + 1 s later. Keep the two positions
// equal, or the tray will shift between steps.
void bath_view::trayReturns(float after) {
    combHand->runAction(Sequence::create(pause(after), kit::soundCue("panel_come.mp3"), easedMove(1, {670.8f, 421.0f})));
}

void bath_view::barLeaves(float after) { kit::barLeaves(progressBack, progressBar, after, {-100, 680.6f}); }

void bath_view::barReturns(float after, Vec2 place) { kit::barComes(progressBack, after, 1, place); }

void bath_view::burstAfter(float after, float x, float y) {
    // Copies x and y into the callback, since it runs after this function has returned.
    kit::later(this, after, [this, x, y] { setParticlesPos(x, y); });
}
