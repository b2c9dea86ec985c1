// The garden's nodes, each family in the order it is added: children of one parent with equal z
// are drawn in that order, so the rows below are the drawing order too.
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/sprite_placer.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;

namespace {

// Opacity 0 but visible: later steps raise the opacity alone, as the FadeTo on the pot soil does,
// and no Show is needed. A sprite from addHiddenAt would stay unseen under the same fade.
Sprite* addTransparent(Node* parent, const std::string& picture, Vec2 position) {
    Sprite* s = addSpriteAt(parent, picture, position);
    s->setOpacity(0);
    return s;
}

// The position is in the parent's own coordinates, so an effect added to a tool, such as the
// shovel or the can, travels with it.
ParticleSystemQuad* addParticle(Node* parent, const std::string& file, Vec2 position, int z = 0) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    p->setPosition(position);
    parent->addChild(p, z);
    return p;
}

// A scale of 0 builds a close-up shut, with its children already in place; growing the layer opens
// it, and ToolOut closes the ones it ends by scaling them back to 0.
Layer* addLayer(Node* parent, float scale) {
    Layer* layer = Layer::create();
    layer->setScale(scale);
    parent->addChild(layer, 0);
    return layer;
}

}  // namespace

// Builds the whole-garden view. Backgrounds are centred on (384, 512), and a sprite that comes
// into play later is either hidden at its place or parked beyond an edge, as the bag is at x -324.
void PuppyMessyGardenView::buildOverview() {
    gardenBg = addSpriteAt(this, "Main-BGxwt.png", {384, 512});
    brokenPotFull = addSpriteAt(this, "Broken_potfullxwt.png", {456, 575});
    newPotPlaced = addHiddenAt(this, "Pot_usexwt.png", {452, 597});
    house = addSpriteAt(this, "Housexwt.png", {140, 593});
    house->setScale(0.85f);
    // These six hidden parts use the same pictures as the six at the end of buildHouseCloseUp, so
    // a new decoration must be set on both for the two views to agree.
    overviewWall = addHiddenAt(this, "MainWallxwt.png", {177, 591});
    overviewDoor = addHiddenAt(this, "Door1xwt.png", {238, 528});
    overviewMainDoor = addHiddenAt(this, "Main-Doorxwt.png", {183.3f, 533.49f});
    overviewRoof = addHiddenAt(this, "Roofxwt.png", {179.2f, 699.3f});
    overviewFlower = addHiddenAt(this, "Flower_Use4xwt.png", {185, 519});
    overviewPot = addHiddenAt(this, "051_05usexwt.png", {232.45f, 727.7f});
    potRight = addSpriteAt(this, "Pot_usexwt.png", {702, 597});
    potMiddle = addSpriteAt(this, "Pot_usexwt.png", {579, 597});

    // The empty first entry lets the table be read with the same k, counted from 1, as the picture
    // names and the sprite arrays.
    constexpr Vec2 poos[5] = {{}, {357.38f, 310.88f}, {373.76f, 470.55f}, {325.63f, 153.52f}, {284.67f, 339.29f}};
    for (int k = 1; k <= 4; ++k) poo[k] = addSpriteAt(this, numbered("Poo%dxwt.png", k), {});
    for (int k = 1; k <= 4; ++k) poo[k]->setPosition(poos[k]);
    constexpr Vec2 leaves[7] = {{},
                                {335.87f, 387.65f},
                                {492.54f, 152.76f},
                                {636.93f, 89.04f},
                                {173.06f, 329.31f},
                                {624.64f, 521.98f},
                                {519.17f, 349.27f}};
    for (int k = 1; k <= 6; ++k) leaf[k] = addSpriteAt(this, numbered("Leaf_%dxwt.png", k), {});
    for (int k = 1; k <= 6; ++k) leaf[k]->setPosition(leaves[k]);

    boxDecoOverview = addSpriteAt(this, "01boxusedecoxwt.png", {661.417f, 337.674f});
    // The bag is two sprites with a gap between them: back at z 2, front at z 4. The touch handler
    // gives a dropped piece z 3, so it sinks behind the front and before the back. Closing the gap
    // would leave the piece lying on the bag or behind it.
    garbageBagBack = addSpriteAt(this, "GarbageBag_Use1xwt.png", {-322, 135}, 2);
    bagGarbage = addHiddenAt(this, "Garbage_use1xwt.png", {86, 59}, 3);

    constexpr Vec2 pieces[8] = {{},
                                {496.484f, 167.454f},
                                {378.871f, 69.518f},
                                {697.479f, 106.244f},
                                {504.448f, 464.986f},
                                {213.513f, 794.269f},
                                {379.649f, 240.269f},
                                {420.47f, 392.266f}};
    for (int k = 1; k <= 7; ++k) {
        garbage[k] = addSpriteAt(this, numbered("garbagestartthumb%d.png", k), {});
        // The effect shares the index of its piece, which is how the touch handler finds the one
        // to switch off when piece heldIndex is dropped. It starts hidden.
        garbageParticle[k] = addParticle(this, "PA_Dustbin_Particle.plist", {}, 2);
        garbageParticle[k]->setScale(0.7f);
        garbageParticle[k]->setVisible(false);
    }
    for (int k = 1; k <= 7; ++k) garbage[k]->setPosition(pieces[k]);
    for (int k = 1; k <= 7; ++k) garbageParticle[k]->setPosition(pieces[k]);

    // Stands in for the close-up's sprite while it is dragged. Local z counts only among children
    // of one parent, so a sprite inside zoomLayer1 could not go between the two halves of the bag,
    // and this child of the garden can.
    carriedPoo = addHiddenAt(this, "Poo_11xwt.png", {2000, 2000});
    garbageBag = addSpriteAt(this, "GarbageBag_Usexwt.png", {-324, 157}, 4);
}

