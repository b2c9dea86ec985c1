// The washroom's build in the order of its node table, with the puppy skeletons and their slot
// log, and the small routines every step shares.
#include "activities/washroom/Toilet_View.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/activity_screen.h"
#include "activities/common/opacity_state.h"
#include "activities/common/puppy_skeleton.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/tool_progress_bar.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"

#include <cstdio>
#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;

namespace {

// Builds the whole washroom once, in init, and leaves it waiting for the step driver. The room is
// put straight onto this layer, while the close-ups are child layers at scale zero and the trays
// start left of the screen or at ParkSpot. Later steps therefore move, show or scale nodes that
// already exist, reaching them through the public fields filled here. The chosen character must be
// stored before the builders run, because skeletons and hand pictures are picked by it. Touch
// listening and the first scheduled step come after the builders, so handlers find their nodes in
// place.
constexpr const char* kLogTag = "Toilet_View";

// Fills a printf pattern with one or two numbers, so numbered("%d_hand_%d_toiletViewVarn.png", 3,
// 2) gives "3_hand_2_toiletViewVarn.png". A pattern with a single %d simply ignores b. snprintf
// cuts the text at 95 characters plus the terminator, so a longer file name would be shortened
// without notice.
std::string numbered(const char* format, int a, int b = 0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// With `endless` set, the infinite duration overrides the one in the plist; otherwise the file's
// own duration stands. `visible` is separate from emission: a hidden system still has to be
// stopped by the caller if it should not run yet.
ParticleSystemQuad* addParticle(Node* parent, const char* file, Vec2 position, bool endless, bool visible) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    if (endless) p->setDuration(ParticleSystemQuad::kDurationInfinity);
    p->setPosition(position);
    p->setVisible(visible);
    parent->addChild(p);
    return p;
}

// A close-up or pop-up layer: parked and closed until its step opens it.
Layer* addClosedLayer(Node* parent) {
    Layer* layer = Layer::create();
    layer->setPosition(ParkSpot);
    // Opening such a layer takes two changes, the position back to the origin and the scale up to
    // 1, as touchBeganBath does for the bath. Either one alone leaves it unseen.
    layer->setScale(0);
    parent->addChild(layer);
    return layer;
}

// A tap drip: falls to the floor, plays its drop, and comes back after `rest`.
void startDrip(Sprite* drip, float rest) {
    // The drip is hidden before the 0.1 s trip back up, so the child never sees it rise, and it
    // stays hidden for `rest`. One round lasts 1 + 0.1 + rest seconds: 1.6 s for a rest of 0.5 and
    // 2.1 s for a rest of 1, which keeps the two drips from falling in step.
    drip->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(1, {247, 494}), kit::call([] { EffectPlayer::getInstance()->playEffect("drop.mp3"); }),
        Hide::create(), MoveTo::create(0.1f, {240, 601}), DelayTime::create(rest), Show::create())));
}

}  // namespace

Scene* Toilet_View::createScene() { return kit::sceneHolding(create()); }

Toilet_View* Toilet_View::create() { return createAutoreleased<Toilet_View>(); }

// The effect player's loops outlive a scene, so a shower or spray still running when the child
// leaves through the top bar would go on in the next screen.
Toilet_View::~Toilet_View() {
    // Zero is the field's starting value and means that no step has stored a sound id yet, so
    // there is nothing to stop.
    if (loopSoundId != 0) EffectPlayer::getInstance()->stopEffect(static_cast<int>(loopSoundId));
}

