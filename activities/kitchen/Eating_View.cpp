// The kitchen's build: every node of all six dishes made at once and parked, hidden or at
// scale 0 until its step brings it in; the top bar, the flavour locks and their pop-up.
#include "activities/kitchen/Eating_View.h"

#include "activities/common/opacity_state.h"
#include "activities/common/puppy_skeleton.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"
#include "shell/ButtonAttention.h"

#include <cstdio>
#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;

namespace {

// Builds the kitchen in a fixed order: init adds the puppy, table and dish buttons, then one build
// method per dish, then the gauge, hand pointer, locks and pop-up. Each method keeps its nodes in
// members, with the arrays used from index 1 so that indexes can match picture numbers. Nodes of
// equal z draw in the order they were added, and the locks read positions set by buildMilk, so the
// calls cannot be shuffled freely. Once built, the touch listener and a delayed call to
// EatingItem_Random take over.
std::string numbered(const char* format, int n) {
    // snprintf cuts a longer name to 95 characters plus the terminator, so a longer file name
    // would come out shortened, not overrun the buffer.
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The parent keeps the emitter alive after addChild; the returned pointer is only for further
// set-up and for the caller's member.
ParticleSystemQuad* addParticle(Node* parent, const std::string& file, Vec2 position, int z = 0) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    p->setPosition(position);
    parent->addChild(p, z);
    return p;
}

// A sauce stream waits inside its bottle until the pour restarts it.
ParticleSystemQuad* addPour(Node* bottle, const std::string& file, Vec2 position, float scaleX, float scaleY) {
    // As a child of the bottle the stream moves and turns with it, and its position counts from
    // the bottle's lower left corner: {6, -6} lies just below that corner.
    ParticleSystemQuad* p = addParticle(bottle, file, position);
    p->setScale(scaleX, scaleY);
    p->stopSystem();
    return p;
}

}  // namespace

Scene* Eating_View::createScene() { return kit::sceneHolding(createAutoreleased<Eating_View>()); }