// Built with scale 0. It has seven leaves where the overview has six, and the sweep is told to
// expect exactly seven before it ends.
void PuppyMessyGardenView::buildCloseUp1() {
    zoomLayer1 = addLayer(this, 0);
    zoomBg1 = addSpriteAt(zoomLayer1, "Bg1gardenxwt.png", {384, 512});
    constexpr Vec2 poos[5] = {{}, {111, 503}, {680.541f, 665.21f}, {446.634f, 260.386f}, {149.649f, 798.986f}};
    for (int k = 1; k <= 4; ++k) zoomPoo[k] = addSpriteAt(zoomLayer1, numbered("Poo_%dxwt.png", k), {});
    for (int k = 1; k <= 4; ++k) zoomPoo[k]->setPosition(poos[k]);
    constexpr Vec2 leaves[8] = {{},
                                {188.64f, 739.557f},
                                {477.117f, 770.17f},
                                {532.88f, 540.845f},
                                {300.799f, 537.952f},
                                {416.444f, 404.15f},
                                {343.106f, 682.978f},
                                {194.749f, 374.615f}};
    for (int k = 1; k <= 7; ++k) zoomLeaf[k] = addSpriteAt(zoomLayer1, numbered("Leaf_%dxwt.png", k), {});
    for (int k = 1; k <= 7; ++k) zoomLeaf[k]->setPosition(leaves[k]);
}

// The plant and the spread mud are the two heaps for the broom; the pot and its two fragments are
// carried to the bin one by one.
void PuppyMessyGardenView::buildCloseUp2() {
    zoomLayer2 = addLayer(this, 0);
    zoomBg2 = addSpriteAt(zoomLayer2, "Bg2gardenxwt.png", {384, 512});
    mudSpread = addSpriteAt(zoomLayer2, "MUD_Spread2xwt.png", {415.829f, 476.852f});
    brokenPot = addSpriteAt(zoomLayer2, "Broken_Potxwt.png", {375, 616});
    brokenPotPlant = addSpriteAt(zoomLayer2, "Broken_PotPlantxwt.png", {205.555f, 576.115f});
    potPiece1 = addSpriteAt(zoomLayer2, "PotPieces_Thumbxwt.png", {529.624f, 456.871f});
    potPiece2 = addSpriteAt(zoomLayer2, "PotPieces_Thumb2xwt.png", {443.791f, 395.757f});
    // Gathers the three pieces under the numbers 1 to 3 so that heldIndex can pick one. Slot 0 is
    // null and must not be held.
    potPieces = {nullptr, brokenPot, potPiece1, potPiece2};
}

