// The dentist screen's build: the waiting view, the close-up with the mouth, the three trays,
// the tools in hand, the bar, the hit zones, the hints and the particles, in the order the
// scene is drawn; nothing of the treatment shows until the puppy is tapped.
#include "activities/dentist/Dentist_dorvel.h"

#include "activities/common/activity_screen.h"
#include "activities/common/puppy_skeleton.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;

namespace {

// Entry 0 is filler, so that indexes match the 1 to 3 in the picture names. The marks, the bad
// teeth and the tooth shadows all use this table. The shadows are children of the screen and the
// others of mouthLayer, so they line up only while that layer is unmoved at scale 1.
constexpr Vec2 kBadToothPoints[4] = {{}, {560, 571.962f}, {350.013f, 360.333f}, {505.617f, 387.333f}};
// For systems added to the screen this is a point on the screen; for pipeWater it is a point in
// the pipe's own space and moves with the pipe.
constexpr Vec2 kParticleCorner{483, 873};
// Used by all three trays inside their own layers, so moving a layer carries its tray and thumbs
// together.
constexpr Vec2 kTrayPlace{424.443f, 123.796f};
// A layer parked here puts its tray at x 424.443 + 1200 = 1624.443, to the right of the 768 wide
// design space.
constexpr Vec2 kParked{1200, 0};

// ("Cavity_", 2, "_Zub.png") gives "Cavity_2_Zub.png".
std::string numbered(const char* prefix, int n, const char* suffix) { return prefix + std::to_string(n) + suffix; }

// Loads the system during the build but stops it at once. The node stays visible, so a later step
// has to restart it, not show it.
ParticleSystemQuad* addStopped(Node* parent, const std::string& file, Vec2 position, int z = 0) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    p->setPosition(position);
    parent->addChild(p, z);
    p->stopSystem();
    return p;
}

// The counterpart of addStopped: the node is hidden and the system is not stopped, so showing the
// node is what brings it out.
ParticleSystemQuad* addHiddenParticle(Node* parent, const std::string& file, Vec2 position) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    p->setPosition(position);
    p->setVisible(false);
    parent->addChild(p);
    return p;
}

// The arrows are drawn above every other child of the screen: their z is changed once added.
Sprite* addArrow(Node* screen, Vec2 position) {
    Sprite* arrow = addHiddenAt(screen, "Arrow_Zub.png", position);
    // 200 lies above the hint hand's 100 and the 10 of the bars, the next highest values in this
    // build.
    screen->reorderChild(arrow, 200);
    return arrow;
}

}  // namespace

Scene* Dentist_dorvel::createScene() { return kit::sceneHolding(createAutoreleased<Dentist_dorvel>()); }

Dentist_dorvel::~Dentist_dorvel() = default;

// The order of the build calls matters twice. buildWaitingView sets puppyNumber, which buildMouth
// puts into its picture names, and buildHintsAndParticles reads the positions of food bits and
// cavities made before it. Among children of equal z, the order of adding is also the order of
// drawing.
bool Dentist_dorvel::init() {
    if (!Layer::init()) return false;
    // The level button keeps its default (52, 972) and the other three follow below it in steps of
    // 90: 882, 792, 702. Next stays parked at y -9720, with its x moved to 152.
    kit::TopBarLayout column;
    column.moreGames = {52, 882};
    column.play = {52, 792};
    column.youtube = {52, 702};
    column.next = {152, -9720};
    kit::openActivityScreen(this, "DentistViewScreen", coin_Dentist, column);
    // Without its bar the screen would have no way out and no Next: the switch keeps the
    // running scene instead.
    if (!coin_Dentist) return false;
    // The lock stays at 1 until touchMethod, scheduled below, clears it after 0.5 s; without that
    // call it would stay closed.
    touchLock = 1;
    step = 0;

    buildWaitingView();
    buildMouth();
    buildTraysAndTools();
    buildHintsAndParticles();

    scheduleOnce(&Dentist_dorvel::touchMethod, 0.5f);
    // Claimed touches are swallowed, and no keyboard listener is made.
    kit::listenForTouches(this, true, false);
    return true;
}

