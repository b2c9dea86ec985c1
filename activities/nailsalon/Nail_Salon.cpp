// The nail salon's build, in the order of its node table: every picture of every stage is made
// at once, later stages wait hidden or parked 1000 below their homes until ToolCome slides them in.
#include "activities/nailsalon/Nail_Salon.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/activity_screen.h"
#include "activities/common/opacity_state.h"
#include "activities/common/picture_names.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Hand_Indication.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"

#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;
using kit::numbered;

namespace {

// Builds the salon screen once, in init, and hands over to ToolCome for the first stage. The build
// methods run in a fixed order, which also settles what is drawn over what among nodes of equal z.
// Tools come in pairs, a thumb parked below the screen and a hidden sprite for use already
// standing at the thumb's home. Polishes and bracelets get badges that applyBadgeRule hides
// according to stored settings, and the unlock popup is made last of the groups, shrunk to
// nothing.
constexpr Vec2 kParked{0, -1000};

// Callers pass the home, not the start: a home of {180, 100} puts the sprite at {180, -900}, and a
// rise of 1000 brings it exactly there.
Sprite* addParked(Node* parent, const std::string& picture, Vec2 home, int z = 0) {
    return addSpriteAt(parent, picture, home + kParked, z);
}

// Entry 0 is a filler in these tables, so nails, thumbs and gems can be counted from 1. The big
// and the small nails share these points, so one can replace the other without a jump.
constexpr Vec2 kNailPoints[5] = {{}, {634, 484}, {487, 349}, {272, 358}, {127, 487}};
constexpr Vec2 kPolishRow[6] = {{}, {166, 98}, {272, 102}, {382, 101}, {491, 103}, {591, 100}};
constexpr Vec2 kGemHomes[6] = {{}, {157, 106}, {266, 108}, {387, 104}, {497, 105}, {596, 104}};

}  // namespace

Nail_Salon::~Nail_Salon() = default;

Scene* Nail_Salon::createScene() { return kit::sceneHolding(create()); }

Nail_Salon* Nail_Salon::create() { return createAutoreleased<Nail_Salon>(); }