// The order of the first four matters: the plant is added after the first soil and before the
// second, so the second soil covers its foot while the plant stands before the first.
void PuppyMessyGardenView::buildPotting() {
    newPot = addSpriteAt(this, "NewPot_Usexwt.png", {-256, 569});
    potMud1 = addTransparent(this, "Pot_Mud1xwt.png", {243, 665});
    plant = addHiddenAt(this, "Plant-1xwt.png", {286, 815});
    potMud2 = addTransparent(this, "Pot_Mud2xwt.png", {249, 660});

    // The layer has scale 1 but stands 1000 to the right. Its children are placed as they should
    // look when the layer is at x 0, so moving the layer alone brings in trolley, shovel and soil;
    // ToolOut(7) sends it back to 1000.
    mudTrolleyLayer = addLayer(this, 1);
    mudTrolleyLayer->setPosition(1000, 0);
    mudTrolley = addSpriteAt(mudTrolleyLayer, "Mud_Trollyxwt.png", {450, 322});
    shovel = addSpriteAt(mudTrolleyLayer, "Solvexwt.png", {524, 432});
    // A child of the shovel, so the soil follows the blade, yet it can be faded by itself when it
    // is tipped into the pot.
    shovelMud = addSpriteAt(shovel, "Solve_mudxwt.png", {105, 70});
    shovelDust = addParticle(shovel, "greenDustnewshowel.plist", {40, 30});
    shovelDust->setVisible(false);
    // Added after the shovel, so this soil is drawn over it.
    trolleyMud = addSpriteAt(mudTrolleyLayer, "Mudxwt.png", {453, 321});

    seedsThumb = addSpriteAt(this, "Seeds_Thumbxwt.png", {1107, 127});
    // The hidden packet, and likewise the hidden can and sun below, is also the drop target: the
    // touch handler tests the dragged picture against it, so its position decides where the drop
    // counts.
    seedsPacket = addHiddenAt(this, "Seeds_Usexwt.png", {297, 785});
    for (int k = 1; k <= 4; ++k) seed[k] = addHiddenAt(this, "Seed_usexwt.png", {});
    // The seeds start from one shared point at the packet; the touch handler then spreads them to
    // four places.
    for (int k = 1; k <= 4; ++k) seed[k]->setPosition(241, 771);
    waterCanThumb = addSpriteAt(this, "WaterCan_thumbxwt.png", {1090, 115});
    waterCan = addHiddenAt(this, "WaterCan_Usexwt.png", {425, 845});
    waterParticle = addParticle(waterCan, "hand_spa_shower.plist", {38, 71});
    waterParticle->setScale(0.6f);
    waterParticle->setVisible(false);
    sunThumb = addSpriteAt(this, "Sunxwt.png", {1090, 115});
    sun = addHiddenAt(this, "Sunxwt.png", {513, 808});
    sunRays = addSpriteAt(sun, "Raysxwt.png", {100, 123});
    // A child with a negative z is drawn before its parent, so with the sun at z 0 the rays get -1
    // and show behind it.
    sunRays->setLocalZOrder(sun->getLocalZOrder() - 1);
    sunRays->runAction(RepeatForever::create(RotateTo::create(2, 720)));
}

