// The bath screen's build, its first timed steps and the timed functions the tool steps share.
#include "activities/bath/bath_view.h"

#include "activities/bath/bath_common.h"
#include "activities/bath/bath_view_cloth.h"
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
using bath::addHidden;
using bath::addSprite;
using bath::easedMove;
using bath::pause;
using bath::play;

namespace {

constexpr Vec2 kToyPanelPlace{696.0f, 604.8f};
constexpr Vec2 kPanelToyPlaces[6] = {{}, {699, 799}, {694, 695}, {698, 591}, {700, 486}, {692, 390}};

// Tool particles emit for as long as their tool works and wait hidden until then.
ParticleSystemQuad* addEndlessParticle(Node* parent, const std::string& file, Vec2 position, int z = 0) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    p->setDuration(ParticleSystemQuad::kDurationInfinity);
    p->setVisible(false);
    p->setPosition(position);
    parent->addChild(p, z);
    return p;
}

Color4F opaque(int r, int g, int b) { return Color4F{r / 255.f, g / 255.f, b / 255.f, 1.f}; }

}  // namespace

Scene* bath_view::createScene() { return bath::sceneWith<bath_view>(); }

bath_view* bath_view::create() { return createAutoreleased<bath_view>(); }

bath_view::~bath_view() = default;

bool bath_view::init() {
    if (!Layer::init()) return false;
    bath::openBathScreen(this, PuppyBath_Coin);
    AudioEngine::preload("dryer.mp3");

    touchLock = 1;
    toysFlag = combTrimmerFlag = shampooFlag = pipeFlag = showerFlag = soapFlag = dryerFlag = 50;

    background = addSprite(this, "Bath_view_bg.png", {384, 512});
    tub = addSprite(this, "tab.png", {384, 185.7f});

    const std::string puppy = std::to_string(which_selected);
    puppySkeleton = SkeletonAnimation::createWithJsonFile("Puppy" + puppy + ".json", "Puppy" + puppy + ".atlas", 1);
    puppySkeleton->setScale(1);
    puppySkeleton->setTimeScale(0.2f);
    puppySkeleton->setAnimation(1, "Normal_animation", true);
    puppySkeleton->setPosition(384, 117.2f);
    addChild(puppySkeleton);
    for (const std::string& slot : puppySkeleton->slotNames())
        engine::log("bath_view", "Char->findSlot(\"%s\")->color.a=0;", slot.c_str());

    combHair = addHidden(this, "comb_hair.png", {349, 493});
    trimHair = addHidden(this, "hair.png", {352, 475});
    tubFrontWater = addSprite(this, "tab_top_water.png", {384, 256.9f});
    bodyWater = addSprite(this, "bady_water.png", {338.4f, 508.4f});
    bodyWater->setScale(0.8f);
    bodyWater->setOpacity(0);
    bodySoap = addSprite(this, "soap_body.png", {338.4f, 563.4f});
    bodySoap->setScale(0.8f);
    bodySoap->setOpacity(0);

    buildToys();
    buildCombAndTrimmer();
    buildShampoo();
    buildShower();
    buildPuzzle();
    buildTowelSoapDryer();

    offscreenLevelButton = addSprite(this, "NewUIKwy_Level_UI.png", {63000, 940}, 10);
    offscreenMoreGamesButton = addSprite(this, "NewUIKwy_More_Games_UI.png", {63000 + 120, 940}, 10);
    offscreenPlayButton = addSprite(this, "NewUIKwy_Play_Button.png", {63000 + 240, 940}, 10);

    handPointer = addHidden(this, "Handpuppy.png", {118.1f, 331.2f}, 50);
    handPointer->setRotation(90);
    handStart = {649.2f, 766.2f};
    handEnd = {158.4f, 149.6f};
    scheduleOnce(&bath_view::callhandpointer, 1.4f);

    bath::listenToTouchesAndKeys(this);

    scheduleOnce(&bath_view::toy_panel_come, 0.4f);
    return true;
}

void bath_view::buildToys() {
    constexpr Vec2 parked[6] = {{}, {2199, 799}, {2194, 695}, {2198, 591}, {2200, 486}, {2192, 390}};
    constexpr Vec2 inTub[6] = {{}, {72.0f, 201.9f}, {190.8f, 102.8f}, {399.6f, 127.1f}, {693.6f, 245.2f}, {630.0f, 83.8f}};
    constexpr Vec2 water[6] = {{}, {97.2f, 19.8f}, {84.0f, 11.7f}, {93.6f, 5.4f}, {98.4f, 8.1f}, {90.0f, 9.0f}};
    toyPanel = addSprite(this, "toy_panel.png", {2196, 604.8f});
    for (int n = 1; n <= 5; ++n) panelToys[n] = addSprite(this, "panel_toy_0" + std::to_string(n) + ".png", parked[n]);
    for (int n = 1; n <= 5; ++n) {
        tubToys[n] = addHidden(this, "use_toy_0" + std::to_string(n) + ".png", inTub[n]);
        toyFrontWater[n] = addSprite(tubToys[n], "toy_front_water.png", water[n]);
    }
    toolHitBox = addHidden(this, "CloseNormal.png", {526.4f, 96}, 5);
}