bool Nail_Salon::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("NailSalonViewScreen", "NailSalonViewScreen");
    viewScale(this);
    Velmora::removeVelmoraRewardListener();

    Hand_Nail_Salon = Hand_Indication::create();
    if (Hand_Nail_Salon) addChild(Hand_Nail_Salon, 10);
    kit::TopBarLayout bar;
    bar.play = {52, 882};
    bar.youtube = {52, 792};
    // The y of -9720 keeps this button far below the screen.
    bar.next = {252, -9720};
    kit::layTopBar(this, coin_Nail_Salon, bar);

    // Slots 1 to 7 get the tags 0, 1000, 2000 and so on up to 6000.
    for (int k = 1; k <= 7; ++k) slotTag[k] = 1000 * (k - 1);
    nailCentres = {Vec2{}, Vec2{640, 506}, Vec2{489, 389}, Vec2{275, 385}, Vec2{122, 512}};
    // Has to be set before buildPaw, which puts the number into its picture names; nailCentres
    // must likewise be filled before buildNails.
    puppyNumber = which_selected;

    buildPaw();
    buildCareTools();
    buildNails();
    buildPanels();
    buildUnlockPopup();

    progressBack = addHiddenAt(this, "Progress_1_mirsa.png", {43, 546}, 1);
    progressBar = ProgressTimer::create(Sprite::create("Progress_2_mirsa.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    // A change rate of {0, 1} with the midpoint at y 0 makes the bar fill upwards from its bottom
    // edge at full width.
    progressBar->setBarChangeRate({0, 1});
    progressBar->setMidpoint({0.5f, 0});
    progressBar->setPercentage(0);
    progressBar->setPosition(26, 239);
    // As a child of progressBack the bar is placed in that picture's space and stays unseen as
    // long as its parent is hidden.
    progressBack->addChild(progressBar, 1);
    sceneHand = addHiddenAt(this, "Hand_P_1.png", {265, 37}, 10);
    toolHitBox = addHiddenAt(this, "CloseNormal.png", {523, 563}, 10);
    toolHitBox->setScale(2);
    constexpr Vec2 probes[13] = {{},         {94, 475},  {114, 511}, {141, 545}, {251, 338}, {277, 376}, {280, 422},
                                 {485, 427}, {487, 388}, {498, 341}, {623, 541}, {637, 503}, {664, 462}};
    // The probes go in threes round the nail centres, but in reverse order: 1 to 3 lie by nail 4,
    // 4 to 6 by nail 3, 7 to 9 by nail 2 and 10 to 12 by nail 1.
    for (int p = 1; p <= 12; ++p) {
        paintProbes[p] = addHiddenAt(this, "CloseNormal.png", probes[p]);
        paintProbes[p]->setScale(0.8f);
        paintProbes[p]->setOpacity(255);
    }

    // The first stage starts once the groups above exist. heldGem is made only afterwards, so step
    // 1 runs without it.
    ToolCome(1);

    // Made without a picture; it needs a texture before it is shown.
    heldGem = Sprite::create();
    heldGem->setPosition(491, 510);
    heldGem->setScale(0.6f);
    heldGem->setVisible(false);
    addChild(heldGem, 10);

    kit::listenForTouches(this, true, true);
    return true;
}

// The order here is the stacking: the nails lie between pawBase and paw, and the dust, cuts and
// blood come on top of both. Moving a line changes what covers what.
void Nail_Salon::buildPaw() {
    background = addSpriteAt(this, "BG_mirsa.png", {384, 512});
    backgroundTop = addSpriteAt(this, "BG2_mirsa.png", {384, 512});
    // A puppy number with no pictures (0 or 5) leaves the paw as the engine's placeholder.
    pawBase = addHiddenAt(this, numbered("Paw_B_%d_mirsa.png", puppyNumber), {382, 652});
    for (int k = 1; k <= 4; ++k) bigNails[k] = addSpriteAt(this, numbered("Big_Nail_%d_mirsa.png", k), kNailPoints[k]);
    constexpr Vec2 edges[5] = {{}, {652, 457}, {496, 320}, {263, 331}, {102, 458}};
    for (int k = 1; k <= 4; ++k) nailRoughEdges[k] = addHiddenAt(this, numbered("nail_shape_1%d.png", k), edges[k]);
    // Hidden at the same points as the big nails, ready to take their place.
    for (int k = 1; k <= 4; ++k) smallNails[k] = addHiddenAt(this, numbered("Small_Nail%d_mirsa.png", k), kNailPoints[k]);
    paw = addSpriteAt(this, numbered("Paw_%d_mirsa.png", puppyNumber), {382, 652});
    dust = addSpriteAt(this, "Dust_mirsa.png", {410, 667});
    dust->setOpacity(255);
    constexpr Vec2 cuts[5] = {{}, {558, 753}, {294, 851}, {261, 585}, {454, 478}};
    for (int k = 1; k <= 4; ++k) pawCuts[k] = addSpriteAt(this, numbered("cut_1%d.png", k), cuts[k]);
    pawCuts[4]->setRotation(-35);
    constexpr Vec2 blood[5] = {{}, {580, 754}, {299, 873}, {262, 603}, {457, 490}};
    for (int k = 1; k <= 4; ++k) bloodSpots[k] = addSpriteAt(this, numbered("blood_%d_mirsa.png", k), blood[k]);
}

// Each hidden tool stands at the home of its thumb, so once the thumb has slid in, the two
// coincide and can be swapped in place.
void Nail_Salon::buildCareTools() {
    tweezerThumb = addParked(this, "Tweezer_Thumb_mirsa.png", {180, 100});
    cottonThumb = addParked(this, "Cotton_Thumb_mirsa.png", {370, 100});
    sprayThumb = addParked(this, "Water_Spray_Thumb_mirsa.png", {560, 100});
    // The two tweezer pictures share a place and a turn of -20 but are added on either side of the
    // shards, so a shard is drawn over this one and under tweezerUse1, as if held between them.
    tweezerUse2 = addHiddenAt(this, "Tweezer_Use_2_mirsa.png", {180, 100});
    tweezerUse2->setRotation(-20);
    constexpr Vec2 shards[5] = {{}, {580, 753}, {304, 869}, {263, 600}, {461, 490}};
    // The hidden boxes take the same points as the shards, at z 10, and stay there when a shard
    // picture is moved.
    for (int k = 1; k <= 4; ++k) shardHitBoxes[k] = addHiddenAt(this, "CloseNormal.png", shards[k], 10);
    for (int k = 1; k <= 4; ++k) glassShards[k] = addSpriteAt(this, numbered("Glass_%d_mirsa.png", k), shards[k]);
    tweezerUse1 = addHiddenAt(this, "Tweezer_Use_1_mirsa.png", {180, 100});
    tweezerUse1->setRotation(-20);
    cottonTool = addHiddenAt(this, "Cotton_Use1_mirsa.png", {370, 100});
    // Placed in the cotton tool's own space, so it travels and hides with the tool; the spray
    // particle below hangs on its tool in the same way.
    cottonStain = addHiddenAt(cottonTool, "Cotton_Use2_mirsa.png", {152, 141});
    wetFilm = addSpriteAt(this, "Full_Water_mirsa.png", {410, 667});
    // Visible but fully transparent, so it appears through its opacity and not through setVisible.
    wetFilm->setOpacity(0);
    sprayTool = addHiddenAt(this, "Water_Spray_Use1_mirsa.png", {560, 100});
    sprayParticle = ParticleSystemQuad::create("spray_bathroom.plist");
    sprayParticle->setPosition(45, 199);
    sprayParticle->setVisible(false);
    sprayTool->addChild(sprayParticle);
    tissueThumb = addParked(this, "Tissue_Thumb_mirsa.png", {278, 100});
    tissueTool = addHiddenAt(this, "Tissue_Use_mirsa.png", {278, 100});
    bandageThumb = addParked(this, "bannded_Thumb_mirsa.png", {478, 100});
    for (int k = 1; k <= 4; ++k) bandageStrips[k] = addHiddenAt(this, numbered("11%d.png", k), {478, 100});
    // The cutter and the shaper use the homes of the tissue and the bandage, {278, 100} and {478,
    // 100}, so the earlier pair has to be gone before these slide in.
    cutterThumb = addParked(this, "Nail_Cuttar_Thumb_mirsa.png", {278, 100});
    cutterTool = addHiddenAt(this, "Nail_Cuttar_Use1_mirsa.png", {278, 100});
    shaperThumb = addParked(this, "Shaper_Thumb_mirsa.png", {478, 100});
    shaperTool = addHiddenAt(this, "NailShaper_Use.png", {478, 100});
    constexpr Vec2 pieces[5] = {{}, {668, 422}, {503, 294}, {266, 295}, {86, 432}};
    for (int k = 1; k <= 4; ++k) cutNailPieces[k] = addHiddenAt(this, "Cut_Nail_mirsa.png", pieces[k]);
    constexpr Vec2 nailBoxes[5] = {{}, {664, 454}, {495, 324}, {263, 330}, {93, 459}};
    for (int k = 1; k <= 4; ++k) nailHitBoxes[k] = addHiddenAt(this, "CloseNormal.png", nailBoxes[k], 10);
    whiteFlash = addSpriteAt(this, "White_Screen_eating.png", {384, 512});
    // Scale 0 hides the picture although it counts as visible; it covers the screen only once it
    // is scaled up.
    whiteFlash->setScale(0);
}

void Nail_Salon::buildNails() {
    for (int k = 1; k <= 4; ++k) nailOutline[k] = addHiddenAt(this, numbered("Nail_Shape_%d_mirsa.png", k), nailCentres[k]);
    paintOverlay = Sprite::create();
    paintOverlay->setPosition(384, 512);
    addChild(paintOverlay);
    // The clips and their stencils stay at the layer's origin, so dots laid at layer points lie
    // under the brush tip whatever the banner squeeze does to the layer.
    for (int k = 1; k <= 4; ++k) {
        // The stencil starts empty, and a clipping node shows its child only where the stencil has
        // been drawn. The colour is therefore unseen at first and appears dot by dot.
        nailStencil[k] = DrawNode::create();
        nailStencil[k]->setLineWidth(2);
        nailClip[k] = ClippingNode::create(nailStencil[k]);
        // Nails start with colour 1; the second number in the name is the colour, the first the
        // nail.
        nailColourSprite[k] = Sprite::create(numbered("Nail_Shape_%d_%d_mirsa.png", k, 1));
        nailColourSprite[k]->setPosition(nailCentres[k]);
        nailClip[k]->addChild(nailColourSprite[k]);
        addChild(nailClip[k]);
    }
}

void Nail_Salon::buildPanels() {
    polishPanel = addParked(this, "Nail_Paint_Panal_mirsa.png", {383, 101});
    polishPanel->setScale(1.15f);
    polishNext = addHiddenAt(this, "Next_Mirsa.png", {723, 101}, 5);
    polishPrev = addHiddenAt(this, "Prev_Mirsa.png", {43, 101}, 5);
    // Ten polishes share five places: (i - 1) % 5 + 1 gives 1 for both polish 1 and polish 6, and
    // 5 for both 5 and 10. Only one group of five can be in view at a time.
    for (int i = 1; i <= 10; ++i)
        polishThumbs[i] = addParked(this, numbered("Nailpolish_Thumb_%d_mirsa.png", i), kPolishRow[(i - 1) % 5 + 1]);
    // Badges are siblings of the thumbs, not children, so they start parked at the same point but
    // must be moved along separately. A second loop puts them above all the thumbs.
    for (int i = 1; i <= 10; ++i) {
        polishBadges[i] = addSpriteAt(this, "Video_Button_mirsa.png", polishThumbs[i]->getPosition());
        polishBadges[i]->setScale(0.6f);
    }
    applyBadgeRule(polishBadges, "NailPolishLockOpen%d");
    polishBrush = addHiddenAt(this, "Nailpolish_1_mirsa.png", {177, 212});

    braceletPanel = addParked(this, "Bracelet_Panal_mirsa.png", {383, 101});
    braceletPanel->setScale(1.1f, 1.0f);
    braceletNext = addHiddenAt(this, "Next_Mirsa.png", {723, 101}, 5);
    braceletPrev = addHiddenAt(this, "Prev_Mirsa.png", {43, 101}, 5);
    // Odd numbers stand on the left and even ones on the right, so the ten bracelets overlap in
    // five pairs.
    for (int j = 1; j <= 10; ++j)
        braceletThumbs[j] = addParked(this, numbered("bracelet_Thumb%d_mirsa.png", j), j % 2 ? Vec2{259, 98} : Vec2{490, 98});
    for (int j = 1; j <= 10; ++j) {
        braceletBadges[j] = addSpriteAt(this, "Video_Button_mirsa.png", braceletThumbs[j]->getPosition());
        braceletBadges[j]->setScale(0.8f);
    }
    applyBadgeRule(braceletBadges, "BracletLockOpen%d");
    heldBracelet = addHiddenAt(this, "bracelet_USe10_mirsa.png", {383, 886});

    gemPanel = addParked(this, "Bracelet_Panal_mirsa.png", {383, 101});
    gemPanel->setScale(1.15f);
    gemNext = addHiddenAt(this, "Next_Mirsa.png", {723, 101}, 5);
    gemPrev = addHiddenAt(this, "Prev_Mirsa.png", {43, 101}, 5);
    for (int k = 1; k <= 7; ++k) {
        gemSlotArrows[k] = addHiddenAt(this, "Arrow_mirsa.png", ParkSpot);
        gemSlotArrows[k]->setScale(0.4f);
    }
    for (int g = 1; g <= 5; ++g) gemThumbs[g] = addParked(this, numbered("dimond_thume%d_mirsa.png", g), kGemHomes[g]);
    for (int k = 1; k <= 7; ++k) {
        gemSlots[k] = Sprite::create();
        // There are seven slots but only five homes; slots 6 and 7 go to ParkSpot, as indexing
        // kGemHomes with them would run past its end.
        gemSlots[k]->setPosition(k <= 5 ? kGemHomes[k] : ParkSpot);
        gemSlots[k]->setVisible(false);
        addChild(gemSlots[k]);
    }
    doneButton = addHiddenAt(this, "done_butoon.png", {710, 233});
}

// Hides badges and never shows one, so it expects them fresh and visible. The first two are hidden
// in any case, others when their stored value is at least 1; a missing key reads as 0 and keeps
// its badge. With LockManage off they all go. The format gets the item number, as in
// NailPolishLockOpen3.
void Nail_Salon::applyBadgeRule(std::array<Sprite*, 11>& badges, const char* keyFormat) {
    badges[1]->setVisible(false);
    badges[2]->setVisible(false);
    UserDefault* settings = UserDefault::getInstance();
    for (int k = 1; k <= 10; ++k)
        if (settings->getIntegerForKey(numbered(keyFormat, k), 0) >= 1) badges[k]->setVisible(false);
    if (!LockManage)
        for (int k = 1; k <= 10; ++k) badges[k]->setVisible(false);
}

void Nail_Salon::buildUnlockPopup() {
    unlockDim = ui::Button::create("black_image_mirsa.png");
    // Ten times the screen centre {384, 512}, so the dimmer waits well off the screen as well as
    // being transparent.
    unlockDim->setPosition(3840, 5120);
    unlockDim->setOpacity(0);
    addChild(unlockDim, 1000);
    unlockLayer = Layer::create();
    unlockLayer->setPosition(0, 0);
    // At scale 0 the popup and its buttons take up no room until it is scaled up. It shares z 1000
    // with the dimmer and is added later, so it lies on top.
    unlockLayer->setScale(0);
    addChild(unlockLayer, 1000);
    unlockPicture = addSpriteAt(unlockLayer, "unlock_item.png", {384, 512});
    // One listener serves both buttons; the tags 1 for watch and 2 for close tell the senders
    // apart.
    auto onButton = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
    unlockWatch = ui::Button::create("watch_btn.png");
    unlockWatch->setPosition(384, 335);
    unlockWatch->setTag(1);
    // The pulse starts now and repeats for ever, even while the popup is closed.
    unlockWatch->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1))));
    unlockWatch->addTouchEventListener(onButton);
    unlockLayer->addChild(unlockWatch);
    unlockClose = ui::Button::create("close_button.png");
    unlockClose->setPosition(570, 670);
    unlockClose->setTag(2);
    unlockClose->addTouchEventListener(onButton);
    unlockLayer->addChild(unlockClose);
}

void Nail_Salon::onKeyReleased(KeyCode, Event*) {}

void Nail_Salon::Tap_Sound() { kit::play("touch_.mp3"); }