// Stacks the house from the back: clean walls, cracks, dust, cobwebs, foam, and last the new
// parts, which therefore cover what lies under them once shown.
void PuppyMessyGardenView::buildHouseCloseUp() {
    houseLayer = addLayer(this, 0);
    houseBg = addSpriteAt(houseLayer, "Main-BGxwt.png", {384, 512});
    houseClean = addSpriteAt(houseLayer, "Housecleanxwt.png", {354, 450});
    cracks = addSpriteAt(houseLayer, "Cracksxwt.png", {276, 574});
    constexpr Vec2 dust[4] = {{}, {463.87f, 448.29f}, {227.33f, 390.72f}, {202.75f, 437.54f}};
    for (int k = 1; k <= 3; ++k) houseDust[k] = addSpriteAt(houseLayer, numbered("Dust_%dxwt.png", k), {});
    for (int k = 1; k <= 3; ++k) houseDust[k]->setPosition(dust[k]);
    constexpr Vec2 webs[5] = {{}, {491.52f, 275.57f}, {449.54f, 489.74f}, {455.68f, 440.61f}, {381.95f, 624.84f}};
    for (int k = 1; k <= 4; ++k) cobweb[k] = addSpriteAt(houseLayer, numbered("Spder_Dust%dxwt.png", k), {});
    for (int k = 1; k <= 4; ++k) cobweb[k]->setPosition(webs[k]);
    constexpr Vec2 foam[21] = {{},
                               {462.85f, 655.54f},
                               {386.05f, 655.54f},
                               {309.25f, 657.85f},
                               {238.59f, 597.97f},
                               {315.39f, 579.55f},
                               {389.12f, 575.71f},
                               {465.92f, 571.87f},
                               {544.77f, 578.01f},
                               {186.37f, 534.26f},
                               {196.61f, 453.66f},
                               {201.73f, 366.92f},
                               {274.43f, 495.88f},
                               {275.46f, 406.07f},
                               {271.36f, 313.19f},
                               {585.73f, 502.02f},
                               {601.09f, 413.75f},
                               {604.16f, 320.86f},
                               {323.58f, 251.78f},
                               {356.35f, 491.27f},
                               {522.24f, 283.25f}};
    // The twenty bubbles exist from the start at opacity 0 and are raised by the brush. Their
    // number is fixed in moveRaisesBubbles and moveWashes too, so it must change in all three
    // places.
    for (int k = 1; k <= 20; ++k) bubble[k] = addTransparent(houseLayer, "Bubblexwt.png", {});
    for (int k = 1; k <= 20; ++k) bubble[k]->setPosition(foam[k]);
    houseWall = addHiddenAt(houseLayer, "MainWallxwt.png", {398, 448});
    houseDoor = addHiddenAt(houseLayer, "Door1xwt.png", {477, 375});
    houseMainDoor = addHiddenAt(houseLayer, "Main-Doorxwt.png", {403, 379});
    houseRoof = addHiddenAt(houseLayer, "Roofxwt.png", {399, 578});
    houseFlower = addHiddenAt(houseLayer, "Flower_Use4xwt.png", {404, 400});
    housePot = addHiddenAt(houseLayer, "051_05usexwt.png", {483, 599});
}