// Builds the puppy twice: the normal view that shows at once, and a close-up in zoomLayer that
// stays hidden.
void Dentist_dorvel::buildWaitingView() {
    normalBackground = addSpriteAt(this, "BG_Normal_view_Zub.png", {384, 512});
    // The global choice is copied once, so that the pictures and skeletons of this screen all use
    // the same number.
    puppyNumber = which_selected;
    const std::string n = std::to_string(puppyNumber);
    normalPuppy = kit::createPuppySkeleton(puppyNumber, "yoq_kitty_");
    normalPuppy->setPosition(382, 175);
    normalPuppy->setScale(0.9f);
    // Z 1 draws the skeleton over the eyes, which are added later but at z 0. It also puts it over
    // the mouth, trays and tools at z 0, so it would cover them wherever they overlap.
    addChild(normalPuppy, 1);
    normalPuppy->setAnimation(1, "normal", true);
    normalPuppy->setTimeScale(0.4f);
    normalEyeWhite = addHiddenAt(this, "white_eye_kitty_" + n + "_Zub.png", {385, 709});
    normalEyeWhite->setScale(0.9f);
    // One cycle takes 4.6 s: 1 to the right and 4 up, then back. It starts now although the sprite
    // is hidden.
    normalEyeWhite->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2.3f, {386, 713}), MoveTo::create(2.3f, {385, 709}))));
    normalEyeBall = addSpriteAt(this, "iball_kitty_" + n + "_Zub.png", {385, 709});
    normalEyeBall->setScale(0.9f);

    // Hiding the layer leaves its children's own flags alone: when it is shown, the eyeball and
    // the puppy come with it, but zoomEyeWhite still has to be shown itself.
    zoomLayer = Layer::create();
    zoomLayer->setVisible(false);
    addChild(zoomLayer);
    zoomEyeWhite = addHiddenAt(zoomLayer, "white_eye_kitty_" + n + "_Zub.png", {387, 678});
    zoomEyeBall = addSpriteAt(zoomLayer, "iball_kitty_" + n + "_Zub.png", {385, 709});
    // The stem brings its own zero: puppy 2 loads quilmar_kitty_02.json. Added after both eyes,
    // the skeleton covers them without needing a higher z.
    zoomPuppy = kit::createPuppySkeleton(puppyNumber, "quilmar_kitty_0");
    zoomPuppy->setPosition(441, 148);
    zoomPuppy->setScale(0.9f);
    zoomLayer->addChild(zoomPuppy);
    zoomPuppy->setAnimation(1, "sad", false);
    zoomPuppy->setTimeScale(0.4f);
    zoomEyeRest = {387, 685};
}

// Stacks the mouth from back to front: everything goes into mouthLayer at z 0, so the order of
// these calls is what puts the dirt and bad teeth over the teeth. Scale 0 on the layer hides it
// all at once.
void Dentist_dorvel::buildMouth() {
    const std::string n = std::to_string(puppyNumber);
    mouthLayer = Layer::create();
    mouthLayer->setScale(0);
    addChild(mouthLayer);
    openMouth = addSpriteAt(mouthLayer, "Open_mouth_kitty_" + n + "_Zub.png", {392.283f, 480.239f});
    mouthWater = addSpriteAt(mouthLayer, "water_use_Zub.png", {393.685f, 436.239f});
    // The water has its own scale of 0, so it stays unseen even after the layer is scaled up.
    mouthWater->setScale(0);
    teeth = addSpriteAt(mouthLayer, "Teeth_kitty_" + n + "_Zub.png", {389.262f, 473.884f});
    // These numbers run differently from kBadToothPoints: shine 2 lies by bad tooth 3 (x about
    // 505) and shine 3 by bad tooth 2 (x about 350); only 1 agrees.
    constexpr Vec2 shine[4] = {{}, {558.41f, 571.962f}, {505.699f, 389.37f}, {348.385f, 362.919f}};
    for (int i = 1; i <= 3; ++i) {
        shinyTeeth[i] = addSpriteAt(mouthLayer, numbered("Shiny_teeth_", i, "_Zub.png"), shine[i]);
        // The shine is visible but fully transparent, so raising the opacity brings it out, not a
        // Show.
        shinyTeeth[i]->setOpacity(0);
    }
    // The changing number sits in a different place in the two names: mark 2 is badteeth_1_anim_2,
    // while tooth 2 is badteeth_2_anim_1. For 1 both give the same picture.
    for (int i = 1; i <= 3; ++i)
        badToothMarks[i] = addHiddenAt(mouthLayer, numbered("badteeth_1_anim_", i, "_Zub.png"), kBadToothPoints[i]);
    for (int i = 1; i <= 3; ++i)
        badTeeth[i] = addSpriteAt(mouthLayer, numbered("badteeth_", i, "_anim_1_Zub.png"), kBadToothPoints[i]);
    toothbrushDirt = addSpriteAt(mouthLayer, "Toothbrush_dirt_Zub.png", {389.817f, 473.092f});
    constexpr Vec2 holes[7] = {{},
                               {431.6f, 605.707f},
                               {272.4f, 600.068f},
                               {209.936f, 576.806f},
                               {558.352f, 403.829f},
                               {432.344f, 343.745f},
                               {277.068f, 359.504f}};
    for (int i = 1; i <= 6; ++i) cavities[i] = addSpriteAt(mouthLayer, numbered("Cavity_", i, "_Zub.png"), holes[i]);
    tongueDirt = addSpriteAt(mouthLayer, "Yellow_dirt_Zub.png", {398.056f, 441.44f});
    greenBreath = addSpriteAt(mouthLayer, "Green_smoke_Zub.png", {388.346f, 458.757f});
    constexpr Vec2 scale[5] = {{}, {502.06f, 618.263f}, {260.713f, 402.243f}, {353.081f, 619.753f}, {469.284f, 578.039f}};
    for (int i = 1; i <= 4; ++i) tartar[i] = addSpriteAt(mouthLayer, numbered("Dirt_", i, "_Zub.png"), scale[i]);
}

