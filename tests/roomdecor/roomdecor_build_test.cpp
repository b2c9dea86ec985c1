// The room's build: every node of its table in adding order with its picture, place, scale, z
// and visibility (the tools parked below the screen, the panel items at x 1500, the 51st check
// point left at the origin), the top bar's buttons laid out along the top, and the hidden Next
// copy that never shows for the whole visit.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/analytics.h"
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using R = Room_Decoration_view;

namespace {

// One expected node: the live pointer beside what it must look like. nodeTable fills the rows from
// an opened room and the order test below walks them. The parent is kept as a pointer too, so a
// node hung on the wrong parent fails even when its own numbers are right. Places are relative to
// that parent, and one scale stands for both axes.
struct NodeRow {
    std::string name;
    const Node* node;
    const Node* parent;
    std::string picture;  // "" for nodes that show no picture of their own
    Vec2 at;
    float scale;
    int z;
    std::optional<bool> visible;  // unset: decided elsewhere (the badges, by the lock rule)
};

std::string numbered(const std::string& name, int i) { return name + " " + std::to_string(i); }

// Asks for a Sprite first and a Button second, and answers "" for anything else. That matches the
// rows whose picture is "", such as houseClip, the particles and popupLayer, so a node that
// unexpectedly turned into a sprite with a picture would fail there.
std::string pictureOf(const Node* node) {
    if (const auto* s = dynamic_cast<const Sprite*>(node)) return s->getPictureName();
    if (const auto* b = dynamic_cast<const ui::Button*>(node)) return b->getNormalPictureName();
    return "";
}

// The rows of the room's node table in the order init creates them; `f` reads "%d" as the
// number, so "spider_0%d.png" names spider 1 "spider_01.png".
std::vector<NodeRow> nodeTable(R* s) {
    // The zero in the formats is literal and not padding: number 3 gives
    // "clean_panel_frame_03.png" and number 10 gives "clean_panel_frame_010.png". The buffer holds
    // 63 characters and its end mark; snprintf would cut a longer name short.
    auto f = [](const char* format, int n) {
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        return std::string(name);
    };
    // The parent for rows that sit directly on the room. The test counts the rows with this parent
    // and compares the sum with the room's number of children.
    const Node* L = s;
    // The rows follow the order in which nodes are added, not the tree. houseReveal therefore
    // stands before houseClip, its own parent: it is put into the clip before the clip is put on
    // the layer. Moving a row here without the same change in the room breaks the order check at
    // that row and its neighbour.
    std::vector<NodeRow> rows = {
        {"coin panel", PuppyRoomDecoration_Coin, L, "", {0, 0}, 1, 10, true},
        {"background", s->background, L, "Dog_houseclean_bg.png", {384, 512}, 1, 0, true},
        {"houseFull", s->houseFull, L, "house_color_01.png", {384, 512}, 1, 0, false},
        {"houseReveal", s->houseReveal, s->houseClip, "house_color_01.png", {384, 512}, 1, 0, true},
        {"houseClip", s->houseClip, L, "", {0, 0}, 1, 0, true},
        {"wallFrame", s->wallFrame, L, "clean_use_frame_01.png", {223.23f, 663.22f}, 1, 0, true},
        {"mouseHole", s->mouseHole, L, "mouse_hole.png", {216.06f, 406.84f}, 1, 0, true},
        {"boltPanel", s->boltPanel, L, "clean_bolt_panel.png", {1719.6f, 347.94f}, 1, 0, true},
        {"puddle 1", s->puddles[1], L, "QVD_water_1.png", {243, 274}, 1, 0, true},
        {"puddle 2", s->puddles[2], L, "QVD_water_2.png", {571, 277}, 1, 0, true},
    };
    // These place lists count from 0 while the room's arrays are read from 1, hence the i - 1:
    // dustPieces[1] must lie at (381, 161), the first entry.
    const Vec2 dust[] = {{381, 161}, {166, 555}, {627, 540}};
    for (int i = 1; i <= 3; ++i)
        rows.push_back({numbered("dust", i), s->dustPieces[static_cast<std::size_t>(i)], L, f("dust_0%d.png", i),
                        dust[i - 1], 1, 0, true});
    const Vec2 spiders[] = {{100.35f, 844.38f}, {174.08f, 756.87f}, {370.69f, 913.46f},
                            {401.41f, 713.12f}, {637.95f, 692.39f}, {714, 818}};
    for (int i = 1; i <= 6; ++i)
        rows.push_back({numbered("spider", i), s->spiders[static_cast<std::size_t>(i)], L, f("spider_0%d.png", i),
                        spiders[i - 1], 1, 0, true});
    // The old carpet shows and the new one is made hidden; both are on the layer from the start,
    // so the order check covers them even before the new one can be seen.
    rows.push_back({"dirtyCarpet", s->dirtyCarpet, L, "karpet_dirty.png", {402.43f, 145.08f}, 1, 0, true});
    rows.push_back({"floorCarpet", s->floorCarpet, L, "carpet_use_01.png", {363.6f, 170.37f}, 1, 0, false});
    rows.push_back({"bowl", s->bowl, L, "clean_bowl.png", {703.49f, 54.5f}, 1, 0, true});
    rows.push_back({"dustbinBack", s->dustbinBack, L, "clean_dustbin_02.png", {75.2f, 56.79f}, 1, 0, true});
    // Nine places for nine items, but only items 1 to 6 have numbered pictures. Items 7, 8 and 9
    // all show dog_poop.png, which is why the picture below depends on i <= 6.
    const Vec2 trash[] = {{708, 206}, {432, 192}, {146, 231}, {315, 300}, {509, 270},
                          {255, 160}, {183, 306}, {428, 323}, {626, 290}};
    for (int i = 1; i <= 9; ++i)
        rows.push_back({numbered("trash", i), s->trashItems[static_cast<std::size_t>(i)], L,
                        i <= 6 ? f("clean_duse_%d.png", i) : "dog_poop.png", trash[i - 1], 1, 0, true});
    // The bin's front stands at the same place as its back but at z 2 instead of 0. An item at z 1
    // is drawn between the two and seems to be inside the bin. The two particles are children of
    // their tools, so their places are measured inside the tool and they travel with it.
    rows.insert(rows.end(), {
        {"dustbinFront", s->dustbinFront, L, "clean_dustbin_01.png", {75.2f, 56.79f}, 1, 2, true},
        {"dustBrush", s->dustBrush, L, "dust_remove_brush.png", {98.4f, -401.75f}, 1, 0, true},
        {"brushParticle", s->brushParticle, s->dustBrush, "", {133.2f, 69.41f}, 0.6f, -1, false},
        {"spiderTool", s->spiderTool, L, "spider_tool_remove.png", {152.4f, -426.08f}, 1, 0, true},
        {"broom", s->broom, L, "QVD_broom_use.png", {88, -296}, 1, 0, true},
        {"broomParticle", s->broomParticle, s->broom, "", {67, 19}, 0.6f, -1, false},
        {"mop", s->mop, L, "QVD_water_mop.png", {147.46f, -348.01f}, 1, 0, true},
        {"decorPanel", s->decorPanel, L, "clean_panel.png", {1500, 445.3f}, 1, 1, true},
        {"framePreview", s->framePreview, L, "clean_use_frame_01.png", {1500, 321.6f}, 0.4f, 1, true},
        {"doneBoard", s->doneBoard, L, "name_board_done.png", {560, 756}, 1, 1, false},
    });
    for (int i = 1; i <= 10; ++i)
        rows.push_back({numbered("panelFrames", i), s->panelFrames[static_cast<std::size_t>(i)], L,
                        f("clean_panel_frame_0%d.png", i), {1500, 438.08f}, 1, 1, true});
    // The carpet preview comes between the ten frames and the ten carpets, and shares its place
    // and scale with framePreview. It can't join the block above without breaking the order.
    rows.push_back({"carpetPreview", s->carpetPreview, L, "carpet_use_01.png", {1500, 321.6f}, 0.4f, 1, true});
    for (int i = 1; i <= 10; ++i)
        rows.push_back({numbered("panelCarpets", i), s->panelCarpets[static_cast<std::size_t>(i)], L,
                        f("panel_carpet_0%d.png", i), {1500, 438.08f}, 1, 1, true});
    // The brushes wait at the same point as the frames and carpets, but at scale 0.6 where those
    // have 1.
    for (int i = 1; i <= 10; ++i)
        rows.push_back({numbered("panelBrushes", i), s->panelBrushes[static_cast<std::size_t>(i)], L,
                        f("panel_color_brush_0%d.png", i), {1500, 438.08f}, 0.6f, 1, true});
    rows.push_back({"plank 1", s->planks[1], L, "wood_panel.png", {1674, 342.54f}, 1, 0, true});
    rows.push_back({"plank 2", s->planks[2], L, "wood_panel.png", {1670.4f, 289.35f}, 1, 0, true});
    // Used twice, for the bolts and for the rings, so ring i must be centred on bolt i. All eight
    // nodes start hidden.
    const Vec2 holes[] = {{239.62f, 422.19f}, {187.39f, 423.72f}, {238.59f, 382.27f}, {185.34f, 383.04f}};
    for (int i = 1; i <= 4; ++i)
        rows.push_back({numbered("holeBolts", i), s->holeBolts[static_cast<std::size_t>(i)], L, "clean_bolt_01.png",
                        holes[i - 1], 1, 0, false});
    for (int i = 1; i <= 4; ++i)
        rows.push_back({numbered("boltRings", i), s->boltRings[static_cast<std::size_t>(i)], L, "white_ring.png",
                        holes[i - 1], 0.5f, 0, false});
    // loadedBolt has exactly the place of boltPanel, (1719.6, 347.94), so the two must be changed
    // together. The bar is a child of progressBack: its (8.4, 1.8) is measured inside the back,
    // and moving the back moves the bar with it.
    rows.insert(rows.end(), {
        {"loadedBolt", s->loadedBolt, L, "clean_bolt_01.png", {1719.6f, 347.94f}, 1, 0, false},
        {"hammerPanel", s->hammerPanel, L, "clean_hammer_panel.png", {1500, 245.18f}, 1, 0, true},
        {"hammer", s->hammer, L, "clean_hammer_01.png", {2078.4f, 284.85f}, 1, 0, false},
        {"progressBack", s->progressBack, L, "back.png", {-61.6f, 649.01f}, 1, 10, true},
        {"progressBar", s->progressBar, s->progressBack, "", {8.4f, 1.8f}, 1, 10, true},
        {"toolHitBox", s->toolHitBox, L, "CloseNormal.png", {526.42f, 96}, 0.7f, 50, false},
        {"panelDownArrow", s->panelDownArrow, L, "panel_dowen.png", {695, 132}, 1, 2, false},
        {"panelUpArrow", s->panelUpArrow, L, "panel_dowen.png", {695, 756}, 1, 2, false},
    });
    // The three badges of one number are made together: frame 1, carpet 1, colour 1, then frame 2.
    // Three separate loops would list the same nodes in the wrong order. Each badge hangs on its
    // panel item, so its place is an offset within that item.
    for (int i = 1; i <= 10; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rows.push_back({numbered("frameLocks", i), s->frameLocks[k], s->panelFrames[k], "Hux_lock.png", {76, 38}, 0.7f, 1, {}});
        rows.push_back({numbered("carpetLocks", i), s->carpetLocks[k], s->panelCarpets[k], "Hux_lock.png",
                        {73.73f, 16.89f}, 0.7f, 1, {}});
        rows.push_back({numbered("colourLocks", i), s->colourLocks[k], s->panelBrushes[k], "Hux_lock.png", {58.37f, 55},
                        0.5f, 1, {}});
    }
    // The popup isn't hidden by its flag: every row here is visible. It stays out of sight because
    // its layer has scale 0 and lies at (2000, 2000). The children keep ordinary places inside the
    // layer, which take effect once the layer is brought in.
    rows.insert(rows.end(), {
        {"popupLayer", s->popupLayer, L, "", {2000, 2000}, 0, 1000, true},
        {"popupDim", s->popupDim, s->popupLayer, "Zub_BG_BlackLock.png", {384, 512}, 1, 0, true},
        {"popupPicture", s->popupPicture, s->popupLayer, "unlock_item.png", {384, 512}, 1, 0, true},
        {"watchButton", s->watchButton, s->popupLayer, "watch_btn.png", {384, 335}, 1, 0, true},
        {"closeButton", s->closeButton, s->popupLayer, "close_button.png", {570, 670}, 1, 0, true},
    });
    // Paired with paintCheckPoints[1] to [50] by i - 1, so the first pair here belongs to entry 1.
    // The list must keep its length of 50, because the loop below reads it up to that number
    // before entry 51 falls back to the origin.
    const Vec2 checkPoints[50] = {
        {187, 790}, {246, 819}, {307, 853}, {375, 875}, {461, 867}, {524, 829}, {588, 786}, {629, 714}, {627, 645}, {629, 577},
        {629, 511}, {629, 446}, {631, 383}, {701, 785}, {700, 731}, {696, 680}, {702, 621}, {693, 577}, {702, 495}, {694, 450},
        {706, 396}, {224, 766}, {307, 760}, {306, 799}, {372, 810}, {451, 798}, {379, 761}, {374, 763}, {483, 732}, {528, 766},
        {556, 704}, {568, 634}, {576, 568}, {574, 507}, {568, 436}, {156, 708}, {297, 711}, {146, 604}, {179, 563}, {244, 572},
        {215, 521}, {168, 497}, {34, 611},  {86, 680},  {48, 763},  {69, 568},  {114, 482}, {61, 432},  {53, 507},  {104, 397},
    };
    // Entry 51 is made but never placed.
    for (int i = 1; i <= 51; ++i)
        rows.push_back({numbered("paintCheckPoints", i), s->paintCheckPoints[static_cast<std::size_t>(i)], L,
                        "CloseNormal.png", i <= 50 ? checkPoints[i - 1] : Vec2{}, 1, 0, false});
    // The four copies share one place far to the right, and only offscreenNext is hidden as well.
    // handPointer comes last, so it must be the newest node of the whole table.
    rows.insert(rows.end(), {
        {"offscreenLevel", s->offscreenLevel, L, "NewUIKwy_Level_UI.png", {55000, 970}, 1, 0, true},
        {"offscreenMore", s->offscreenMore, L, "NewUIKwy_More_Games_UI.png", {55000, 970}, 1, 0, true},
        {"offscreenPlay", s->offscreenPlay, L, "NewUIKwy_Play_Button.png", {55000, 970}, 1, 0, true},
        {"offscreenNext", s->offscreenNext, L, "NEWKwyUI_NA_Next_Btn.png", {55000, 970}, 1, 0, false},
        {"handPointer", s->handPointer, L, "Handpuppy.png", {118.08f, 331.2f}, 1, 50, false},
    });
    return rows;
}

}  // namespace

