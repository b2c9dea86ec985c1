// The room decoration's build in the order of its node table: the room and the house's stencil,
// the cleaning tools parked below the screen, the side panel's items at x 1500, the repair
// pieces parked right, the lock badges, the unlock pop-up and the painting's check points.
#include "activities/roomdecor/Room_Decoration_view.h"

#include "activities/common/activity_screen.h"
#include "activities/common/offscreen_top_bar.h"
#include "activities/common/scene_hint_hand.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/tool_progress_bar.h"
#include "activities/common/touch_wiring.h"
#include "activities/common/unlock_popup.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"

#include <string>

using namespace engine;
using kit::addHiddenAt;
using kit::addSpriteAt;

namespace {

// Builds a picture name from a format holding one %d. The buffer takes 63 characters and snprintf
// cuts a longer result instead of overrunning it. A zero written in the format is plain text, not
// padding, so "spider_0%d.png" gives spider_06.png for 6, while "panel_carpet_0%d.png" gives
// panel_carpet_010.png for 10.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The position is in the parent's coordinates and is not affected by the scale given here. Scales
// multiply down the node tree: a lock of scale 0.5 under a brush of scale 0.6 shows at 0.3 of its
// picture's size.
Sprite* addScaled(Node* parent, const std::string& picture, Vec2 position, float scale, int z = 0) {
    Sprite* s = addSpriteAt(parent, picture, position, z);
    s->setScale(scale);
    return s;
}

// A tool's dust: endless, hidden until the tool works, drawn just under the tool.
ParticleSystemQuad* addToolDust(Sprite* tool, Vec2 at) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("Update_dirtDust.plist");
    // The dust becomes the tool's child, so this point is in the tool's own coordinates and the
    // dust follows the tool with no code in the touch handlers.
    p->setPosition(at);
    p->setScale(0.6f);
    // The endless duration replaces the one read from the plist; from then on the visible flag
    // alone turns the dust on and off.
    p->setDuration(ParticleSystemQuad::kDurationInfinity);
    p->setVisible(false);
    tool->addChild(p, tool->getLocalZOrder() - 1);
    return p;
}

// Screen points for the hidden paint markers. Entry 0 is a filler, so the usable indices are 1 to
// 50.
constexpr Vec2 kCheckPoints[51] = {
    {},
    {187, 790}, {246, 819}, {307, 853}, {375, 875}, {461, 867}, {524, 829}, {588, 786}, {629, 714}, {627, 645}, {629, 577},
    {629, 511}, {629, 446}, {631, 383}, {701, 785}, {700, 731}, {696, 680}, {702, 621}, {693, 577}, {702, 495}, {694, 450},
    {706, 396}, {224, 766}, {307, 760}, {306, 799}, {372, 810}, {451, 798}, {379, 761}, {374, 763}, {483, 732}, {528, 766},
    {556, 704}, {568, 634}, {576, 568}, {574, 507}, {568, 436}, {156, 708}, {297, 711}, {146, 604}, {179, 563}, {244, 572},
    {215, 521}, {168, 497}, {34, 611},  {86, 680},  {48, 763},  {69, 568},  {114, 482}, {61, 432},  {53, 507},  {104, 397},
};

}  // namespace

Scene* Room_Decoration_view::createScene() { return kit::sceneHolding(create()); }

Room_Decoration_view* Room_Decoration_view::create() { return createAutoreleased<Room_Decoration_view>(); }