void PuppyMessyGardenView::buildDecorationStrips() {
    // Must come first, as parked reads the slots it fills. The items wait 500 below their slots,
    // so a slot at y 100 would give a start at y -400.
    setStripSlots(92.11f);
    auto parked = [this](int i) { return Vec2{stripSlot[i].x, stripSlot[i].y - 500}; };

    // The tabs are 160 apart, at x 150, 310, 470 and 630.
    for (int k = 1; k <= 4; ++k) categoryTab[k] = addSpriteAt(this, numbered("Thumb0%dxwt.png", k), {150.f + 160.f * (k - 1), -405});

    // The badge is a child of its item, so it moves and scales with it. The number c is the
    // category: 1 wall, 2 roof, 3 door, 4 flower, then 5 for the pots and 6 for the boxes.
    // badgesAtEntry uses the same numbers in its saved keys.
    auto addItem = [&](Sprites<10>& table, int c, const char* format, int i) {
        table[i] = addSpriteAt(this, numbered(format, i), parked(i));
        lockBadge[c][i] = addSpriteAt(table[i], "Hux_lock.png", {40, 27});
    };
    for (int i = 1; i <= 10; ++i) {
        addItem(doorThumb, 3, "Door_Thumb%dxwt.png", i);
        addItem(roofThumbItem, 2, "Roof_Thumb%dxwt.png", i);
        addItem(wallThumb, 1, "Wall_Thumb%dxwt.png", i);
        addItem(flowerThumb, 4, "Flower_Thumb%dxwt.png", i);
    }

    nextPageArrow = addHiddenAt(this, "Next_Mirsa.png", {721, -500});
    prevPageArrow = addHiddenAt(this, "Prev_Mirsa.png", {45, -500});
    prevPageArrow->setOpacity(150);
    decorDoneButton = addSpriteAt(this, "Done_Buttonvaj.png", {-414, 240});
    // An action belongs to a single target while it runs, so pulse() is called again for each
    // button instead of sharing one result.
    decorDoneButton->runAction(pulse());
    houseItemDone = addSpriteAt(this, "done_buttonbathn.png", {1187, 228});
    houseItemDone->runAction(pulse());
    potDone = addSpriteAt(this, "done_buttonbathn.png", {1187, 258});
    potDone->runAction(pulse());
    boxDone = addSpriteAt(this, "done_buttonbathn.png", {1187, 228});
    boxDone->runAction(pulse());
    stripPanel = addSpriteAt(this, "Panelxwt.png", {382, -401});

    for (int i = 1; i <= 10; ++i) {
        // The zero before %d is plain text, not padding: item 3 gives 05_03xwtthumb.png and item
        // 10 gives 05_010xwtthumb.png.
        potThumb[i] = addSpriteAt(this, numbered("05_0%dxwtthumb.png", i), parked(i));
        potThumb[i]->setScale(0.8f);
        // Centred by the content width, which ignores the 0.8 scale. That is right for a child,
        // since its coordinates are in the parent's unscaled space.
        lockBadge[5][i] = addSpriteAt(potThumb[i], "Hux_lock.png", {potThumb[i]->getContentSize().width / 2, 10});
    }
}

// Dim, popup and house lie under the two roofs, then come holes, nails and nail heads. The new
// roof is hidden on the very spot of the broken one and serves as the target for the dragged roof
// picture.
void PuppyMessyGardenView::buildRoofCloseUp() {
    roofLayer = addLayer(this, 0);
    roofDim = addSpriteAt(roofLayer, "BlackScreenxwt.png", {384, 512});
    roofPopup = addSpriteAt(roofLayer, "PopUpxwt.png", {384, 512});
    roofHome = addSpriteAt(roofLayer, "Homexwt.png", {376, 490});
    brokenRoof = addSpriteAt(roofLayer, "Roof_Brokenxwt.png", {375, 492});
    newRoof = addHiddenAt(roofLayer, "New_Roofxwt.png", {375, 492});

    constexpr Vec2 holes[9] = {{},
                               {300.03f, 665.52f},
                               {266.24f, 638.66f},
                               {232.45f, 613.33f},
                               {199.68f, 588.76f},
                               {275.46f, 535.8f},
                               {305.15f, 567.27f},
                               {333.82f, 605.65f},
                               {376.83f, 640.96f}};
    constexpr Vec2 heads[9] = {{},
                               {303.1f, 662.45f},
                               {266.24f, 635.59f},
                               {231.42f, 609.49f},
                               {200.7f, 586.46f},
                               {278.53f, 533.49f},
                               {309.25f, 565.73f},
                               {336.9f, 601.81f},
                               {378.88f, 639.42f}};
    for (int k = 1; k <= 8; ++k) {
        hole[k] = Sprite::create("Holexwt.png");
        // The holes are visible from the start but have no size; the drill step grows them to
        // scale 1 one after another.
        hole[k]->setScale(0);
        roofLayer->addChild(hole[k], 0);
    }
    for (int k = 1; k <= 8; ++k) hole[k]->setPosition(holes[k]);
    for (int k = 1; k <= 8; ++k) nail[k] = addHiddenAt(roofLayer, "Khill_usexwt.png", {});
    // The nails wait hidden, 1000 above their places in kNailPlaces, so they can drop straight
    // down.
    for (int k = 1; k <= 8; ++k) nail[k]->setPosition(kNailPlaces[k].x, kNailPlaces[k].y + 1000);
    for (int k = 1; k <= 8; ++k) nailHead[k] = addHiddenAt(roofLayer, "Khill_Use2xwt.png", {});
    for (int k = 1; k <= 8; ++k) nailHead[k]->setPosition(heads[k]);
}