// A tool has two sprites: a thumb that lies in a tray layer and moves with it, and a hidden one on
// the screen for use in hand.
void Dentist_dorvel::buildTraysAndTools() {
    wasteTray = addSpriteAt(this, "Tray_2_Zub.png", {-300, 166});
    // The layer joins the screen before the tools and is filled later; its contents still draw
    // beneath them.
    trayLayerA = Layer::create();
    addChild(trayLayerA);
    // The closed tweezers are added before the food bits and the open ones after, so a bit draws
    // over the first and under the second. Both share one place and angle, so swapping them causes
    // no jump.
    tweezersClosed = addHiddenAt(this, "Twizzer_use_2_Zub.png", {267, 132});
    tweezersClosed->setRotation(310);
    constexpr Vec2 bits[5] = {{}, {393.022f, 440.661f}, {510.135f, 470.436f}, {281.864f, 472.421f}, {371.188f, 510.135f}};
    for (int i = 1; i <= 4; ++i) {
        // A bit is hidden and also at scale 0, so it needs both undone before it appears.
        foodBits[i] = addHiddenAt(this, numbered("Waste_", i, "_Zub.png"), bits[i]);
        foodBits[i]->setScale(0);
    }
    tweezersOpen = addHiddenAt(this, "Twizzer_use_1_Zub.png", {267, 132});
    tweezersOpen->setRotation(310);
    trayA = addSpriteAt(trayLayerA, "Tray_1_Zub.png", kTrayPlace);
    tweezersThumb = addSpriteAt(trayLayerA, "Twizzer_thumb_Zub.png", {272.856f, 138.955f});
    freshenerThumb = addSpriteAt(trayLayerA, "Mouth_freshner_thumb_Zub.png", {384.02f, 161.693f});
    tongueCleanerThumb = addSpriteAt(trayLayerA, "Tounge_cleaner_thumb_Zub.png", {505.289f, 141.481f});
    drillThumb = addSpriteAt(trayLayerA, "Drill_machine_thumb_Zub.png", {593.715f, 141.481f});
    trayLayerA->setPosition(kParked);

    trayLayerB = Layer::create();
    addChild(trayLayerB);
    trayB = addSpriteAt(trayLayerB, "Tray_1_Zub.png", kTrayPlace);
    scalerThumb = addSpriteAt(trayLayerB, "Scaler_thumb_Zub.png", {255.171f, 144.008f});
    toothbrushThumb = addSpriteAt(trayLayerB, "Toothbrush_thumb_Zub.png", {341.071f, 144.008f});
    hammerThumb = addSpriteAt(trayLayerB, "Hammer_thumb_Zub.png", {459.813f, 144.008f});
    rollerThumb = addSpriteAt(trayLayerB, "Roller_thumb_Zub.png", {583.61f, 144.008f});
    trayLayerB->setPosition(kParked);

    // Back, timer and frame are three separate children of the screen, so moving one does not
    // carry the others. Back and frame wait at y 1464, above the 1024 high design space, while the
    // empty timer already stands at 964.
    progressBack = addSpriteAt(this, "Bar_Zub.png", {392, 1464}, 10);
    progressTimer = ProgressTimer::create(Sprite::create("Progress_Zub.png"));
    progressTimer->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 with change rate (1, 0) fills the bar from left to right at full height.
    progressTimer->setMidpoint({0, 0.1f});
    progressTimer->setBarChangeRate({1, 0});
    progressTimer->setPercentage(0);
    progressTimer->setPosition(392, 964);
    addChild(progressTimer, 10);
    progressFrame = addSpriteAt(this, "Mouth_freshner_bar_Zub.png", {205, 1464}, 10);

    freshenerTool = addHiddenAt(this, "Mouth_freshner_use_Zub.png", {232, 178});
    // The spray is a child of the tool, so it follows the tool and its position is in the tool's
    // space.
    freshenerSpray = addHiddenParticle(freshenerTool, "blue_spray.plist", {71.087189f, 193.186768f});
    tongueCleanerTool = addHiddenAt(this, "Tounge_cleaner_use_Zub.png", {232, 178});
    drillTool = addHiddenAt(this, "Drill_machine_use_1_Zub.png", {232, 178});
    drillParticle = addStopped(drillTool, "Drill_teeth_grey.plist", {-5, 175});
    scalerTool = addHiddenAt(this, "Scaler_use_Zub.png", {219, 178});
    // Both colours leave from the same point of the scaler, so either can be started without
    // moving anything.
    scalerYellowParticle = addStopped(scalerTool, "dirt_scaler_yellow.plist", {1, 229});
    scalerGreenParticle = addStopped(scalerTool, "dirt_scaler_green.plist", {1, 229});
    constexpr Vec2 foam[15] = {{},
                               {213.529f, 570.423f},
                               {275.383f, 578.557f},
                               {348.65f, 583.609f},
                               {429.496f, 588.662f},
                               {497.711f, 586.136f},
                               {563.398f, 576.03f},
                               {222.327f, 419.39f},
                               {277.91f, 389.073f},
                               {343.597f, 361.282f},
                               {419.39f, 361.282f},
                               {480.025f, 368.861f},
                               {525.501f, 391.599f},
                               {560.871f, 426.97f},
                               {429.496f, 570.977f}};
    // Added before the toothbrush, so the foam lies under it.
    for (int i = 1; i <= 14; ++i) {
        bubbles[i] = addSpriteAt(this, "bubbles_Zub.png", foam[i]);
        bubbles[i]->setOpacity(0);
    }
    toothbrushTool = addHiddenAt(this, "Toothbrush_use_Zub.png", {219, 178});
    toothbrushTool->setRotation(-40);
    toothBreakParticle = addStopped(this, "Teeth_Break.plist", kParticleCorner);
    hammerTool = addHiddenAt(this, "Hammer_use_Zub.png", {219, 88});
    hammerTool->setScale(0.8f);
    // The anchor sits on the bottom edge, a little right of the middle; position and rotation
    // refer to that point.
    hammerTool->setAnchorPoint({0.6f, 0});
    for (int i = 1; i <= 3; ++i)
        toothShadows[i] = addHiddenAt(this, numbered("Shadow_teeth_", i, "_Zub.png"), kBadToothPoints[i]);
    // The pipe waits to the left of the screen and the sucker to the right, at x -500 and 1300.
    // Both are already visible, so a move alone brings them in.
    waterPipe = addSpriteAt(this, "Water_pipe_use_Zub.png", {-500, 241});
    waterPipe->setAnchorPoint({0.8f, 0.8f});
    pipeWater = addHiddenParticle(waterPipe, "Blue_Shower_Zub.plist", kParticleCorner);
    waterSucker = addSpriteAt(this, "Water_sucker_Zub.png", {1300, 311});
    waterSucker->setAnchorPoint({0.2f, 0.9f});
    rollerTool = addHiddenAt(this, "Roller_use_1_Zub.png", {219, 88});
    rollerTool->setRotation(-35);
    rollerParticle = addHiddenParticle(rollerTool, "Dentist_RollerWhite.plist", {-5, 237});
    rollerParticle->setScale(1.2f);
    // Equal start and end colours replace the file's own, so the base colour does not shift over a
    // particle's life.
    rollerParticle->setStartColor({1, 1, 1, 1});
    rollerParticle->setEndColor({1, 1, 1, 1});
    starTeethParticle = addStopped(this, "StarTeeth.plist", kParticleCorner);

    // Created after the tools, so this tray draws over them, unlike trays A and B.
    trayLayerC = Layer::create();
    addChild(trayLayerC);
    trayC = addSpriteAt(trayLayerC, "Tray_1_Zub.png", kTrayPlace);
    constexpr Vec2 slots[4] = {{}, {265.276f, 128.848f}, {419.389f, 128.848f}, {558.344f, 128.848f}};
    for (int i = 1; i <= 3; ++i) newToothThumbs[i] = addSpriteAt(trayLayerC, numbered("Teeth_thumb_", i, "_Zub.png"), slots[i]);
    // Each new tooth starts on its thumb's slot. It belongs to the tray layer, not the screen, so
    // its coordinates match the screen's only when that layer stands at (0, 0).
    for (int i = 1; i <= 3; ++i) newTeeth[i] = addHiddenAt(trayLayerC, numbered("Teeth_thumb_use_", i, "_Zub.png"), slots[i]);
    trayLayerC->setPosition(kParked);
}