// The order of the build calls matters twice: siblings of equal z are drawn in the order they were
// added, and buildLockBadges hangs its badges on the items that buildPanels has made, so it must
// come later.
bool Room_Decoration_view::init() {
    if (!Layer::init()) return false;
    kit::openActivityScreen(this, "RoomDecorationViewScreen", PuppyRoomDecoration_Coin);
    carriedState = 0;
    // 50 is neither a ready nor an in-hand value of a cleaning tool, so no tool can be picked yet.
    // The trash can, because pickTrash looks at carriedState and not at this counter.
    StepState = 50;

    buildRoom();
    buildTools();
    buildPanels();
    buildRepair();
    buildLockBadges();
    buildUnlockPopup();
    buildCheckPoints();

    // These copies stand far outside the screen at x 55000, yet they must exist: onTouchBegan
    // tests the finger against them on each touch.
    offscreenLevel = addSpriteAt(this, "NewUIKwy_Level_UI.png", {55000, 970});
    offscreenMore = addSpriteAt(this, "NewUIKwy_More_Games_UI.png", {55000, 970});
    offscreenPlay = addSpriteAt(this, "NewUIKwy_Play_Button.png", {55000, 970});
    offscreenNext = addHiddenAt(this, "NEWKwyUI_NA_Next_Btn.png", {55000, 970});
    handPointer = kit::addSceneHintHand(this, {118.08f, 331.2f});

    // The hint runs from beside the trash at {509, 270} to the dustbin. releaseTrash sets the same
    // pair again, so a change here belongs there too.
    hintFrom = {518.4f, 239.77f};
    hintTo = {87.6f, 120.79f};
    scheduleOnce(&Room_Decoration_view::callhandpointer, 0.5f);
    kit::listenForTouches(this, true, true);
    return true;
}

void Room_Decoration_view::buildRoom() {
    background = addSpriteAt(this, "Dog_houseclean_bg.png", {384, 512});
    houseFull = addHiddenAt(this, "house_color_01.png", {384, 512});
    // The stencil starts empty, and a clipping node shows its children just where the stencil has
    // been drawn, so the painted house stays invisible until something is added to it. houseFull
    // is the same picture at the same place without the clip.
    houseStencil = DrawNode::create();
    houseStencil->setLineWidth(2);
    houseClip = ClippingNode::create(houseStencil);
    // The clip node itself is left at the origin, so {384, 512} inside it is the same place as
    // {384, 512} on the screen and both house pictures line up.
    houseReveal = addSpriteAt(houseClip, "house_color_01.png", {384, 512});
    addChild(houseClip);
    wallFrame = addSpriteAt(this, "clean_use_frame_01.png", {223.23f, 663.22f});
    mouseHole = addSpriteAt(this, "mouse_hole.png", {216.06f, 406.84f});
    boltPanel = addSpriteAt(this, "clean_bolt_panel.png", {1719.6f, 347.94f});
    constexpr Vec2 puddleAt[3] = {{}, {243, 274}, {571, 277}};
    // The tables carry an empty entry 0 so that one index serves the picture's number, its
    // position and the member array.
    for (int i = 1; i <= 2; ++i) puddles[i] = addSpriteAt(this, numbered("QVD_water_%d.png", i), puddleAt[i]);
    constexpr Vec2 dustAt[4] = {{}, {381, 161}, {166, 555}, {627, 540}};
    for (int i = 1; i <= 3; ++i) dustPieces[i] = addSpriteAt(this, numbered("dust_0%d.png", i), dustAt[i]);
    constexpr Vec2 spiderAt[7] = {{},           {100.35f, 844.38f}, {174.08f, 756.87f}, {370.69f, 913.46f},
                                  {401.41f, 713.12f}, {637.95f, 692.39f}, {714, 818}};
    for (int i = 1; i <= 6; ++i) spiders[i] = addSpriteAt(this, numbered("spider_0%d.png", i), spiderAt[i]);
    dirtyCarpet = addSpriteAt(this, "karpet_dirty.png", {402.43f, 145.08f});
    floorCarpet = addHiddenAt(this, "carpet_use_01.png", {363.6f, 170.37f});
    bowl = addSpriteAt(this, "clean_bowl.png", {703.49f, 54.5f});
    // The bin is two pictures at one point, with the trash created between them, so that a piece
    // can sink in behind the front one.
    dustbinBack = addSpriteAt(this, "clean_dustbin_02.png", {75.2f, 56.79f});
    constexpr Vec2 trashAt[10] = {{},         {708, 206}, {432, 192}, {146, 231}, {315, 300},
                                  {509, 270}, {255, 160}, {183, 306}, {428, 323}, {626, 290}};
    for (int i = 1; i <= 9; ++i)
        trashItems[i] = addSpriteAt(this, i <= 6 ? numbered("clean_duse_%d.png", i) : "dog_poop.png", trashAt[i]);
    dustbinFront = addSpriteAt(this, "clean_dustbin_01.png", {75.2f, 56.79f});
    // Order 2 leaves 1 free for a binned piece: dragTrash gives it this order less one. With a
    // lower value here the piece would fall in front of the bin.
    dustbinFront->setLocalZOrder(2);
}