void bath_view::buildCombAndTrimmer() {
    combHand = addSprite(this, "bath_hand.png", {670.8f + 1500, 421.0f});
    combPanel = addSprite(this, "comb_panel.png", {2174, 419});
    comb = addHidden(this, "comb.png", {2174, 419});

    progressBack = addSprite(this, "back.png", {-65.2f, 680.6f}, 10);
    progressBar = ProgressTimer::create(Sprite::create("top.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setPosition(8.4f, 1.8f);
    progressBar->setAnchorPoint({0.1f, 0});
    progressBar->setMidpoint({1, 0});
    progressBar->setBarChangeRate({0, 1});
    progressBar->setPercentage(0);
    progressBack->addChild(progressBar, 10);

    trimmerPanel = addSprite(this, "machine_panel.png", {2163, 410});
    trimmer = addHidden(this, "machine.png", {2163, 417});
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
    if (which_selected >= 2 && which_selected <= 4) {
        const Coat& coat = coats[which_selected - 2];
        combHair->setTexture(coat.combHair);
        trimHair->setTexture(coat.trimHair);
        hairParticle->setStartColor(coat.cutHair);
        hairParticle->setEndColor(coat.cutHair);
    }
}

void bath_view::buildShampoo() {
    constexpr Vec2 bubbles[15] = {{},         {184, 498}, {215, 546}, {266, 572}, {311, 595},
                                  {364, 607}, {421, 585}, {477, 557}, {508, 512}, {513, 475},
                                  {319, 541}, {375, 556}, {433, 537}, {260, 523}, {472, 495}};
    shampooDropBrush = addSprite(this, "shampoo_drop_brush.png", {2190, 457.9f});
    for (int b = 1; b <= 14; ++b) {
        shampooBubbles[b] = addSprite(this, "shampoo_bubble.png", bubbles[b]);
        shampooBubbles[b]->setOpacity(0);
    }
    brush = addHidden(this, "use_brush.png", {376.8f, 674.3f});
    brushParticle = addEndlessParticle(brush, "teeth_particle_2_bubble.plist", {68.5f, 15.6f});
    shampooBottle = addSprite(this, "shampoo_01.png", {2168, 486});
    shampooBottleInHand = addHidden(this, "shampoo_01.png", {2168, 486});
    shampooBody = addSprite(this, "shampoo_body.png", {334.8f, 693.2f});
    shampooBody->setOpacity(0);
    shampooDrop = addSprite(this, "drop.png", {350.4f, 777.9f});
    shampooDrop->setOpacity(0);
}

void bath_view::buildShower() {
    showerPipe = Sprite::create("paip.png");
    showerPipe->setAnchorPoint({0.1f, 0.5f});
    showerPipe->setPosition(2178, 377.7f);
    addChild(showerPipe);
    showerParticle = addEndlessParticle(showerPipe, "shower_particle_final.plist", {6.3f, 13.2f}, 50);
    showerParticle->setScale(0.8f);
}

void bath_view::buildPuzzle() {
    puzzleBackdrop = addHidden(this, "puzzle_backbg.png", {2000, 2000});
    puzzlePopup = addSprite(this, "puzzle_popup.png", {371, 512});
    puzzlePopup->setScale(0);
    puzzleLayer = Layer::create();
    puzzleLayer->setScale(0);
    addChild(puzzleLayer);

    puzzleRetryButton = addSprite(puzzleLayer, "retry_button_button.png", {669.6f, 725.6f});
    puzzleDoneButton = addHidden(puzzleLayer, "done_button.png", {669.6f, 725.6f});
    pipeStartPiece = addSprite(puzzleLayer, "puzzle_object_05.png", {129.6f, 670.6f});
    pipeStartPiece->setScale(1, 0.9f);
    pipeEndPiece = addSprite(puzzleLayer, "puzzle_object_05.png", {631.2f, 266.8f});
    pipeEndPiece->setScale(1, 0.9f);
    pipeOpener = addSprite(puzzleLayer, "opner.png", {128.4f, 670.6f});

    constexpr float rowY[3] = {575.1f, 469.6f, 365.1f};
    auto place = [&](int k) {
        return Vec2{130.8f + 100.f * static_cast<float>((k - 1) % 6), rowY[(k - 1) / 6]};
    };
    for (int k = 1; k <= 18; ++k) puzzleBackTiles[k] = addSprite(puzzleLayer, "puzzle_object_04.png", place(k));
    for (int k = 1; k <= 18; ++k) puzzleFrontTiles[k] = addSprite(puzzleLayer, "puzzle_object_01.png", place(k));
    breakTiles();
}

void bath_view::buildTowelSoapDryer() {
    towelPanel = addSprite(this, "panel_towel.png", {662.4f + 1500, 450.7f});
    towel = addHidden(this, "use_towel.png", {662.4f + 1500, 450.7f});
    soap = addSprite(this, "soap.png", {1500, 432});
    soapParticle = addEndlessParticle(soap, "soapBubbles_new.plist", {64.9f, 55}, soap->getLocalZOrder() - 1);
    soapParticle->setScale(1, 1);
    dryerPanel = addSprite(this, "panel_hair-dryer.png", {691.2f + 1500, 423.7f});
    dryer = addHidden(this, "use_hair-dryer.png", {619.2f + 1500, 421.9f});
    dryerParticle = addEndlessParticle(dryer, "dryer_particle.plist", {5.4f, 189.6f});
}

void bath_view::callhandpointer(float) {
    handPointer->stopAllActions();
    handPointer->setPosition(handStart);
    handPointer->setVisible(true);
    handPointer->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(1, handEnd), pause(0.5f), Hide::create(), MoveTo::create(0.1f, handStart), pause(0.5f),
        Show::create(), pause(0.5f))));
}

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