// The lock switch is set before openRoom because the room is built inside that call. Each
// neighbouring pair is compared strictly, which proves the order of the whole table, and the row's
// name is added to each failure.
TEST_F(RoomTest, EveryNodeComesInTheOrderOfItsTableWithItsPictureAndPlace) {
    LockManage = true;
    R* s = openRoom();
    const std::vector<NodeRow> rows = nodeTable(s);
    // Counts the rows that sit directly on the room. Nodes inside other nodes, such as the badges,
    // are left out because getChildrenCount doesn't see them either.
    std::size_t onLayer = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NodeRow& row = rows[i];
        SCOPED_TRACE(row.name);
        // Fatal, unlike the checks that follow, because those all read through the pointer. A
        // wrong place or picture still lets the remaining rows be checked.
        ASSERT_NE(row.node, nullptr);
        EXPECT_EQ(row.node->getParent(), row.parent);
        if (row.parent == s) ++onLayer;
        if (i > 0) {
            EXPECT_LT(rows[i - 1].node->getOrderOfArrival(), row.node->getOrderOfArrival()) << "after " << rows[i - 1].name;
        }
        EXPECT_EQ(pictureOf(row.node), row.picture);
        EXPECT_FLOAT_EQ(row.node->getPositionX(), row.at.x);
        EXPECT_FLOAT_EQ(row.node->getPositionY(), row.at.y);
        EXPECT_FLOAT_EQ(row.node->getScaleX(), row.scale);
        EXPECT_FLOAT_EQ(row.node->getScaleY(), row.scale);
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        // This asks whether the row has an expectation, not whether the node should show. A row
        // with false enters the branch and is checked to be hidden; only the badges' empty value
        // skips it.
        if (row.visible) {
            EXPECT_EQ(row.node->isVisible(), *row.visible);
        }
    }
    // The other half of the table check: the loop finds a missing or misplaced node, and this
    // count finds an added one that no row mentions.
    EXPECT_EQ(s->getChildrenCount(), onLayer) << "the layer holds the table's nodes and nothing else";
}