void Room_Decoration_view::buildTools() {
    // The tools wait exactly 500 below their homes in the header: the brush at 98.25 - 500 =
    // -401.75, the broom at 204 - 500 = -296. A moved home needs a moved start as well.
    dustBrush = addSpriteAt(this, "dust_remove_brush.png", {98.4f, -401.75f});
    brushParticle = addToolDust(dustBrush, {133.2f, 69.41f});
    spiderTool = addSpriteAt(this, "spider_tool_remove.png", {152.4f, -426.08f});
    broom = addSpriteAt(this, "QVD_broom_use.png", {88, -296});
    broomParticle = addToolDust(broom, {67, 19});
    mop = addSpriteAt(this, "QVD_water_mop.png", {147.46f, -348.01f});
}

void Room_Decoration_view::buildPanels() {
    // The panel and its items take z 1 to lie over the room. The ten items of a list all start on
    // one point; the slots they are shown in come from kSlots. The done board is the exception,
    // already at its place but hidden.
    decorPanel = addSpriteAt(this, "clean_panel.png", {1500, 445.3f}, 1);
    framePreview = addScaled(this, "clean_use_frame_01.png", {1500, 321.6f}, 0.4f, 1);
    doneBoard = addHiddenAt(this, "name_board_done.png", {560, 756}, 1);
    for (int i = 1; i <= 10; ++i)
        panelFrames[i] = addSpriteAt(this, numbered("clean_panel_frame_0%d.png", i), {1500, 438.08f}, 1);
    carpetPreview = addScaled(this, "carpet_use_01.png", {1500, 321.6f}, 0.4f, 1);
    for (int i = 1; i <= 10; ++i)
        panelCarpets[i] = addSpriteAt(this, numbered("panel_carpet_0%d.png", i), {1500, 438.08f}, 1);
    for (int i = 1; i <= 10; ++i)
        panelBrushes[i] = addScaled(this, numbered("panel_color_brush_0%d.png", i), {1500, 438.08f}, 0.6f, 1);
}

void Room_Decoration_view::buildRepair() {
    planks[1] = addSpriteAt(this, "wood_panel.png", {1674, 342.54f});
    planks[2] = addSpriteAt(this, "wood_panel.png", {1670.4f, 289.35f});
    // The four points surround the mouse hole at {216, 407}: 1 and 2 are the upper right and left,
    // 3 and 4 the lower right and left. Bolts and rings share them, so index i means the same
    // corner in both arrays.
    constexpr Vec2 holeAt[5] = {{}, {239.62f, 422.19f}, {187.39f, 423.72f}, {238.59f, 382.27f}, {185.34f, 383.04f}};
    for (int i = 1; i <= 4; ++i) holeBolts[i] = addHiddenAt(this, "clean_bolt_01.png", holeAt[i]);
    for (int i = 1; i <= 4; ++i) {
        boltRings[i] = addHiddenAt(this, "white_ring.png", holeAt[i]);
        boltRings[i]->setScale(0.5f);
        // The engine reads a rotate-to 720 as one turn from wherever the ring stands.
        boltRings[i]->runAction(RepeatForever::create(RotateTo::create(3, 720)));
    }
    // Same point as boltPanel and created later, so the bolt lies on the panel's picture once
    // shown.
    loadedBolt = addHiddenAt(this, "clean_bolt_01.png", {1719.6f, 347.94f});
    hammerPanel = addSpriteAt(this, "clean_hammer_panel.png", {1500, 245.18f});
    hammer = addHiddenAt(this, "clean_hammer_01.png", {2078.4f, 284.85f});
    // The bar starts left of the screen at x -61.6; endToolStep later brings it in to 38.4, which
    // is 100 further right.
    kit::addToolProgressBar(this, {"back.png", {-61.6f, 649.01f}, 10, "top.png", {8.4f, 1.8f}, {0.1f, 0}}, progressBack,
                            progressBar);
    // moveTool carries this hidden box at an offset from the finger and tests it against the dirt,
    // so the tool's working end counts and not its whole picture.
    toolHitBox = addHiddenAt(this, "CloseNormal.png", {526.42f, 96}, 50);
    toolHitBox->setScale(0.7f);
    panelDownArrow = addHiddenAt(this, "panel_dowen.png", {695, 132}, 2);
    panelUpArrow = addHiddenAt(this, "panel_dowen.png", {695, 756}, 2);
    panelUpArrow->setFlippedY(true);
}