void PuppyMessyGardenView::buildDustbin() {
    // The three parts stand about 500 to the right of where they are used, the same distance by
    // which binsLeave sends them off.
    dustbin = addSpriteAt(this, "Dustbinxwt.png", {1095, 216});
    dustbinLid = addSpriteAt(this, "Nobe_1xwt.png", {1097, 284});
    dustbinLid->setRotation(-27);
    dustbinUp = addSpriteAt(this, "Dustbin_Upnew.png", {1095, 216}, 10);
    // Lid over rim over bin, whatever order they were added in.
    dustbin->setLocalZOrder(2);
    // The bin at 2 and the rim at 4 leave 3 free for what falls in: the folded bag is given z 3,
    // so it passes behind the rim and before the bin.
    dustbinUp->setLocalZOrder(4);
    dustbinLid->setLocalZOrder(5);
}

void PuppyMessyGardenView::buildRoofTools() {
    // A thumb waits 500 to the right of its tool, here 1104 against 604. Drill and hammer share
    // one parking place because they are used in turn.
    drillThumb = addSpriteAt(this, "Driller_Thumbxwt.png", {1104, 107});
    drill = addHiddenAt(this, "Driller_Usexwt.png", {604, 107});
    hammerThumb = addSpriteAt(this, "Hammer_Thumbxwt.png", {1104, 107});
    hammer = addHiddenAt(this, "Hammer_Usexwt.png", {604, 107});
    // The anchor near the lower left corner makes the hammer turn about that point during a blow,
    // and it is also the point that the positions in the hammer step refer to.
    hammer->setAnchorPoint({0.1f, 0.1f});
    roofThumb = addSpriteAt(this, "Roof_Thumbxwt.png", {1068, 129});
}

void PuppyMessyGardenView::buildSweepingTools() {
    dustpan = addSpriteAt(this, "Dustpan1xwt.png", {-346, 631});
    // Both loads are children of the dustpan and travel with it. The sweep of the leaves shows
    // this one, the sweep of the pot's heaps shows dustpanLeaves.
    dustpanGarbage = addHiddenAt(dustpan, "Garbage_use1xwt.png", {103, 80});
    dustpanGarbage->setScale(0.5f);
    dustpanLeaves = addHiddenAt(dustpan, "Garbage_Use2xwt.png", {86, 59});
    // A separate child of the garden, so that it can fall and shrink into the bin while the
    // dustpan keeps its place.
    dumpedGarbage = addHiddenAt(this, "Garbage_Use2xwt.png", {86, 59});
    broom = addSpriteAt(this, "Broom1xwt.png", {1130, 226});
    garbageBagFolded = addSpriteAt(this, "GarbageBag_Foldxwt.png", {-324, 157});
}