TEST_F(RoomTest, TheHouseTheDustTheBarTheRingsAndTheHintAreMadeAsTheTableSays) {
    R* s = openRoom();
    ASSERT_FALSE(Analytics::screens().empty());
    EXPECT_EQ(Analytics::screens().back().screenName, "RoomDecorationViewScreen");
    EXPECT_EQ(s->StepState, 50);
    EXPECT_EQ(s->carriedState, 0);

    // The clip draws its content only where the stencil has been drawn. houseReveal is therefore
    // visible by its flag and still unseen while the stencil holds no shapes.
    EXPECT_EQ(s->houseClip->getStencil(), s->houseStencil);
    EXPECT_FLOAT_EQ(s->houseStencil->getLineWidth(), 2);
    EXPECT_TRUE(s->houseStencil->shapes().empty()) << "nothing of the house shows before the painting";
    // Neither emitter ends by itself, so hiding and showing the node is enough to use it again for
    // each pick of the tool.
    for (ParticleSystemQuad* dust : {s->brushParticle, s->broomParticle}) {
        EXPECT_EQ(dust->getFile(), "Update_dirtDust.plist");
        EXPECT_FLOAT_EQ(dust->getDuration(), ParticleSystemQuad::kDurationInfinity);
    }
    EXPECT_EQ(s->progressBar->getType(), ProgressTimer::Type::Bar);
    // A midpoint at y 0 with a change rate of (0, 1) keeps the full width and lets the height grow
    // from the bottom edge: at 50 percent the lower half shows.
    EXPECT_EQ(s->progressBar->getMidpoint(), Vec2(1, 0));
    EXPECT_EQ(s->progressBar->getBarChangeRate(), Vec2(0, 1)) << "it fills upwards";
    EXPECT_EQ(s->progressBar->getAnchorPoint(), Vec2(0.1f, 0));
    EXPECT_EQ(s->progressBar->getPercentage(), 0.f);
    EXPECT_EQ(s->progressBar->getSprite()->getPictureName(), "top.png");
    EXPECT_TRUE(s->panelUpArrow->isFlippedY());
    EXPECT_FALSE(s->panelDownArrow->isFlippedY());
    EXPECT_FLOAT_EQ(s->handPointer->getRotation(), 90);
    EXPECT_EQ(s->watchButton->getTag(), 1);
    EXPECT_EQ(s->closeButton->getTag(), 2);
    EXPECT_EQ(s->popupDim->getZoomScale(), 0.f);

    // The only timer of the build: the hint from the trash to the bin, 0.5 s in.
    for (auto timer : {&R::touch_manage, &R::appreciate_sound, &R::dustbin_go, &R::table_object_scalling})
        EXPECT_FALSE(s->isScheduled(timer));
    EXPECT_EQ(s->hintFrom, Vec2(518.4f, 239.77f));
    EXPECT_EQ(s->hintTo, Vec2(87.6f, 120.79f));
    // Two short advances bracket the start of the hint: 0.45 s is just before it and 0.55 s just
    // after. One check after 0.5 s couldn't tell a hint that was there from the beginning.
    advance(0.45);
    EXPECT_FALSE(s->handPointer->isVisible());
    advance(0.1);
    EXPECT_TRUE(s->handPointer->isVisible());

    // The rings turn clockwise, a full turn every 3 s, for as long as the room lives.
    for (double t : {0.75, 3.75, 6.75}) {
        // Advances to an absolute time, so the 0.55 s already spent above are taken off. A turn of
        // 3 s is 120 degrees a second: 0.75 s gives 90, and 3.75 s is one turn and a quarter,
        // which must read 90 again and not 450. The 2 degrees allowed are one sixtieth of a
        // second.
        advance(t - director()->getTotalTime());
        for (int i = 1; i <= 4; ++i)
            EXPECT_NEAR(s->boltRings[static_cast<std::size_t>(i)]->getRotation(), 90, 2) << "ring " << i << " at " << t << " s";
    }
}