void Dentist_dorvel::buildHintsAndParticles() {
    constexpr Vec2 zones[5] = {{}, {392.579f, 440.841f}, {513.345f, 474.324f}, {277.943f, 468.395f}, {378.575f, 503.388f}};
    // A hidden sprite keeps its bounding box, so it can serve as a hit area. Box i lies within 8
    // units of food bit i on either axis.
    for (int i = 1; i <= 4; ++i) foodHitBoxes[i] = addHiddenAt(this, "CloseNormal_Zub.png", zones[i]);
    toolTip = addHiddenAt(this, "CloseNormal_Zub.png", {54, 345});

    // The MoveTo targets the place where the hand already is, so it only adds 0.1 s of waiting. A
    // cycle lasts 0.1 + 0.2 + 0.5 + 0.5 + 0.5 = 1.8 s.
    sceneHintHand = addHiddenAt(this, "Hand_P_1_Zub.png", {377, 338}, 100);
    // The tap hint pulses over the puppy from 0.3 s on, until the first touch takes it away.
    sceneHintHand->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(0.1f, {377, 338}), DelayTime::create(0.2f), Show::create(), ScaleTo::create(0.5f, 0.8f),
        DelayTime::create(0.5f), ScaleTo::create(0.5f, 1))));
    // The 0.3 s equals the hand's 0.1 + 0.2 before its first Show, so sound and hand start
    // together.
    runAction(Sequence::create(DelayTime::create(0.3f),
                               CallFunc::create([] { AudioEngine::play2d("Dog_Animation_Sound_5.mp3", false, 1); })));

    indicationArrow = addArrow(this, {697, 186});
    // The position is copied once, so an arrow does not follow its bit. Bit 1 at (393.022,
    // 440.661) puts its arrow at (393.022, 485.661).
    for (int i = 1; i <= 4; ++i) foodArrows[i] = addArrow(this, foodBits[i]->getPosition() + Vec2{0, 45});
    // Cavities are placed in mouthLayer and arrows on the screen, so the 25 above holds once the
    // layer is at scale 1 and unmoved.
    for (int i = 1; i <= 6; ++i) cavityArrows[i] = addArrow(this, cavities[i]->getPosition() + Vec2{0, 25});
    toolEndBurstB = addStopped(this, "tool_end_ezu_7.plist", kParticleCorner);
    toolEndBurstA = addStopped(this, "tool_end_ezu_1.plist", kParticleCorner);
    headAnim = addHiddenAt(this, "Zub_Head_Anim_1.png", {403.455139f, 888.899414f});
    headInjury = addHiddenAt(this, "Zub_Head_Injury.png", {387.071167f, 786.038879f});
}

// The scheduler passes a time that is not needed here.
void Dentist_dorvel::touchMethod(float) { touchLock = 0; }