bool Toilet_View::init() {
    if (!Layer::init()) return false;
    kit::TopBarLayout bar;
    bar.youtube = {52, 872};
    // This y lies far below the screen, so the next button is out of reach while the activity
    // starts.
    bar.next = {352, -9720};
    kit::openActivityScreen(this, "ToiletViewScreen", Coin_Panal_Toilet_View, bar);
    Hand_Indication_Toilet_View = Hand_Indication::create();
    // The hint may be missing, which is why the touch code tests this pointer again before using
    // it. Its z order of 10 is given explicitly, since it is added before the room it has to point
    // at.
    if (Hand_Indication_Toilet_View) addChild(Hand_Indication_Toilet_View, 10);
    // Must be set before the builders: puppySkeleton and the hand pictures in buildBasinCloseUp
    // read it to choose their files.
    WhichCharacter = which_selected;

    buildRoom();
    buildStandPopup();
    buildToiletCloseUp();
    buildBasinCloseUp();
    buildBathCloseUp();
    buildBathTrays();

    // Loading these ahead keeps their first play from having to fetch the file in the middle of a
    // step.
    for (const char* effect : {"2_shower.mp3", "snd_Soap_Rub.mp3", "tap_water_sound.mp3", "TV_water_throw.mp3",
                               "ToiletFlush.mp3", "drop.mp3"})
        EffectPlayer::getInstance()->preloadEffect(effect);

    buildDrops();
    // One second apart after a one-second wait, the first run plus 15 repeats make 16 calls, the
    // same number as kWaterDrops. Change the two together.
    schedule(&Toilet_View::DropAction, 1, 15, 1);
    buildExtraTrays();

    kit::listenForTouches(this, true, true);
    viewScale(this);
    // A zero delay leaves the first step to the scheduler, so it starts after init has returned
    // and not in the middle of it.
    scheduleOnce(&Toilet_View::standFallenAction, 0);
    return true;
}

// Character 1 has file names of its own without a number; the others follow the pattern, so
// character 3 loads pet_care_spine_3.json with pet_care_spine_3.atlas. Each call makes a new
// skeleton, which lets the toilet, the tub and the final puppy hold separate poses and speeds.
SkeletonAnimation* Toilet_View::puppySkeleton() const {
    std::string json = "petCareSpine_Varn.json";
    std::string atlas = "petCareSpine_Varn.atlas";
    if (WhichCharacter != 1) {
        json = numbered("pet_care_spine_%d.json", WhichCharacter);
        atlas = numbered("pet_care_spine_%d.atlas", WhichCharacter);
    }
    return SkeletonAnimation::createWithJsonFile(json, atlas, 1);
}