bool Eating_View::init() {
    if (!Layer::init()) return false;
    viewScale(this);
    Velmora::removeVelmoraRewardListener();
    Analytics::setCurrentScreen("EatingViewScreen", "EatingViewScreen");
    touchEndCount = 1;

    coinpanel_Eating_view = coin_panal::create();
    // If the bar cannot be created, the kitchen is still built, only without these buttons. At z
    // 50 the bar draws over the nodes added below with smaller z values.
    if (coinpanel_Eating_view) {
        addChild(coinpanel_Eating_view, 50);
        coinpanel_Eating_view->levelButton->setPosition(52, 972);
        coinpanel_Eating_view->moreGamesButton->setPosition(152, 972);
        coinpanel_Eating_view->playButton->setPosition(252, 972);
        coinpanel_Eating_view->youtubeButton->setPosition(352, 972);
        // The slots are 100 apart, from 52 to 452. This button keeps the fifth slot's x, but its y
        // of -9720 puts it far below the view.
        coinpanel_Eating_view->nextButton->setPosition(452, -9720);
    }

    background = addSpriteAt(this, "background_tolla.png", {384, 512});
    buildPuppy();
    // Added after the puppy at the same z, so the table covers the part of the puppy it overlaps.
    tableTop = addSpriteAt(this, "background_table.png", {383, 184});
    // Six buttons 123 apart: i = 1 gives x = 63 and i = 6 gives x = 678.
    for (int i = 1; i <= 6; ++i)
        dishButtons[i] = addSpriteAt(this, numbered("Cookie_Button%d_tolla.png", i), {123.f * i - 60, 69});
    thinkBubble = addSpriteAt(this, "ThinkPopup6_tolla.png", {543, 806});
    thinkBubble->setScale(0);

    buildCookies();
    buildMilk();
    buildPastries();
    buildBurger();
    buildBarbeque();
    buildSandwich();

    progressBack = addHiddenAt(this, "progress_bar_down.png", {49, 569}, 3);
    progressBar = ProgressTimer::create(Sprite::create("progress_bar_up.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setPosition(31, 169);
    // The bar change rate has 0 for x and 1 for y, so only the height follows the percentage, and
    // the midpoint's y of 0 makes it fill from the bottom. At 40 percent the lower 40 percent of
    // the picture shows.
    progressBar->setMidpoint({1, 0});
    progressBar->setBarChangeRate({0, 1});
    progressBar->setPercentage(0);
    // The bar is a child of its frame, so showing or hiding progressBack does the same to the bar,
    // and 31, 169 is a point inside the frame.
    progressBack->addChild(progressBar);

    handPointer = addSpriteAt(this, "hand_pointer.png", ParkSpot);
    // Scale and opacity both start at 0, so both must be raised before the hand can be seen.
    handPointer->setScale(0);
    handPointer->setOpacity(0);
    // Global order outranks the tree: 2 puts the hand over flavourMilkThumb, which has 1, and over
    // nodes left at 0, whatever their z.
    handPointer->setGlobalZOrder(2);

    // Two hidden sprites with the same picture and spot. They draw nothing, yet still have a
    // position and a size.
    mouthTarget = addHiddenAt(this, "CloseNormal_Zub.png", {313, 496});
    toolHitBox = addHiddenAt(this, "CloseNormal_Zub.png", {313, 496});

    // Has to follow buildMilk, because each lock takes its place from a flavour thumb.
    buildFlavourLocks();
    buildUnlockPopup();

    // The top bar's listener does not swallow either: a touch on a bar button reaches the
    // kitchen too, which the lock and the states then refuse or ignore.
    touchListener = kit::listenForTouches(this, false, true);
    preloadSounds();
    // Scheduled and not called directly, so init has returned and every node exists when it runs.
    scheduleOnce(&Eating_View::EatingItem_Random, 0.1f);
    return true;
}

void Eating_View::buildPuppy() {
    puppy = kit::createPuppySkeleton(which_selected, "eating_view_dog_");
    puppy->setPosition(351, 297);
    puppy->setScale(1);
    // The skeleton plays at a tenth of its speed: a one-second loop lasts ten seconds.
    puppy->setTimeScale(0.1f);
    addChild(puppy);
    puppy->setAnimation(0, "animation", true);
    // Writes each animation name to the log in the form of a setAnimation call; it has no effect
    // on the puppy.
    for (const std::string& name : puppy->animationNames())
        engine::log("Eating_View", "Character->setAnimation(0.2,%s,true);", name.c_str());
    kit::SlotDumpLog(puppy, "Eating_View", "Character->findSlot(\"", "\")->color.a=0;");
    // Both faces start out transparent. Raising a slot's alpha brings it back, and a skeleton
    // without one of the slots is passed over.
    for (const char* slot : {"Happy", "Sad"})
        if (SkeletonSlot* s = puppy->findSlot(slot)) s->color.a = 0;
}

void Eating_View::buildCookies() {
    // Entry 0 is an unused filler, so that cookie i, its picture number and its position share one
    // index. The x values keep the cookies right of the view, along with their plate.
    constexpr Vec2 thumbs[6] = {{}, {1352, 257}, {1411, 246}, {1319, 226}, {1370, 219}, {1423, 228}};
    servingPlateShadow = addSpriteAt(this, "Burger_palte_use_shadow.png", {1367, 137});
    servingPlate = addSpriteAt(this, "palte_tolla.png", {1373, 233});
    for (int i = 1; i <= 5; ++i) {
        cookieThumbs[i] = Sprite::create(numbered("cookies_thumb_%d_tolla.png", i));
        addChild(cookieThumbs[i]);
        cookieUses[i] = Sprite::create(numbered("cookies_use_%d_tolla.png", i));
        // The version in use is hidden and sits at z 1, over the thumbs and the plate at z 0. It
        // has no position of its own yet.
        cookieUses[i]->setVisible(false);
        addChild(cookieUses[i], 1);
    }
    for (int i = 1; i <= 5; ++i) cookieThumbs[i]->setPosition(thumbs[i]);
}

void Eating_View::buildMilk() {
    // The bowl is parked 1000 to the right of where it is used: bowlBack at 1335 belongs at 335,
    // the x at which the hidden powder already waits.
    bowlShadow = addSpriteAt(this, "bowl_shadow_tolla.png", {1339, 191});
    bowlBack = addSpriteAt(this, "bowl_back_tolla.png", {1335, 184});
    bowlPowder = addHiddenAt(this, "bowl_milk_powder_tolla.png", {335, 218});
    // With the anchor at the bottom centre, the position marks the foot of the picture, and
    // scaling makes the heap grow upwards from there.
    bowlPowder->setAnchorPoint({0.5f, 0});
    flavourPowderBowl = addHiddenAt(this, "flavored_powder_bowl_1.png", {335, 262});
    flavourPowderBowl->setAnchorPoint({0.5f, 0});
    // A child of bowlBack, so its position is counted inside that picture and it travels with the
    // bowl.
    milkInBowl = addHiddenAt(bowlBack, "flavored_milk_5_ani_3_tolla.png", {146, 286});

    struct Fill {
        const char* picture;
        Vec2 at;
    };
    // The fills stand at their places of use, near x 335, and not with the parked bowl, so they
    // fit only after the bowl has come in.
    constexpr Fill fills[6] = {{},
                               {"bowl_milk_powder_tolla.png", {335, 218}},
                               {"flavored_powder_bowl_1.png", {335, 262}},
                               {"bowl_water_tolla.png", {338, 252}},
                               {"flavored_powder_bowl_1.png", {335, 262}},
                               {"flavored_milk_5_ani_1_tolla.png", {337, 220}}};
    for (int i = 1; i <= 5; ++i) {
        bowlFillLayers[i] = addSpriteAt(this, fills[i].picture, fills[i].at);
        bowlFillLayers[i]->setAnchorPoint({0.5f, 0});
        // Layers 1 to 4 start at scale 0 and can grow from their foot. Layer 5 is full size and is
        // kept out of sight by its visible flag instead, so the two kinds are brought in
        // differently.
        bowlFillLayers[i]->setScale(i == 5 ? 1.f : 0.f);
    }
    bowlFillLayers[5]->setVisible(false);

    // Added after the back and the fills, so the front wall covers their lower part and the
    // contents look as if they were inside the bowl.
    bowlFront = addSpriteAt(this, "bowl_front_tolla.png", {1337, 182});
    // Panel and thumbs wait below the view. The thumbs are siblings of the panel, not children, so
    // moving the panel alone leaves them behind.
    flavourPanel = addSpriteAt(this, "panel_tolla.png", {389, -919});
    constexpr float thumbX[6] = {0, 191, 291, 391, 494, 591};
    for (int i = 1; i <= 5; ++i)
        flavourThumbs[i] = addSpriteAt(this, numbered("FlvrThumb%d_tolla.png", i), {thumbX[i], -920});

    doneButton = addHiddenAt(this, "done_btn.png", {147, 173});
    doneButton->setScale(0.8f);
    // The wobble already runs while the button is hidden, so making it visible is enough to show
    // it moving.
    doneButton->runAction(RepeatForever::create(jellyScaleSequence()));

    flavourMilkThumb = addSpriteAt(this, "Thumb_Flover_Milk1.png", {1668, 295});
    flavourMilkThumb->setScale(0.9f);
    // Global order 1 lifts this thumb over nodes at 0, but leaves it under the hand pointer at 2.
    flavourMilkThumb->setGlobalZOrder(1);
    milkPowderPack = addSpriteAt(this, "milk_powder_flour_tolla.png", {1613, 267});
    milkPowderLid = addSpriteAt(this, "up_part_tolla.png", {1614, 338});
    flourParticle = addParticle(this, "flour.plist", {368, 375}, 2);
    flourParticle->setScale(1, 0.7f);
    // Hidden, not stopped as the sauce streams are, so setVisible is the switch for the flour.
    flourParticle->setVisible(false);
    spoon = addSpriteAt(this, "spoon_tolla.png", {1633, 143});
    spoonMixing = Sprite::create("spoon_mixing_tolla.png");
    spoonMixing->setVisible(false);
    addChild(spoonMixing);
    waterJugShadow = addSpriteAt(this, "water_jug_thumb_shadow.png", {1612, 257});
    waterJug = addSpriteAt(this, "water_jug_thumb_1.png", {1617, 230});
    waterJugPour = addHiddenAt(this, "water_jug_ani_1_tolla.png", {416, 417});
}

void Eating_View::buildPastries() {
    // Built like the cookies: visible thumbs parked on the right, and hidden copies in use at z 1
    // with no position set.
    constexpr Vec2 thumbs[6] = {{}, {1325, 279}, {1387, 272}, {1423, 246}, {1320, 231}, {1387, 220}};
    for (int i = 1; i <= 5; ++i) {
        pastryThumbs[i] = addSpriteAt(this, numbered("pastry_thumb_%d_tolla.png", i), thumbs[i]);
        pastryUses[i] = Sprite::create(numbered("pastry_use_%d_tolla.png", i));
        pastryUses[i]->setVisible(false);
        addChild(pastryUses[i], 1);
    }
}

void Eating_View::buildBurger() {
    struct Item {
        const char* picture;
        Vec2 at;
    };
    // Thumb k belongs to layer k - 1 of the burger, because thumb 1 is the bottom bun, which is
    // burgerStack itself. The patty is thumb 7 and layer 6, and the top bun is thumb 13 and layer
    // 12.
    constexpr Item thumbs[14] = {{},
                                 {"burger_back_tolla.png", {1624, 234}},
                                 {"mayonnaise_thumb_1_tolla.png", {1632, 249}},
                                 {"iceberg_lettuce_thumb_tolla.png", {1623, 199}},
                                 {"tomato_thumb_tolla.png", {1583, 185}},
                                 {"tomato_thumb_tolla.png", {1629, 215}},
                                 {"tomato_thumb_tolla.png", {1649, 171}},
                                 {"chicken_patty_thumb_tolla.png", {1617, 194}},
                                 {"cheese_thumb_tolla.png", {1618, 187}},
                                 {"onion_thumb_tolla.png", {1582, 184}},
                                 {"onion_thumb_tolla.png", {1623, 208}},
                                 {"onion_thumb_tolla.png", {1640, 173}},
                                 {"tandoori_sauce_thumb_1_tolla.png", {1632, 232}},
                                 {"burger_up_tolla.png", {1624, 192}}};
    // Follows the numbering of the thumbs, not of the layers. The three tomatoes share one held
    // picture and so do the three onions, though each has its own picture once on the burger.
    constexpr const char* held[14] = {nullptr,
                                      "burger_back_tolla.png",
                                      "mayonnaise_use_tolla.png",
                                      "2iceberg-lettuce_tolla.png",
                                      "3tomato-slice-2_tolla.png",
                                      "3tomato-slice-2_tolla.png",
                                      "3tomato-slice-2_tolla.png",
                                      "4chicken-patty_tolla.png",
                                      "5cheese_tolla.png",
                                      "6-onion_2_tolla.png",
                                      "6-onion_2_tolla.png",
                                      "6-onion_2_tolla.png",
                                      "tandoori_sauce_use_tolla.png",
                                      "burger_up_tolla.png"};
    // Positions inside burgerStack's picture, in order from the sauce on the bun up to the top
    // bun.
    constexpr Item layers[13] = {{},
                                 {"1mayonnaise_tolla.png", {135, 120}},
                                 {"2iceberg-lettuce_tolla.png", {133, 126}},
                                 {"3tomato-slice-1_tolla.png", {133, 132}},
                                 {"3tomato-slice-2_tolla.png", {146, 127}},
                                 {"3tomato-slice-3_tolla.png", {133, 114}},
                                 {"4chicken-patty_tolla.png", {142, 108}},
                                 {"5cheese_tolla.png", {137, 114}},
                                 {"6-onion_1_tolla.png", {157, 115}},
                                 {"6-onion_2_tolla.png", {152, 111}},
                                 {"6-onion_3_tolla.png", {124, 99}},
                                 {"7-tandoori-sauce_tolla.png", {151, 111}},
                                 {"burger_up_tolla.png", {146, 105}}};

    burgerPlateShadow = addSpriteAt(this, "Burger_palte_use_shadow.png", {1250, 126});
    burgerPlate = addSpriteAt(this, "Burger_palte_use_tolla.png", {1241, 217});
    burgerTrayShadow = addSpriteAt(this, "Burger_thumb_plate_shadow.png", {1623, 158});
    burgerTray = addSpriteAt(this, "Burger_thumb_plate_tolla.png", {1622, 193});
    // Stands at x 241 already, while its plate is parked 1000 further right at 1241. Scale 0 on
    // the stack hides its layers too.
    burgerStack = addSpriteAt(this, "burger_back_tolla.png", {241, 282});
    burgerStack->setScale(0);
    for (int k = 1; k <= 13; ++k) burgerThumbs[k] = addSpriteAt(this, thumbs[k].picture, thumbs[k].at);
    // Both bun thumbs use the full-size pictures, so they are shrunk to 0.7 for the tray; their
    // held versions stay at full size.
    burgerThumbs[1]->setScale(0.7f);
    burgerThumbs[13]->setScale(0.7f);
    for (int k = 1; k <= 13; ++k) burgerHeld[k] = addHiddenAt(this, held[k], {2000, 2000});
    // Items 2 and 12 are the sauce bottles. They are tilted from the start, and the streams added
    // to them below turn along.
    burgerHeld[2]->setRotation(140);
    burgerHeld[12]->setRotation(140);
    for (int k = 1; k <= 12; ++k) burgerLayers[k] = Sprite::create(layers[k].picture);
    for (int k = 1; k <= 12; ++k) {
        burgerLayers[k]->setScale(0);
        // Adding in index order makes each layer draw over the one before, which is how the burger
        // is stacked.
        burgerStack->addChild(burgerLayers[k]);
    }
    for (int k = 1; k <= 12; ++k) burgerLayers[k]->setPosition(layers[k].at);
    // The first sauce layer also starts transparent, so its scale and its opacity both have to be
    // raised.
    burgerLayers[1]->setOpacity(0);
    burgerMayoPour = addPour(burgerHeld[2], "LiquiedPink.plist", {6, -6}, 0.8f, 0.8f);
    burgerTandooriPour = addPour(burgerHeld[12], "tanduriimyo.plist", {6, -6}, 0.8f, 0.8f);
}

void Eating_View::buildBarbeque() {
    struct Group {
        const char* picture;
        Vec2 at[3];
    };
    // Nine groups of three pieces. Some pictures serve two groups, such as groups 1 and 7, so a
    // picture does not identify a group; the index does.
    constexpr Group groups[9] = {
        {"barbeque1_tolla.png", {{1578, 203}, {1646, 208}, {1613, 210}}},
        {"barbeque2_tolla.png", {{1650, 214}, {1621, 213}, {1592, 209}}},
        {"barbeque3_tolla.png", {{1599, 220}, {1649, 219}, {1619, 219}}},
        {"barbeque4_tolla.png", {{1585, 201}, {1650, 206}, {1614, 219}}},
        {"barbeque5_tolla.png", {{1586, 213}, {1663, 217}, {1617, 225}}},
        {"barbeque6_tolla.png", {{1593, 190}, {1658, 192}, {1626, 201}}},
        {"barbeque1_tolla.png", {{1587, 204}, {1653, 203}, {1615, 208}}},
        {"barbeque4_tolla.png", {{1579, 201}, {1649, 199}, {1616, 210}}},
        {"barbeque6_tolla.png", {{1595, 198}, {1661, 195}, {1622, 212}}},
    };
    constexpr float stickX[10] = {0, 236, 253, 254, 246, 242, 240, 257, 248, 252};

    stove1 = addSpriteAt(this, "satv_1_tolla.png", {1350, 219});
    // Parked on the left, whereas the first stove waits on the right.
    stove2 = addSpriteAt(this, "satv_2_tolla.png", {-661, 204});
    skewer = addSpriteAt(this, "stile_pipe_use.png", {1338, 260});
    bluePlate = addSpriteAt(this, "blue_plate_tolla.png", {1615, 185});
    // Flattens group and place into one index from 1: g = 0, j = 0 gives 1, and g = 8, j = 2 gives
    // 27. Dividing the index minus 1 by 3 gives the group back.
    for (int g = 0; g < 9; ++g)
        for (int j = 0; j < 3; ++j) barbequePieces[3 * g + j + 1] = addSpriteAt(this, groups[g].picture, groups[g].at[j]);
    for (int j = 1; j <= 9; ++j) {
        // The sticks are children of the skewer, so they come in with it, and each appears by
        // having its scale raised.
        skewerSticks[j] = addSpriteAt(skewer, numbered("barbeque_sticksuse_%d.png", j), {stickX[j], 97});
        skewerSticks[j]->setScale(0);
    }
    for (int j = 1; j <= 9; ++j) {
        skewerShows[j] = Sprite::create(numbered("barbeque_showuse_%d_2.png", j));
        skewerShows[j]->setVisible(false);
        addChild(skewerShows[j]);
    }
    steamParticle = addParticle(this, "steamaprticle.plist", {345, 346});
    steamParticle->setScale(1, 0.8f);
    steamParticle->setVisible(false);
}

void Eating_View::buildSandwich() {
    struct Item {
        const char* picture;
        Vec2 at;
    };
    // Here layer k and thumb k are the same item, without the burger's shift by one. Entries 4 to
    // 7 are four egg slices, and 9 to 11 are the sauces.
    constexpr Item layers[13] = {{},
                                 {"bread-slice-back_tolla.png", {143, 114}},
                                 {"1-cabage_2_tolla.png", {139, 117}},
                                 {"2-cabage_2_tolla.png", {138, 117}},
                                 {"3-egg_1_tolla.png", {107, 113}},
                                 {"3-egg_2_tolla.png", {120, 132}},
                                 {"3-egg_3_tolla.png", {143, 98}},
                                 {"3-egg_4_tolla.png", {175, 122}},
                                 {"4-cheese_tolla.png", {132, 119}},
                                 {"5-mayonnaise_tolla.png", {131, 113}},
                                 {"6-tandoori-sauce_tolla.png", {123, 121}},
                                 {"7--tometo-sauce_tolla.png", {143, 99}},
                                 {"sand_use_item12.png", {144, 95}}};
    constexpr Item thumbs[13] = {{},
                                 {"bread-slice-thumb_tolla.png", {1622, 203}},
                                 {"1-cabage_2_tolla.png", {1626, 223}},
                                 {"2-cabage_2_tolla.png", {1630, 234}},
                                 {"3-egg_1_tolla.png", {1587, 200}},
                                 {"3-egg_1_tolla.png", {1670, 193}},
                                 {"3-egg_1_tolla.png", {1574, 152}},
                                 {"3-egg_1_tolla.png", {1664, 148}},
                                 {"bcheese_use_tolla.png", {1629, 192}},
                                 {"bmayonnaise_thumb_1_tolla.png", {1630, 248}},
                                 {"btandoori_sauce_thumb_1.png", {1630, 247}},
                                 {"ketchup_thumb_1_tolla.png", {1634, 241}},
                                 {"bread-slice-thumb_tolla.png", {1622, 203}}};

    // The base is hidden, and that hides its layers as well: a layer shows only when the base is
    // visible and its own scale is above 0.
    sandwichBase = addHiddenAt(this, "sand_use_item1.png", {244, 243});
    cheeseGrater = addSpriteAt(this, "cheese_use_tool.png", {-761, 348});
    cheeseParticle = addParticle(this, "cheese_new_p92.plist", {230, 337});
    cheeseParticle->setVisible(false);
    for (int k = 1; k <= 12; ++k) {
        sandwichLayers[k] = addSpriteAt(sandwichBase, layers[k].picture, layers[k].at);
        sandwichLayers[k]->setScale(0);
    }
    for (int k = 1; k <= 12; ++k) sandwichThumbs[k] = addSpriteAt(this, thumbs[k].picture, thumbs[k].at);
    for (int k = 1; k <= 12; ++k) {
        sandwichHeld[k] = Sprite::create(numbered("sand_use_item%d.png", k));
        sandwichHeld[k]->setVisible(false);
        addChild(sandwichHeld[k]);
    }
    // The three sauce bottles are tilted like the burger's, and each gets its own stream at the
    // end of this method.
    for (int k = 9; k <= 11; ++k) sandwichHeld[k]->setRotation(140);
    // Whole eggs, cut egg and knife are added after the thumbs, so they draw over the slices
    // parked in the same area.
    eggs[1] = addSpriteAt(this, "egg_thumb_1_tollaa.png", {1617, 220});
    eggs[2] = addSpriteAt(this, "egg_thumb_1_tollaa.png", {1667, 198});
    eggCut = addSpriteAt(this, "egg_cut_1_tolla.png", {1648, 185});
    knife = addSpriteAt(this, "knife_tolla.png", {1640, 239});
    sandwichMayoPour = addPour(sandwichHeld[9], "LiquiedPink.plist", {6, -6}, 1, 0.8f);
    sandwichTandooriPour = addPour(sandwichHeld[10], "tanduriimyo.plist", {5, -5}, 1, 0.8f);
    sandwichKetchupPour = addPour(sandwichHeld[11], "ketchup.plist", {6, -6}, 1, 0.8f);
}

void Eating_View::buildFlavourLocks() {
    for (int i = 1; i <= 5; ++i) {
        const Vec2 thumb = flavourThumbs[i]->getPosition();
        // Each lock sits 35 below its thumb's centre: thumb 2 at 291, -920 gives 291, -955. It is
        // a sibling of the thumb, so it has to be moved along with it.
        flavourLocks[i] = addSpriteAt(this, "video_ad.png", {thumb.x, thumb.y - 35});
        flavourLocks[i]->setScale(0);
    }
    // The first flavour goes without a lock: it is hidden and also moved away, so raising its
    // scale alone does not show it.
    flavourLocks[1]->setVisible(false);
    flavourLocks[1]->setPosition(2000, 2000);
    const std::string key = numbered("item_%d", ItemLock);
    for (int i = 1; i <= 5; ++i)
        if (UserDefault::getInstance()->getIntegerForKey(key.c_str()) > 0) flavourLocks[i]->setVisible(false);
    // With LockManage off, all locks are hidden, whatever the storage holds.
    if (!LockManage)
        for (int i = 1; i <= 5; ++i) flavourLocks[i]->setVisible(false);
}

void Eating_View::buildUnlockPopup() {
    popupDim = ui::Button::create("transperant_Bg.png", "", "", ui::TextureResType::Local);
    // Ten times 384, 512, the centre used for the pop-up's picture, so this transparent button
    // waits far outside the view. It belongs to the kitchen layer, so scaling popupLayer does not
    // bring it in.
    popupDim->setPosition(3840, 5120);
    popupDim->setOpacity(0);
    addChild(popupDim);
    popupLayer = Layer::create();
    // Scale 0 on this layer hides the picture and both buttons together, so one scale opens or
    // closes them all.
    popupLayer->setScale(0);
    popupLayer->setPosition(0, 0);
    addChild(popupLayer);
    popupPicture = addSpriteAt(popupLayer, "item_pop_up.png", {384, 512});
    // Both buttons share this handler; the tags 1 and 2 set below let it tell the sender apart.
    // The captured layer is an ancestor of the buttons.
    auto onButton = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
    watchButton = ui::Button::create("watch.png");
    watchButton->setPosition(384, 353);
    watchButton->setTag(1);
    watchButton->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1))));
    popupLayer->addChild(watchButton);
    watchButton->addTouchEventListener(onButton);
    closeButton = ui::Button::create("close_btn.png");
    closeButton->setPosition(585, 685);
    closeButton->setTag(2);
    popupLayer->addChild(closeButton);
    closeButton->addTouchEventListener(onButton);
}