void PuppyMessyGardenView::buildHouseTools() {
    webBroomThumb = addSpriteAt(this, "WEbbroom_Thumbxwt.png", {1095, 118});
    webBroom = addHiddenAt(this, "WEbbroom_Usexwt.png", {595, 118});
    webBroomDust = ParticleSystemQuad::create("Varn_Classroom_GarageDust.plist");
    webBroomDust->setPosition(62, 313);
    webBroomDust->setScale(2);
    webBroomDust->setVisible(false);
    webBroom->addChild(webBroomDust, 0);
    // The same trick as for the sun's rays: with the broom at z 0 the dust gets -1 and is drawn
    // behind it.
    webBroomDust->setLocalZOrder(webBroom->getLocalZOrder() - 1);
    brushThumb = addSpriteAt(this, "Brush_Thumbxwt.png", {1113, 119});
    brush = addHiddenAt(this, "Brush_usexwt.png", {613, 119});
    showerThumb = addSpriteAt(this, "Shower_THUMBxwt.png", {1135, 58});
    shower = addHiddenAt(this, "Shower_Usexwt.png", {613, 119});
    // The shower is held by a point near its upper left corner, so the finger rests there and the
    // rest of the picture hangs to the lower right.
    shower->setAnchorPoint({0.2f, 0.8f});
    // Never hidden: the spray shows whenever the shower head does.
    showerParticle = ParticleSystemQuad::create("hand_spa_shower.plist");
    showerParticle->setPosition(18, 496);
    shower->addChild(showerParticle, -1);
}

void PuppyMessyGardenView::buildBoxStrip() {
    for (int i = 1; i <= 10; ++i) {
        // Reads stripSlot without filling it, so setStripSlots must have run before. At z 110 the
        // boxes are drawn above the garden's lower children.
        boxThumb[i] = addSpriteAt(this, numbered("05_000_0%dboxxwtnew.png", i), {stripSlot[i].x, stripSlot[i].y - 500}, 110);
        lockBadge[6][i] = addSpriteAt(boxThumb[i], "Hux_lock.png", {40, 27});
    }
}

void PuppyMessyGardenView::buildUnlockPopup() {
    unlockPopup = Layer::create();
    // Kept away in two ways, far outside the view and at scale 0. The children are placed for a
    // popup at (0, 0), so both must be reset to show it.
    unlockPopup->setPosition(2000, 2000);
    unlockPopup->setScale(0);
    addChild(unlockPopup, 1000);

    unlockDim = ui::Button::create("Zub_BG_BlackLock.png");
    // The dim backdrop is a button without a listener; zoom scale 0 keeps it from changing size
    // when it is pressed.
    unlockDim->setZoomScale(0);
    unlockDim->setPosition({384, 512});
    unlockPopup->addChild(unlockDim, 0);
    unlockPicture = addSpriteAt(unlockPopup, "unlock_item.png", {384, 512});
    unlockWatchButton = ui::Button::create("watch_btn.png");
    // Both buttons report to the same listener, so the tags, 1 here and 2 on the close button, are
    // what tells the senders apart.
    unlockWatchButton->setTag(1);
    unlockWatchButton->setPosition({384, 335});
    unlockWatchButton->runAction(pulse());
    unlockPopup->addChild(unlockWatchButton, 0);
    unlockCloseButton = ui::Button::create("close_button.png");
    unlockCloseButton->setTag(2);
    unlockCloseButton->setPosition({570, 670});
    unlockPopup->addChild(unlockCloseButton, 0);
    for (ui::Button* b : {unlockWatchButton, unlockCloseButton})
        b->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); });
}

// Hides badges in three passes and shows none, so it relies on freshly built badges being visible.
// It reads all six categories, so the strips, the pots and the boxes must have been built first.
void PuppyMessyGardenView::badgesAtEntry() {
    for (int c = 1; c <= 6; ++c) {
        // The first two items of a category are free whatever has been saved.
        lockBadge[c][1]->setVisible(false);
        lockBadge[c][2]->setVisible(false);
    }
    for (int c = 1; c <= 6; ++c) {
        // A key that was never saved reads as false, so a new player keeps the badges on items 3
        // to 10. For category 2 the key is Item_Unlock_2.
        if (!UserDefault::getInstance()->getBoolForKey(numbered("Item_Unlock_%d", c))) continue;
        for (int i = 3; i <= 10; ++i) lockBadge[c][i]->setVisible(false);
    }
    // With LockManage off the locks are not in use, and the last pass clears the badges left by
    // the two above.
    if (LockManage) return;
    for (int c = 1; c <= 6; ++c)
        for (int i = 1; i <= 10; ++i) lockBadge[c][i]->setVisible(false);
}