// All five buttons are flagged visible, Next included, so only its place at y -9720 keeps it away
// from the player. The x values go up by 100 from 52, and Next keeps its slot at 452 in that row.
TEST_F(RoomTest, TheTopBarsButtonsLieAlongTheTopWithNextParkedFarBelow) {
    R* s = openRoom();
    coin_panal* bar = PuppyRoomDecoration_Coin;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), s);
    struct Place {
        const char* name;
        const Sprite* button;
        Vec2 at;
    };
    for (const Place& p : {Place{"levelButton", bar->levelButton, {52, 972}},
                           Place{"moreGamesButton", bar->moreGamesButton, {152, 972}},
                           Place{"playButton", bar->playButton, {252, 972}},
                           Place{"youtubeButton", bar->youtubeButton, {352, 972}},
                           Place{"nextButton", bar->nextButton, {452, -9720}}}) {
        EXPECT_EQ(p.button->getPosition(), p.at) << p.name;
        EXPECT_TRUE(p.button->isVisible()) << p.name;
    }
}

// Whatever the room goes through, its own Next copy never shows, never moves and is never
// touched (a touch would leave it at 254), so it can never send the round back to the bath.
TEST_F(RoomTest, TheHiddenNextCopyStaysHiddenAndParkedForTheWholeVisit) {
    R* s = openRoom();
    // Steps through the phases by adding 1 to the number behind the enum, so the phases must stay
    // numbered without gaps from Brush to Next. Each playUpTo carries on from where the last one
    // stopped, in the same room.
    for (RoomPhase phase = RoomPhase::Brush; phase <= RoomPhase::Next;
         phase = static_cast<RoomPhase>(static_cast<int>(phase) + 1)) {
        playUpTo(phase);
        // Checked before s is used again: if the room had been replaced while playing on, the old
        // pointer could no longer be read.
        ASSERT_EQ(r(), s) << "the room still runs before phase " << static_cast<int>(phase);
        SCOPED_TRACE(::testing::Message() << "before phase " << static_cast<int>(phase));
        EXPECT_FALSE(s->offscreenNext->isVisible());
        EXPECT_EQ(s->offscreenNext->getPosition(), Vec2(55000, 970));
        EXPECT_EQ(s->offscreenNext->getOpacity(), 255);
    }
    EXPECT_NE(LEVELNO, 1) << "nothing but the top bar's Next has moved the round on";
}