void Toilet_View::buildRoom() {
    background = addSpriteAt(this, "bg_ToiletView_Varn.png", {384, 512});
    tapOnOff = addSpriteAt(this, "tap_on_off_ToiletView_Varn.png", {252, 671});
    bathtub = addSpriteAt(this, "bathtub_ToiletView_Varn.png", {694, 571});
    basin = addSpriteAt(this, "basin_ToiletView_Varn.png", {423, 711});
    puddles[1] = addSpriteAt(this, "water_1_ToiletView_Varn.png", {296, 354});
    puddles[2] = addSpriteAt(this, "water_2_ToiletView_Varn.png", {246, 485});
    for (int k = 1; k <= 2; ++k) {
        tapDrips[k] = addSpriteAt(this, "common_drop_toiletViewVarn.png", {240, 601});
        tapDrips[k]->setScaleX(0.9f);
        // Different rests give the drips different periods, although both start from the same
        // spot.
        startDrip(tapDrips[k], k == 1 ? 0.5f : 1.f);
    }
    toilet = addSpriteAt(this, "toilet_ToiletView_Varn.png", {40, 618});

    // This skeleton is loaded from the first character's files whatever WhichCharacter says; it
    // does not go through puppySkeleton.
    walkingPuppy = SkeletonAnimation::createWithJsonFile("petCareSpine_Varn.json", "petCareSpine_Varn.atlas", 1);
    walkingPuppy->setScale(1);
    walkingPuppy->setPosition(-300, 188);
    walkingPuppy->setTimeScale(0.2f);
    walkingPuppy->setAnimation(1, "Walk", true);
    addChild(walkingPuppy);
    // Needs walkingPuppy to exist already. From here on the walk loop runs with each slot at zero
    // alpha, so the puppy is not drawn even if it is moved into the room.
    Hide_All_Slot();
    runAction(Sequence::create(
        DelayTime::create(0), kit::call([] { playEffect("splash_on_wate1r.mp3"); }), DelayTime::create(1),
        kit::call([] { playEffect("glass-slide.mp3"); })));

    smallStand = addSpriteAt(this, "stand_small_ToiletView_Varn.png", {369, 25});
    smallStand->setRotation(-73);
    // Entry 0 is a filler so that the table shares the 1..3 numbering of the fields and the
    // picture names. The other position tables with an empty first entry work the same way.
    constexpr Vec2 toolAt[4] = {{}, {400, 88}, {474, 192}, {331, 177}};
    for (int k = 1; k <= 3; ++k) {
        standTools[k] = addSpriteAt(this, numbered("stand_tool_%d_ToiletView_Varn.png", k), ParkSpot);
        standTools[k]->setPosition(toolAt[k]);
    }
    // bottleMoved compares the held bottle with this ring's box to decide when pouring starts, so
    // moving or resizing the ring moves the place where the bottle has to be brought.
    pourTarget = addHiddenAt(this, "Ring_Indicator_Varn_Black.png", {222, 558}, 20);
    soundGuard = addHiddenAt(this, "hand_toiletView.png", ParkSpot, 20);

    // The x of 53 - 215 is -162, which is 215 to the left of 53 and puts the panel's centre beyond
    // the left edge until it is called for.
    kit::ToolProgressBarLook look{"progressbar_1Puppy_Care_Varn.png", {53 - 215, 626}, 10,
                                  "progressbar_2Puppy_Care_Varn.png", {}, {0.5f, 0.5f}};
    kit::addToolProgressBar(this, look, progressBack, progressBar);
    const Size back = progressBack->getContentSize();
    // The bar is placed by half the panel's content size, which centres it in the panel's own
    // space. That size is known only after addToolProgressBar has filled in both pointers.
    progressBar->setPosition(back.width / 2, back.height / 2);
    progressBack->setOpacity(OpacityState::Free);

    constexpr Vec2 fallenAt[7] = {{}, {247, 287}, {91, 90}, {678, 264}, {701, 100}, {124, 211}, {511, 300}};
    for (int k = 1; k <= 6; ++k)
        fallenItems[k] = addHiddenAt(this, numbered("fallen_tool_%d_ToiletView_Varn.png", k), fallenAt[k]);
}

void Toilet_View::buildStandPopup() {
    standLayer = addClosedLayer(this);
    bigStand = addSpriteAt(standLayer, "big_stand_toiletView.png", {384, 512});
    constexpr Vec2 shadowAt[7] = {{}, {589, 459}, {438, 426}, {293, 459}, {348, 689}, {399, 597}, {526, 720}};
    constexpr Vec2 thumbAt[7] = {{}, {372, 100}, {172, 202}, {665, 237}, {648, 76}, {117, 81}, {414, 234}};
    // Shadows, thumbs and pictures are added in three passes, not one per item, so that all six of
    // one kind come before the next kind in the layer's child order. Merging the loops would let
    // one item's shadow follow another item's thumb.
    for (int k = 1; k <= 6; ++k)
        itemShadows[k] = addHiddenAt(standLayer, numbered("standShadow_%d_varn.png", k), shadowAt[k]);
    for (int k = 1; k <= 6; ++k) {
        itemThumbs[k] = addSpriteAt(standLayer, numbered("standitemThumb_%d_Varn.png", k), thumbAt[k]);
        // The opacity holds a named OpacityState value, so a fade run on a thumb would overwrite
        // that state as well as its look.
        itemThumbs[k]->setOpacity(OpacityState::Free);
    }
    for (int k = 1; k <= 6; ++k)
        itemPictures[k] = addSpriteAt(standLayer, numbered("standUseItem_%d_Varn.png", k), ParkSpot);
    // The mop belongs to the room and not to standLayer, so closing or scaling the pop-up leaves
    // it alone. It waits left of the screen.
    mop = addSpriteAt(this, "mop_toiletViewVarn.png", {-150, 314});
}