// Loads the sounds during init, so that their first play does not have to wait for the file.
void Eating_View::preloadSounds() {
    auto preload = [](const std::string& file) { AudioEngine::preload(file); };
    for (const char* f : {"water_pouring_sound.mp3", "MacroTool_Come.mp3", "woosh.mp3", "eating.mp3"}) preload(f);
    for (int n = 1; n <= 10; ++n) preload(numbered("appreciation_sound_%d.mp3", n));
    for (int n = 1; n <= 10; ++n) preload(numbered("magical_sound_%d.mp3", n));
    for (const char* f : {"mix.mp3", "FV_Shovel.mp3", "magical_sound_10.mp3", "magical_sound_10.mp3",
                          "magical_sound_10.mp3", "Sad.mp3", "water_pouring_sound.mp3", "drink.mp3",
                          "stove_tolla.mp3", "cheese_sd.mp3", "Dog_Animation_Sound_4.mp3",
                          "Dog_Animation_Sound_1.mp3", "Dog_Animation_Sound_2.mp3", "Dog_Animation_Sound_3.mp3",
                          "sauce_pour.mp3"})
        preload(f);
}

// Deliberately empty handling: releasing a key changes nothing in the kitchen.
void Eating_View::onKeyReleased(KeyCode, Event*) {}

// Ends the director, and with it the whole game, not just this scene.
void Eating_View::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