void bath_view::appreciate_sound(float) { bath::playRandomPraise(); }

void bath_view::toy_panel_go(float) {
    if (toysPlaced != 5) return;
    hideHint();
    pointHint({557, 398}, {314, 587}, 2.0f);
    touchLock = 1;
    toysFlag = 4;
    toysPlaced = 6;
    play("tool_fly_back.mp3");
    toyPanel->runAction(MoveTo::create(0.5f, {2000, toyPanel->getPositionY()}));
    puppySkeleton->setAnimation(1, "Normal_animation", false);
    combHair->runAction(Sequence::create(pause(1.5f), Show::create()));
    combHand->runAction(
        Sequence::create(pause(1), bath::sound("panel_come.mp3"), easedMove(1, {670.8f, 421.0f})));
    combPanel->runAction(Sequence::create(pause(1), easedMove(1, {674, 419})));
    comb->runAction(Sequence::create(pause(1), easedMove(1, {674, 419})));
    progressBack->runAction(Sequence::create(pause(1), easedMove(1, {34.8f, 680.6f})));
    scheduleOnce(&bath_view::touch_manage, 2.1f);
    combTrimmerFlag = 0;
}

void bath_view::setParticlesPos(float x, float y) {
    static constexpr const char* bursts[3] = {"newParticles_1.plist", "bigpostcard.plist", "Back_Level_Button.plist"};
    ParticleSystemQuad* burst = ParticleSystemQuad::create(bursts[Random::arc4random() % 3]);
    burst->setPosition(x, y);
    burst->setScale(1);
    burst->setDuration(0.9f);
    addChild(burst, 50);
    play("Change_Sound.mp3");
    scheduleOnce(&bath_view::appreciate_sound, 0.2f);
}

void bath_view::class_change(float) {
    Scene* clothes = bath_view_cloth::createScene();
    // A scene whose screen failed to build would fade into a dead end with no way forward.
    if (!clothes || clothes->getChildrenCount() == 0) {
        engine::log("bath_view", "clothes step could not be built; staying on the bath");
        return;
    }
    Director::getInstance()->replaceScene(TransitionFade::create(2, clothes));
}

void bath_view::onKeyReleased(KeyCode, Event*) {}

void bath_view::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

void bath_view::hideHint() {
    handPointer->stopAllActions();
    handPointer->setVisible(false);
}

void bath_view::pointHint(Vec2 from, Vec2 to, float after) {
    handStart = from;
    handEnd = to;
    scheduleOnce(&bath_view::callhandpointer, after);
}

void bath_view::trayLeaves(float after) {
    combHand->runAction(
        Sequence::create(pause(after), bath::sound("tool_fly_back.mp3"), easedMove(0.5f, {2000, 421.0f})));
}

void bath_view::trayReturns(float after) {
    combHand->runAction(Sequence::create(pause(after), bath::sound("panel_come.mp3"), easedMove(1, {670.8f, 421.0f})));
}

void bath_view::barLeaves(float after) {
    ProgressTimer* bar = progressBar;
    progressBack->runAction(Sequence::create(pause(after), easedMove(0.5f, {-100, 680.6f}),
                                             bath::call([bar] { bar->setPercentage(0); })));
}

void bath_view::barReturns(float after, Vec2 place) {
    progressBack->runAction(Sequence::create(pause(after), easedMove(1, place)));
}

void bath_view::burstAfter(float after, float x, float y) {
    later(after, [this, x, y] { setParticlesPos(x, y); });
}

void bath_view::goHome(Sprite* tool, Vec2 home, Sprite* panel) {
    tool->runAction(Sequence::create(easedMove(0.5f, home), Hide::create()));
    if (panel) panel->runAction(Sequence::create(pause(0.5f), Show::create()));
}

void bath_view::addToBar(float percent) { progressBar->setPercentage(progressBar->getPercentage() + percent); }

int bath_view::startLoop(const char* file) {
    const int id = AudioEngine::play2d(file, true, 1.0f);
    AudioEngine::pause(id);
    return id;
}

bool bath_view::barEmpty() const { return progressBar->getPercentage() == 0.f; }

void bath_view::later(float seconds, std::function<void()> fn) {
    runAction(Sequence::create(pause(seconds), bath::call(std::move(fn))));
}