void Toilet_View::buildToiletCloseUp() {
    toiletLayer = addClosedLayer(this);
    toiletZoom = addSpriteAt(toiletLayer, "toilet_zoom_ToiletView_Varn.png", {384, 512});
    flushButton = addSpriteAt(toiletLayer, "flush_ToiletView_Varn.png", {695, 901});
    poopParticle = addParticle(toiletLayer, "Poop.plist", {279, 513}, true, false);

    toiletPuppy = puppySkeleton();
    toiletPuppy->setPosition(425, 465);
    // A scale of -1 on x mirrors the puppy without changing its size.
    toiletPuppy->setScaleX(-1);
    toiletPuppy->setTimeScale(0.1f);
    toiletPuppy->setAnimation(1, "sad", true);
    toiletLayer->addChild(toiletPuppy);
    kit::SlotDumpLog(toiletPuppy, kLogTag, "toiletCharacter->findSlot(\"", "\")->color.a=0;");
    for (const std::string& name : toiletPuppy->animationNames()) engine::log(kLogTag, "animation name %s", name.c_str());

    finalPuppy = puppySkeleton();
    finalPuppy->setPosition(211, 237);
    finalPuppy->setScaleX(-1);
    finalPuppy->setTimeScale(0.1f);
    finalPuppy->setAnimation(1, "animation", true);
    // Stays hidden until the last shower is turned off in touchBeganBath, which shows it before
    // the closing step runs. It hangs on this layer, so it does not vanish when the toilet
    // close-up shuts.
    finalPuppy->setVisible(false);
    addChild(finalPuppy);
}

void Toilet_View::buildBasinCloseUp() {
    basinLayer = addClosedLayer(this);
    basinZoom = addSpriteAt(basinLayer, "basin_zoom_ToiletView_Varn.png", {384, 512});
    basinTap = addSpriteAt(basinLayer, "tap_ToiletView_Varn.png", {390, 547});
    basinTapHandle = addHiddenAt(basinLayer, "shower_handle_ToiletView_Varn.png", {205, 515});
    // Hand 2 is added before hand 1 on purpose of order: swapping the lines would swap which of
    // them comes later among the layer's children.
    hands[2] = addSpriteAt(basinLayer, numbered("%d_hand_%d_toiletViewVarn.png", WhichCharacter, 2), ParkSpot);
    hands[1] = addSpriteAt(basinLayer, numbered("%d_hand_%d_toiletViewVarn.png", WhichCharacter, 1), ParkSpot);
    hands[1]->setPosition(308, 154);
    hands[2]->setPosition(491, 146);
    // Positions are in each hand's own space because the bubbles are children of the hand and
    // travel with it. Rows follow the 1-based hand number, but columns start at 0, hence the j - 1
    // below: handBubbles[1][1] sits at {44, 316} and handBubbles[2][13] at {144, 395}.
    constexpr Vec2 bubbleAt[3][kHandBubbles] = {
        {},
        {{44, 316}, {79, 348}, {133, 369}, {217, 347}, {241, 290}, {64, 275}, {95, 227}, {172, 227}, {116, 307},
         {136, 267}, {169, 327}, {184, 272}, {202, 311}},
        {{98, 230}, {166, 244}, {216, 356}, {222, 313}, {212, 256}, {180, 291}, {173, 363}, {113, 277}, {151, 290},
         {121, 330}, {106, 369}, {138, 234}, {144, 395}},
    };
    for (int h = 1; h <= 2; ++h)
        for (int j = 1; j <= kHandBubbles; ++j) {
            handBubbles[h][j] = addSpriteAt(hands[h], "bubble_partical_ToiletView_Varn.png", bubbleAt[h][j - 1]);
            handBubbles[h][j]->setOpacity(0);
        }
    soapStand = addSpriteAt(basinLayer, "soap_stand_ToiletView_Varn.png", {614, 500});
    soap = addSpriteAt(basinLayer, "soap_ToiletView_Varn.png", {630, 521});
    // As a child of the soap, the bubble stream follows it without being moved itself.
    soapBubbles = addParticle(soap, "bathBubbles.plist", {88.290894f, 59.648376f}, true, false);
    tapWater = addParticle(basinLayer, "tapWater.plist", {425, 571}, true, false);
}