void Room_Decoration_view::buildLockBadges() {
    for (int i = 1; i <= 10; ++i) {
        // Each badge is a child of its item, placed in the item's own coordinates, so it slides
        // and hides together with it.
        frameLocks[i] = addScaled(panelFrames[i], "Hux_lock.png", {76, 38}, 0.7f, panelFrames[i]->getLocalZOrder());
        carpetLocks[i] = addScaled(panelCarpets[i], "Hux_lock.png", {73.73f, 16.89f}, 0.7f, panelCarpets[i]->getLocalZOrder());
        colourLocks[i] = addScaled(panelBrushes[i], "Hux_lock.png", {58.37f, 55}, 0.5f, panelBrushes[i]->getLocalZOrder());
    }
    for (Panel panel : {Panel::Frames, Panel::Carpets, Panel::Brushes}) {
        auto& locks = locksOf(panel);
        // Items 1 and 2 are free in each list, whatever the stored flag says.
        locks[1]->setVisible(false);
        locks[2]->setVisible(false);
        // With LockManage off the store is not read and everything is open. Otherwise one flag
        // opens the whole list; a key that was never saved reads as false and keeps the badges on
        // 3 to 10.
        const bool open = !LockManage || UserDefault::getInstance()->getBoolForKey(keyOf(panel));
        if (open)
            for (int i = 1; i <= 10; ++i) locks[i]->setVisible(false);
    }
}

void Room_Decoration_view::buildUnlockPopup() {
    // The callback keeps a plain pointer to this layer, so the pop-up must not outlive it.
    const kit::UnlockPopupParts popup = kit::addUnlockPopup(
        this, "unlock_item.png", [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); });
    popupLayer = popup.layer;
    popupDim = popup.dim;
    popupPicture = popup.picture;
    watchButton = popup.watch;
    closeButton = popup.close;
}

void Room_Decoration_view::buildCheckPoints() {
    for (int i = 1; i <= 51; ++i) {
        // The table ends at index 50, so marker 51 takes the zero point instead of reading past
        // the end.
        paintCheckPoints[i] = addHiddenAt(this, "CloseNormal.png", i <= 50 ? kCheckPoints[i] : Vec2{});
        paintCheckPoints[i]->setScale(1);
    }
}

void Room_Decoration_view::onKeyReleased(KeyCode, Event*) {}

void Room_Decoration_view::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

// On false the output argument is left untouched, so callers must test the result before using it.
bool Room_Decoration_view::panelAt(int step, Panel& panel) {
    switch (step) {
        case 5: panel = Panel::Frames; return true;
        case 7: panel = Panel::Carpets; return true;
        case 9: panel = Panel::Brushes; return true;
        default: return false;
    }
}

// Returned by reference, so callers work on the member array itself. Entry 0 is null; loops start
// at 1. The default branch serves Brushes, and a new Panel value would land there unless given its
// own case, here and in the next two functions.
std::array<Sprite*, 11>& Room_Decoration_view::itemsOf(Panel panel) {
    switch (panel) {
        case Panel::Frames: return panelFrames;
        case Panel::Carpets: return panelCarpets;
        default: return panelBrushes;
    }
}

std::array<Sprite*, 11>& Room_Decoration_view::locksOf(Panel panel) {
    switch (panel) {
        case Panel::Frames: return frameLocks;
        case Panel::Carpets: return carpetLocks;
        default: return colourLocks;
    }
}

// These names are the storage keys of the unlocks; renaming one makes an unlock already saved
// under it unreadable.
const char* Room_Decoration_view::keyOf(Panel panel) {
    switch (panel) {
        case Panel::Frames: return "FrameKey";
        case Panel::Carpets: return "CarpetKey";
        default: return "RollerKey";
    }
}