void Toilet_View::buildBathCloseUp() {
    bathLayer = addClosedLayer(this);
    bathBackground = addSpriteAt(bathLayer, "bath_bg_toiletView.png", {384, 512});
    // The child order matters here: tub back, puppy, foam and shampoo, then tub front. The puppy
    // and its bubbles sit between the two halves of the tub, and the handle and curtain come after
    // both.
    tubBack = addSpriteAt(bathLayer, "tub_back_ToiletView_Varn.png", {391, 517});
    tubPuppy = puppySkeleton();
    tubPuppy->setPosition(411, 367);
    tubPuppy->setScale(-0.9f, 0.9f);
    tubPuppy->setTimeScale(0.05f);
    tubPuppy->setAnimation(1, "sad", true);
    bathLayer->addChild(tubPuppy);
    constexpr Vec2 tubAt[kTubBubbles] = {
        {389, 766}, {430, 785}, {474, 794}, {516, 784}, {503, 739}, {454, 745}, {397, 730}, {435, 697}, {468, 667},
        {497, 628}, {540, 610}, {581, 675}, {550, 733}, {431, 632}, {382, 611}, {394, 576}, {454, 572}, {342, 621},
        {325, 660}, {318, 703}, {336, 739}, {360, 714}, {476, 705}, {495, 573}, {582, 714}, {558, 769}, {475, 765},
        {462, 634}, {411, 604}, {456, 597}, {528, 579}, {430, 750}, {357, 761}, {406, 568}, {547, 631}};
    for (int k = 1; k <= kTubBubbles; ++k) {
        tubBubbles[k] = addSpriteAt(bathLayer, "bubble_partical_ToiletView_Varn.png", tubAt[k - 1]);
        // The bubbles are present but clear; tubSoapMoved raises their opacity bit by bit and the
        // first shower fades them out again.
        tubBubbles[k]->setOpacity(0);
    }
    hairShampoo = addSpriteAt(bathLayer, "shampooOnHair_toiletViewVarn.png", {456, 775});
    hairShampoo->setOpacity(0);
    waterSideParticle = addParticle(bathLayer, "WaterSideParticel.plist", {175, 782}, true, false);
    foamParticle = addParticle(bathLayer, "background bubbles.plist", {445, 441}, false, false);
    // Set up as a four-second burst, then stopped and hidden. bottleMoved has to undo both,
    // restarting the system and making it visible.
    foamParticle->setDuration(4);
    foamParticle->stopSystem();
    tubFront = addSpriteAt(bathLayer, "tub_front_ToiletView_Varn.png", {391, 517});
    showerHandle = addSpriteAt(bathLayer, "shower_handle_ToiletView_Varn.png", {63, 598});
    curtain = addSpriteAt(bathLayer, "curtain_ToiletView_Varn.png", {869, 422});
}

void Toilet_View::buildBathTrays() {
    // Each tool comes as a pair: a thumb that waits at x -300 for its tray to arrive, and an
    // in-hand sprite at ParkSpot that takes over while the child drags. Particles hang on the
    // in-hand sprite so that they follow the finger.
    toolPlate = addSpriteAt(this, "plat_toiletViewVarn.png", {-300, 101});
    soapThumb = addSpriteAt(this, "soap_thumb_ToiletView_Varn.png", {-300, 101});
    soapInHand = addSpriteAt(this, "soap_thumb_ToiletView_Varn.png", ParkSpot);
    soapInHandBubbles = addParticle(soapInHand, "bathBubbles.plist", {62.161926f, 46.428314f}, true, false);
    soapInHandBubbles->setScale(0.5f);
    shampooThumb = addSpriteAt(this, "shampoo_thumb_ToiletView_Varn.png", {-300, 172});
    shampooInHand = addSpriteAt(this, "shampoo_use_1_ToiletView_Varn.png", ParkSpot);
    sprayParticle = addParticle(shampooInHand, "spray_shampoo.plist", {31, 122}, true, false);
    spongeThumb = addSpriteAt(this, "sponge_thumb_ToiletView_Varn.png", {-300, 93});
    spongeInHand = addSpriteAt(this, "sponge_use_ToiletView_Varn.png", ParkSpot);
    spongeBubbles = addParticle(spongeInHand, "bathBubbles.plist", {62.161926f, 46.428314f}, true, false);
    spongeBubbles->setScale(0.5f);
}

void Toilet_View::buildDrops() {
    tapHint = addSpriteAt(this, "hand-pointer_puppyCareVarn.png", ParkSpot);
    tapHint->setScale(0);
    // The anchor sits near the top of the picture, so a position given to the hint marks a point
    // close to the upper end of the hand and not its middle.
    tapHint->setAnchorPoint({0.5f, 0.9f});
    tapHint->setOpacity(0);
    constexpr Vec2 dropAt[kWaterDrops] = {{254, 303}, {323, 311}, {383, 257}, {322, 252}, {240, 241}, {285, 211},
                                          {362, 203}, {464, 307}, {533, 315}, {566, 263}, {509, 264}, {458, 233},
                                          {440, 175}, {541, 215}, {493, 188}, {386, 318}};
    for (int k = 1; k <= kWaterDrops; ++k) {
        waterDrops[k] = addSpriteAt(this, "common_drop_toiletViewVarn.png", dropAt[k - 1]);
        waterDrops[k]->setOpacity(0);
    }
}

void Toilet_View::buildExtraTrays() {
    // The offsets of 500 keep the on-screen x readable: 138 - 500 starts the tissue at -362 and
    // 169 - 500 starts the bottle at -331, both left of the screen.
    tissueThumb = addSpriteAt(this, "tissue_thumb.png", {138 - 500, 130});
    // The plate is a child of the thumb and slides with it, one z step lower than the thumb's own
    // order.
    tissuePlate = addSpriteAt(tissueThumb, "plat_toiletViewVarn.png", {113, 33}, tissueThumb->getLocalZOrder() - 1);
    tissueInHand = addSpriteAt(this, "Tissue_Use.png", ParkSpot);
    bottleThumb = addSpriteAt(this, "bubble_bottle_thumb.png", {169 - 500, 177});
    bottleThumb->setFlippedX(true);
    bottleInHand = addSpriteAt(this, "bubble_bottle_use_1.png", ParkSpot);
    pourParticle = addParticle(bottleInHand, "bubbleSoapPouring.plist", {6, 121}, false, true);
    pourParticle->setRotation(-30);
    // Unlike the foam, this system is left visible and merely stopped, so a resetSystem in
    // bottleMoved is enough to start the pour.
    pourParticle->stopSystem();
}

void Toilet_View::onKeyReleased(KeyCode, Event*) {}

// Clears the alpha slot by slot instead of hiding the whole node, so single parts can be brought
// back by their own alpha. The names are logged first, and a name that finds no slot is passed
// over.
void Toilet_View::Hide_All_Slot() {
    for (const std::string& name : walkingPuppy->animationNames()) engine::log(kLogTag, "animation name %s", name.c_str());
    kit::SlotDumpLog(walkingPuppy, kLogTag, "slipCharacter->findSlot(\"", "\")->color.a=0;");
    for (const std::string& name : walkingPuppy->slotNames())
        if (SkeletonSlot* slot = walkingPuppy->findSlot(name)) slot->color.a = 0;
}

void Toilet_View::Show_Character_Body_Slot() {}

// Static, so that lambdas without a capture can call it from inside an action sequence.
void Toilet_View::playEffect(const char* file) { EffectPlayer::getInstance()->playEffect(file); }
