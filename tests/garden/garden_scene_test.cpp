// The garden as it is built: its frame-level services, a table of its nodes at entry, the
// drawing order its tables give, the puppy, the badges and a second entry.
#include "tests/garden/garden_fixture.h"

#include "engine/analytics.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"

#include <algorithm>
#include <map>
#include <string>

using namespace engine;

namespace {

using G = PuppyMessyGardenView;

// Nodes by the names the tables use; numbered families as name[k].
std::map<std::string, Node*> namedNodes(G* g) {
    // The pointers are read from the live screen, so the map can only be built once the garden is
    // open, and it goes stale when that garden is gone. "screen" stands for the garden itself,
    // which lets a row name its parent in the same way for top-level and nested nodes.
    std::map<std::string, Node*> n = {
        {"screen", g},
        {"gardenBg", g->gardenBg},
        {"house", g->house},
        {"overviewRoof", g->overviewRoof},
        {"potRight", g->potRight},
        {"potMiddle", g->potMiddle},
        {"garbageBagBack", g->garbageBagBack},
        {"bagGarbage", g->bagGarbage},
        {"carriedPoo", g->carriedPoo},
        {"garbageBag", g->garbageBag},
        {"zoomLayer1", g->zoomLayer1},
        {"zoomLayer2", g->zoomLayer2},
        {"mudSpread", g->mudSpread},
        {"newPot", g->newPot},
        {"potMud1", g->potMud1},
        {"mudTrolleyLayer", g->mudTrolleyLayer},
        {"shovel", g->shovel},
        {"shovelDust", g->shovelDust},
        {"waterCan", g->waterCan},
        {"waterParticle", g->waterParticle},
        {"sun", g->sun},
        {"sunRays", g->sunRays},
        {"dustbin", g->dustbin},
        {"dustbinLid", g->dustbinLid},
        {"dustbinUp", g->dustbinUp},
        {"dustpan", g->dustpan},
        {"dustpanGarbage", g->dustpanGarbage},
        {"broom", g->broom},
        {"houseLayer", g->houseLayer},
        {"cracks", g->cracks},
        {"houseWall", g->houseWall},
        {"roofLayer", g->roofLayer},
        {"newRoof", g->newRoof},
        {"hammer", g->hammer},
        {"webBroom", g->webBroom},
        {"webBroomDust", g->webBroomDust},
        {"shower", g->shower},
        {"showerParticle", g->showerParticle},
        {"prevPageArrow", g->prevPageArrow},
        {"decorDoneButton", g->decorDoneButton},
        {"boxDone", g->boxDone},
        {"stripPanel", g->stripPanel},
        {"unlockPopup", g->unlockPopup},
        {"unlockDim", g->unlockDim},
        {"unlockWatchButton", g->unlockWatchButton},
        {"unlockCloseButton", g->unlockCloseButton},
        {"puppy", g->puppy},
        {"progressBack", g->progressBack},
        {"progressBar", g->progressBar},
        {"toolHitBox", g->toolHitBox},
        {"bagDropZone", g->bagDropZone},
        {"potSoilZone", g->potSoilZone},
        {"fullScreenParticle", g->fullScreenParticle},
        {"offPlayButton", g->offPlayButton},
        {"offNextButton", g->offNextButton},
        {"adFrame", g->adFrame},
        {"nextButton", coin_PuppyMessyGarden_View->nextButton},
        {"topBar", coin_PuppyMessyGarden_View},
    };
    // The array index starts at 1 and becomes the key's suffix, so garbage[7] is found as
    // "garbage7" and its particle as "garbageParticle7".
    for (int k = 1; k <= 7; ++k) {
        n["garbage" + std::to_string(k)] = g->garbage[k];
        n["garbageParticle" + std::to_string(k)] = g->garbageParticle[k];
    }
    for (int k = 1; k <= 4; ++k) n["seed" + std::to_string(k)] = g->seed[k];
    // From here on, most families give just a few members, such as the first and last. A row for
    // another member, say "zoomPoo2", needs its index added here first, or the lookup fails.
    for (int k : {1, 4}) n["zoomPoo" + std::to_string(k)] = g->zoomPoo[k];
    for (int k : {1, 8}) {
        n["hole" + std::to_string(k)] = g->hole[k];
        n["nail" + std::to_string(k)] = g->nail[k];
        n["nailHead" + std::to_string(k)] = g->nailHead[k];
    }
    for (int k : {1, 20}) n["bubble" + std::to_string(k)] = g->bubble[k];
    for (int k : {1, 3}) n["houseDust" + std::to_string(k)] = g->houseDust[k];
    for (int k : {1, 4}) n["cobweb" + std::to_string(k)] = g->cobweb[k];
    n["categoryTab4"] = g->categoryTab[4];
    n["wallThumb10"] = g->wallThumb[10];
    n["potThumb3"] = g->potThumb[3];
    n["boxThumb1"] = g->boxThumb[1];
    // The first index is the category and the second the item. Category 5 is the pot strip, so the
    // table expects this badge to hang on potThumb3.
    n["lockBadge5_3"] = g->lockBadge[5][3];
    n["lockBadge1_3"] = g->lockBadge[1][3];
    return n;
}

// One expected node at entry. Position is in the parent's own coordinates, and shown and opacity
// are the node's own values: zoomPoo4 counts as shown although its layer stands at scale 0. Anchor
// and rotation come last because they have defaults, so that rows for centred, unturned nodes can
// leave them out.
struct NodeRow {
    const char* node;
    const char* parent;
    const char* picture;  // "" for nodes without one
    Vec2 position;
    // One number serves both axes. A negative value means mirrored left to right, with the height
    // left at 1.
    float scale;
    int z;
    bool shown;
    int opacity;
    Vec2 anchor{0.5f, 0.5f};
    float rotation = 0;
};

// Sprites and buttons keep their picture under different calls, so both types are tried. Layers,
// particles, the skeleton and the progress bar match neither and give "", which is what their rows
// hold.
std::string pictureOf(const Node* n) {
    if (auto* s = dynamic_cast<const Sprite*>(n)) return s->getPictureName();
    if (auto* b = dynamic_cast<const ui::Button*>(n)) return b->getNormalPictureName();
    return "";
}

// The rows follow the Parts' tables; the edge cases are in them too: particles on their
// pieces and hidden, the seeds together, the bins' z, close-ups at scale 0 with the dirt
// shown and the foam transparent, nails 1000 above their places, holes at scale 0, the
// spray running behind the shower, Next parked, the pop-up parked at scale 0.
const NodeRow kAtEntry[] = {
    {"gardenBg", "screen", "Main-BGxwt.png", {384, 512}, 1, 0, true, 255},
    {"house", "screen", "Housexwt.png", {140, 593}, 0.85f, 0, true, 255},
    {"overviewRoof", "screen", "Roofxwt.png", {179.2f, 699.3f}, 1, 0, false, 255},
    {"potRight", "screen", "Pot_usexwt.png", {702, 597}, 1, 0, true, 255},
    {"garbageBagBack", "screen", "GarbageBag_Use1xwt.png", {-322, 135}, 1, 2, true, 255},
    {"bagGarbage", "screen", "Garbage_use1xwt.png", {86, 59}, 1, 3, false, 255},
    {"garbage1", "screen", "garbagestartthumb1.png", {496.484f, 167.454f}, 1, 0, true, 255},
    {"garbageParticle1", "screen", "", {496.484f, 167.454f}, 0.7f, 2, false, 255, {0, 0}},
    {"garbage7", "screen", "garbagestartthumb7.png", {420.47f, 392.266f}, 1, 0, true, 255},
    {"garbageParticle7", "screen", "", {420.47f, 392.266f}, 0.7f, 2, false, 255, {0, 0}},
    {"carriedPoo", "screen", "Poo_11xwt.png", {2000, 2000}, 1, 0, false, 255},
    {"garbageBag", "screen", "GarbageBag_Usexwt.png", {-324, 157}, 1, 4, true, 255},
    {"zoomLayer1", "screen", "", {0, 0}, 0, 0, true, 255},
    {"zoomPoo4", "zoomLayer1", "Poo_4xwt.png", {149.649f, 798.986f}, 1, 0, true, 255},
    {"zoomLayer2", "screen", "", {0, 0}, 0, 0, true, 255},
    {"mudSpread", "zoomLayer2", "MUD_Spread2xwt.png", {415.829f, 476.852f}, 1, 0, true, 255},
    {"newPot", "screen", "NewPot_Usexwt.png", {-256, 569}, 1, 0, true, 255},
    {"potMud1", "screen", "Pot_Mud1xwt.png", {243, 665}, 1, 0, true, 0},
    {"mudTrolleyLayer", "screen", "", {1000, 0}, 1, 0, true, 255},
    {"shovel", "mudTrolleyLayer", "Solvexwt.png", {524, 432}, 1, 0, true, 255},
    {"shovelDust", "shovel", "", {40, 30}, 1, 0, false, 255, {0, 0}},
    {"seed1", "screen", "Seed_usexwt.png", {241, 771}, 1, 0, false, 255},
    {"seed4", "screen", "Seed_usexwt.png", {241, 771}, 1, 0, false, 255},
    {"waterParticle", "waterCan", "", {38, 71}, 0.6f, 0, false, 255, {0, 0}},
    {"sun", "screen", "Sunxwt.png", {513, 808}, 1, 0, false, 255},
    {"sunRays", "sun", "Raysxwt.png", {100, 123}, 1, -1, true, 255},
    {"dustbin", "screen", "Dustbinxwt.png", {1095, 216}, 1, 2, true, 255},
    {"dustbinUp", "screen", "Dustbin_Upnew.png", {1095, 216}, 1, 4, true, 255},
    {"dustbinLid", "screen", "Nobe_1xwt.png", {1097, 284}, 1, 5, true, 255, {0.5f, 0.5f}, -27},
    {"dustpan", "screen", "Dustpan1xwt.png", {-346, 631}, 1, 0, true, 255},
    {"dustpanGarbage", "dustpan", "Garbage_use1xwt.png", {103, 80}, 0.5f, 0, false, 255},
    {"broom", "screen", "Broom1xwt.png", {1130, 226}, 1, 0, true, 255},
    {"houseLayer", "screen", "", {0, 0}, 0, 0, true, 255},
    {"cracks", "houseLayer", "Cracksxwt.png", {276, 574}, 1, 0, true, 255},
    {"houseDust1", "houseLayer", "Dust_1xwt.png", {463.87f, 448.29f}, 1, 0, true, 255},
    {"houseDust3", "houseLayer", "Dust_3xwt.png", {202.75f, 437.54f}, 1, 0, true, 255},
    {"cobweb1", "houseLayer", "Spder_Dust1xwt.png", {491.52f, 275.57f}, 1, 0, true, 255},
    {"cobweb4", "houseLayer", "Spder_Dust4xwt.png", {381.95f, 624.84f}, 1, 0, true, 255},
    {"bubble1", "houseLayer", "Bubblexwt.png", {462.85f, 655.54f}, 1, 0, true, 0},
    {"bubble20", "houseLayer", "Bubblexwt.png", {522.24f, 283.25f}, 1, 0, true, 0},
    {"houseWall", "houseLayer", "MainWallxwt.png", {398, 448}, 1, 0, false, 255},
    {"roofLayer", "screen", "", {0, 0}, 0, 0, true, 255},
    {"newRoof", "roofLayer", "New_Roofxwt.png", {375, 492}, 1, 0, false, 255},
    {"hole1", "roofLayer", "Holexwt.png", {300.03f, 665.52f}, 0, 0, true, 255},
    {"hole8", "roofLayer", "Holexwt.png", {376.83f, 640.96f}, 0, 0, true, 255},
    {"nail1", "roofLayer", "Khill_usexwt.png", {310.27f, 1677.8f}, 1, 0, false, 255},
    {"nail8", "roofLayer", "Khill_usexwt.png", {385.02f, 1653.24f}, 1, 0, false, 255},
    {"nailHead8", "roofLayer", "Khill_Use2xwt.png", {378.88f, 639.42f}, 1, 0, false, 255},
    {"hammer", "screen", "Hammer_Usexwt.png", {604, 107}, 1, 0, false, 255, {0.1f, 0.1f}},
    {"webBroom", "screen", "WEbbroom_Usexwt.png", {595, 118}, 1, 0, false, 255},
    {"webBroomDust", "webBroom", "", {62, 313}, 2, -1, false, 255, {0, 0}},
    {"shower", "screen", "Shower_Usexwt.png", {613, 119}, 1, 0, false, 255, {0.2f, 0.8f}},
    {"showerParticle", "shower", "", {18, 496}, 1, -1, true, 255, {0, 0}},
    {"categoryTab4", "screen", "Thumb04xwt.png", {630, -405}, 1, 0, true, 255},
    {"wallThumb10", "screen", "Wall_Thumb10xwt.png", {312.32f, 92.11f - 500}, 1, 0, true, 255},
    {"prevPageArrow", "screen", "Prev_Mirsa.png", {45, -500}, 1, 0, false, 150},
    {"decorDoneButton", "screen", "Done_Buttonvaj.png", {-414, 240}, 1, 0, true, 255},
    {"boxDone", "screen", "done_buttonbathn.png", {1187, 228}, 1, 0, true, 255},
    {"stripPanel", "screen", "Panelxwt.png", {382, -401}, 1, 0, true, 255},
    {"potThumb3", "screen", "05_03xwtthumb.png", {458.75f, 92.11f - 500}, 0.8f, 0, true, 255},
    {"lockBadge5_3", "potThumb3", "Hux_lock.png", {70, 10}, 1, 0, false, 255},
    {"boxThumb1", "screen", "05_000_01boxxwtnew.png", {160.77f, 92.11f - 500}, 1, 110, true, 255},
    {"puppy", "screen", "", {211, 97}, -1, 0, false, 255, {0, 0}},
    {"progressBack", "screen", "Progressbar_Back.png", {-260, 504}, 1, 0, true, 255},
    {"progressBar", "progressBack", "", {7, 47}, 1, 2, true, 255, {0.1f, 0}},
    {"toolHitBox", "screen", "CloseNormal.png", {523, 563}, 1.7f, 0, false, 255},
    {"bagDropZone", "screen", "CloseNormal.png", {191, 262}, 4, 0, false, 255},
    {"potSoilZone", "screen", "CloseNormal.png", {237, 600}, 2, 0, false, 255},
    {"fullScreenParticle", "screen", "", {124, 513}, 1, 1000, true, 255, {0, 0}},
    {"unlockPopup", "screen", "", {2000, 2000}, 0, 1000, true, 255},
    {"unlockDim", "unlockPopup", "Zub_BG_BlackLock.png", {384, 512}, 1, 0, true, 255},
    {"unlockCloseButton", "unlockPopup", "close_button.png", {570, 670}, 1, 0, true, 255},
    {"offNextButton", "screen", "NEWKwyUI_NA_Next_Btn.png", {15000, 868}, 1, 0, true, 255},
    {"offPlayButton", "screen", "NewUIKwy_Play_Button.png", {506000, 970}, 1, 10, true, 255},
    {"adFrame", "screen", "Frame.png", {10000, 10000}, 1, 50, true, 255},
    {"topBar", "screen", "", {0, 0}, 1, 10, true, 255},
    {"nextButton", "topBar", "NEWKwyUI_NA_Next_Btn.png", {295, -9700}, 1, 0, true, 255},
};

class GardenAtEntryTest : public GardenTest, public ::testing::WithParamInterface<NodeRow> {};

// The node name becomes the test's suffix. GoogleTest wants these suffixes unique and made of
// letters, digits and underscores, so a node can have one row in the table and no more.
std::string rowName(const ::testing::TestParamInfo<NodeRow>& info) { return info.param.node; }

// Gives the child's place in the parent's list, counted from 0. For a node that is not in the list
// the result is the number of children, one past the last valid place.
std::size_t indexIn(const Node* parent, const Node* child) {
    const auto& c = parent->getChildren();
    return static_cast<std::size_t>(std::find(c.begin(), c.end(), child) - c.begin());
}

}  // namespace

// Each row runs as its own test with a garden opened for it. The comparisons are EXPECTs, so a
// misplaced node reports its differences together, while the null checks are ASSERTs because the
// lines after them use the pointers.
TEST_P(GardenAtEntryTest, NodeStandsAsItsTableGives) {
    const NodeRow& row = GetParam();
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    auto nodes = namedNodes(g);
    // at() throws for a name the map lacks, so a misspelt row fails its test; operator[] would
    // quietly add a null entry instead.
    Node* n = nodes.at(row.node);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getParent(), nodes.at(row.parent));
    EXPECT_EQ(pictureOf(n), row.picture);
    EXPECT_EQ(n->getPosition(), row.position);
    EXPECT_FLOAT_EQ(n->getScaleX(), row.scale);
    // The puppy's row has scale -1 and so expects -1 across and 1 upwards, while the house's 0.85
    // is expected on both axes. A mirrored node of another height could not be described by this
    // single column.
    EXPECT_FLOAT_EQ(n->getScaleY(), row.scale < 0 ? 1.f : row.scale);
    EXPECT_EQ(n->getLocalZOrder(), row.z);
    // This reads the node's own flag, not whether it can be seen. The shower's particle is
    // expected true here although the shower that holds it is hidden.
    EXPECT_EQ(n->isVisible(), row.shown);
    EXPECT_EQ(n->getOpacity(), row.opacity);
    EXPECT_EQ(n->getAnchorPoint(), row.anchor);
    EXPECT_FLOAT_EQ(n->getRotation(), row.rotation);
}

// The array is expanded row by row, so adding a row to kAtEntry is enough to add a test, provided
// that namedNodes knows the node and its parent.
INSTANTIATE_TEST_SUITE_P(Rows, GardenAtEntryTest,
                         ::testing::ValuesIn(kAtEntry), rowName);

// Covers what the node table leaves out: the analytics call and log line of the entry, the shared
// top bar and hint hand, the settings of the bar and particles, the pop-up's button tags and the
// strip's slots.
TEST_F(GardenTest, OpensThroughTheSwitchWithItsServicesLaidOut) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->typeName(), "PuppyMessyGardenView");
    // Looks at the last screen call, so the garden has to be the most recent screen reported,
    // whatever was reported before it.
    EXPECT_EQ(Analytics::screens().back(),
              (AnalyticsCall{"screen", "PuppyMessyGardenViewScreen", "PuppyMessyGardenViewScreen"}));
    // A count of exactly one also catches a garden that is set up twice in one entry.
    EXPECT_EQ(Log::instance().count("PuppyMessyGardenView", "Now i am ready"), 1u);

    // The top bar is reached through a global pointer. Checking its parent shows that the global
    // belongs to this garden and not to an earlier screen.
    coin_panal* bar = coin_PuppyMessyGarden_View;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), g);
    EXPECT_EQ(bar->levelButton->getPosition(), (Vec2{712, 970}));
    EXPECT_EQ(bar->moreGamesButton->getPosition(), (Vec2{609, 970}));
    EXPECT_EQ(bar->playButton->getPosition(), (Vec2{506, 970}));
    EXPECT_EQ(bar->youtubeButton->getPosition(), (Vec2{406, 970}));

    Hand_Indication* hints = Hand_PuppyMessyGarden_View;
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->getParent(), g);
    // Among the screen's children, z 20 puts the hints above the top bar at 10 and below the ad
    // frame at 50 and the unlock pop-up at 1000.
    EXPECT_EQ(hints->getLocalZOrder(), 20);
    std::vector<Sprite*> hands = {hints->hintHand, hints->secondHintHand, hints->hintArrow};
    // The arrows are numbered from 1, so kArrows itself is a valid index and the loop includes it.
    for (int k = 1; k <= Hand_Indication::kArrows; ++k) hands.push_back(hints->hintArrows[k]);
    for (Sprite* s : hands) EXPECT_EQ(s->getPictureName(), "BathView_Vaj_Hand_Indication.png");
    // The circles must not share the hand picture. The check rules that one name out and does not
    // fix which picture they do use.
    EXPECT_EQ(hints->hintCircles[1]->getPictureName() == "BathView_Vaj_Hand_Indication.png", false);

    EXPECT_EQ(velmoraRewardListener, nullptr);
    EXPECT_EQ(g->progressBar->getType(), ProgressTimer::Type::Bar);
    // Midpoint y 0 with a change rate of (0, 1) makes the bar fill upwards from its bottom edge at
    // full width, starting from 0 percent.
    EXPECT_EQ(g->progressBar->getMidpoint(), (Vec2{1, 0}));
    EXPECT_EQ(g->progressBar->getBarChangeRate(), (Vec2{0, 1}));
    EXPECT_EQ(g->progressBar->getPercentage(), 0.f);
    // Visible and active are separate things for particles: the full-screen one is shown in the
    // node table but does not emit, while the shower's emits inside a hidden parent.
    EXPECT_FALSE(g->fullScreenParticle->isActive());
    EXPECT_TRUE(g->showerParticle->isActive());
    // The tags tell the two buttons apart, and both differ from the 0 that popupButtonTag holds in
    // a fresh garden.
    EXPECT_EQ(g->unlockWatchButton->getTag(), 1);
    EXPECT_EQ(g->unlockCloseButton->getTag(), 2);
    // With zoom scale 0 the dimming button does not grow when it is pressed.
    EXPECT_EQ(g->unlockDim->getZoomScale(), 0.f);
    // The animations already run at entry, while the pop-up and the done buttons are still parked
    // out of view. The counts show that some action is running, not which one.
    EXPECT_GT(g->unlockWatchButton->getNumberOfRunningActions(), 0u);
    for (Sprite* done : {g->decorDoneButton, g->houseItemDone, g->potDone, g->boxDone})
        EXPECT_GT(done->getNumberOfRunningActions(), 0u);
    EXPECT_GT(g->sunRays->getNumberOfRunningActions(), 0u);
    // Slots are the places on the window where thumbnails end up. At entry the thumbnails wait 500
    // lower: wallThumb10 stands at (312.32, 92.11 - 500), straight below slot 10. Slot 11 is left
    // at zero because the items end at 10.
    EXPECT_EQ(g->stripSlot[1], (Vec2{160.77f, 92.11f}));
    EXPECT_EQ(g->stripSlot[10], (Vec2{312.32f, 92.11f}));
    EXPECT_EQ(g->stripSlot[11], (Vec2{}));
}

// Siblings with equal z are drawn in order of arrival, so moving an addition in the build can
// change what covers what even when no z changes. This test pins that order for chosen landmarks
// along the build.
TEST_F(GardenTest, ChildrenAreAddedInTheTablesOrder) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    // Layers and families among the screen's children, in the order the build adds them.
    const std::vector<Node*> screenOrder = {
        g->gardenBg,        g->brokenPotFull, g->house,        g->poo[1],       g->leaf[6],       g->boxDecoOverview,
        g->garbageBagBack,  g->garbage[1],    g->garbageParticle[1], g->garbage[2], g->garbageParticle[7],
        g->carriedPoo,      g->garbageBag,    g->zoomLayer1,   g->zoomLayer2,   g->newPot,        g->mudTrolleyLayer,
        g->seedsThumb,      g->sun,           g->houseLayer,   g->categoryTab[1], g->doorThumb[1], g->roofThumbItem[1],
        g->wallThumb[1],    g->flowerThumb[1], g->doorThumb[2], g->flowerThumb[10], g->nextPageArrow,
        g->decorDoneButton, g->houseItemDone, g->potDone,      g->boxDone,      g->stripPanel,    g->potThumb[1],
        g->roofLayer,       g->drillThumb,    g->roofThumb,    g->dustpan,      g->dumpedGarbage, g->broom,
        g->garbageBagFolded, g->webBroomThumb, g->shower,      g->boxThumb[1],  g->puppy,         g->progressBack,
        g->toolHitBox,      g->potSoilZone,   g->fullScreenParticle, g->unlockPopup, g->offLevelButton,
        g->offPlayButton,   g->adFrame};
    // None of these is re-ordered after adding, so its order of arrival is its adding order.
    for (std::size_t i = 0; i < screenOrder.size(); ++i) {
        // Arrival is compared between siblings, so each entry must first be a direct child of the
        // screen.
        EXPECT_EQ(screenOrder[i]->getParent(), g) << "entry " << i;
        // The first entry has no predecessor. Comparing each later one with its neighbour is
        // enough to prove the whole sequence, since the numbers must rise at every step.
        if (i > 0) {
            EXPECT_GT(screenOrder[i]->getOrderOfArrival(), screenOrder[i - 1]->getOrderOfArrival()) << "entry " << i;
        }
    }
    // Pieces and their particles come in pairs.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_GT(g->garbageParticle[k]->getOrderOfArrival(), g->garbage[k]->getOrderOfArrival()) << k;
        // Together with the line above this gives piece 1, particle 1, piece 2, particle 2 and so
        // on. The loop ends at 6 because it reads piece k + 1.
        EXPECT_LT(g->garbageParticle[k]->getOrderOfArrival(), g->garbage[k + 1]->getOrderOfArrival()) << k;
    }
    // The bins' z changes put them after their equal-z siblings: bin, rim, lid.
    EXPECT_LT(indexIn(g, g->dustbin), indexIn(g, g->dustbinUp));
    // The bins are compared by their place in the children list, not by arrival, because their z
    // values of 2, 4 and 5 decide the order here.
    EXPECT_LT(indexIn(g, g->dustbinUp), indexIn(g, g->dustbinLid));
    // The puppy is built and hidden; the pieces of the broken pot form one table.
    EXPECT_EQ(g->potPieces[1], g->brokenPot);
    // The table's index runs one ahead of the field's number: entry 1 is the broken pot and entry
    // 3 is potPiece2.
    EXPECT_EQ(g->potPieces[3], g->potPiece2);
}

// Pairs a puppy number with the skeleton file the garden must ask for.
struct PuppyCase {
    int which;
    const char* json;
};

class GardenPuppyTest : public GardenTest, public ::testing::WithParamInterface<PuppyCase> {};

// Checks the skeleton's file, speed and looping track for each puppy number. The mirroring itself
// is covered by the puppy's row in kAtEntry, with its scale of -1.
TEST_P(GardenPuppyTest, LoadsThePuppysSkeletonMirroredAndHidden) {
    G* g = openGarden(GetParam().which);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(WhichCharacter, GetParam().which);
    // Number 1 has a file name of its own; the other cases follow pet_care_spine_<number>.json,
    // including 0 and 7, which lie outside the usual 1 to 4.
    EXPECT_EQ(g->puppy->getFile(), GetParam().json);
    // At 0.1 the skeleton plays at a tenth of normal speed, so one second on the clock moves the
    // animation by 0.1 seconds.
    EXPECT_FLOAT_EQ(g->puppy->getTimeScale(), 0.1f);
    // The animation is on track 1, not on track 0. The null check has to stop the test, as the
    // next lines read the track entry.
    ASSERT_NE(g->puppy->getCurrent(1), nullptr);
    EXPECT_EQ(g->puppy->getCurrent(1)->animation, "animation");
    EXPECT_TRUE(g->puppy->getCurrent(1)->loop);
    EXPECT_FALSE(g->puppy->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Puppies, GardenPuppyTest,
                         ::testing::Values(PuppyCase{1, "petCareSpine_Varn.json"}, PuppyCase{2, "pet_care_spine_2.json"},
                                           PuppyCase{3, "pet_care_spine_3.json"}, PuppyCase{4, "pet_care_spine_4.json"},
                                           PuppyCase{0, "pet_care_spine_0.json"}, PuppyCase{7, "pet_care_spine_7.json"}),
                         [](const auto& info) { return "which" + std::to_string(info.param.which); });

// One mix of the lock switch and a stored unlock. The name becomes the test's suffix, so it has to
// be unique and free of spaces.
struct BadgeCase {
    const char* name;
    bool lockManage;
    int storedCategory;  // 0: nothing stored
    bool storedAsInt;
};

class GardenBadgeTest : public GardenTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(GardenBadgeTest, BadgesShowOnItemsThreeToTenOfLockedCategoriesOnly) {
    const BadgeCase& c = GetParam();
    // The switch and the stored key are set before the garden opens, because the badges are
    // checked straight after entry with no later refresh.
    LockManage = c.lockManage;
    if (c.storedCategory) {
        // Category 2 gives the key "Item_Unlock_2". One key covers a whole category, not a single
        // item.
        const std::string key = "Item_Unlock_" + std::to_string(c.storedCategory);
        // The integer case stores 7, neither 0 nor 1, and still expects the category to count as
        // unlocked when its badges are set.
        if (c.storedAsInt)
            UserDefault::getInstance()->setIntegerForKey(key, 7);
        else
            UserDefault::getInstance()->setBoolForKey(key, true);
    }
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    for (int cat = 1; cat <= 6; ++cat) {
        // Items 1 and 2 are free in each category, 3 is the first that can be locked and 10 is the
        // last, so the samples sit on both sides of the border and at the end.
        for (int item : {1, 2, 3, 10}) {
            // With the switch on and category 2 stored, item 3 shows a badge in category 3 but not
            // in category 2, and item 2 shows none in either. With the switch off no badge shows,
            // whatever is stored. A stored category of 0 matches nothing, since the loop starts at
            // 1.
            const bool want = c.lockManage && item >= 3 && cat != c.storedCategory;
            EXPECT_EQ(g->lockBadge[cat][item]->isVisible(), want) << "category " << cat << " item " << item;
            // The picture is checked for hidden badges too, so items 1 and 2 must have a badge
            // node even though it never shows in these cases.
            EXPECT_EQ(g->lockBadge[cat][item]->getPictureName(), "Hux_lock.png");
        }
    }
    // Item 10 tests how two-digit numbers enter the names. In the pot and box names the zero
    // before the number is fixed text: pot 3 is "05_03" and pot 10 is "05_010".
    EXPECT_EQ(g->doorThumb[10]->getPictureName(), "Door_Thumb10xwt.png");
    EXPECT_EQ(g->potThumb[10]->getPictureName(), "05_010xwtthumb.png");
    EXPECT_EQ(g->boxThumb[10]->getPictureName(), "05_000_010boxxwtnew.png");
}

// The two cases without video show that the switch alone hides the badges. The stored categories
// 1, 2 and 6 include both ends of the range.
INSTANTIATE_TEST_SUITE_P(Badges, GardenBadgeTest,
                         ::testing::Values(BadgeCase{"noVideoNothingStored", false, 0, false},
                                           BadgeCase{"noVideoRoofStored", false, 2, false},
                                           BadgeCase{"videoNothingStored", true, 0, false},
                                           BadgeCase{"videoRoofStored", true, 2, false},
                                           BadgeCase{"videoBoxStoredAsInt", true, 6, true},
                                           BadgeCase{"videoWallStored", true, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GardenTest, ADamagedSettingsFileReadsAsNoKey) {
    {
        std::FILE* f = std::fopen(UserDefault::filePath().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("\x01\x02 not settings {{{", f);
        // Closing the file writes the buffered bytes out, so it must happen before the settings
        // are read again.
        std::fclose(f);
    }
    // The reset comes after the write, so that settings already held in memory do not stand in for
    // the damaged file.
    UserDefault::reset();
    // The switch must be on here: with it off the badges are hidden in any case, and the checks
    // below would say nothing about the file.
    LockManage = true;
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    for (int cat = 1; cat <= 6; ++cat) EXPECT_TRUE(g->lockBadge[cat][3]->isVisible()) << cat;
}

// Dirties one garden, opens another and checks that no progress carries over, then that the new
// one starts by itself like the first.
TEST_F(GardenTest, ASecondEntryStartsAgainFromTheFirstStage) {
    G* first = openGarden();
    ASSERT_NE(first, nullptr);
    advance(2);
    EXPECT_EQ(first->step, 1);
    // These two values are set by hand so that state kept outside the garden object would show up
    // as a non-zero field in the second one.
    first->garbageCount = 5;
    first->category = 3;
    // OpenLevel opens the activity that LEVELNO names. The frame stepped afterwards lets the new
    // scene take over before garden() is asked for it.
    LEVELNO = 3;
    ASSERT_TRUE(OpenLevel());
    step();
    G* second = garden();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // The zero checks must come before more time passes, because the garden moves on to step 1 by
    // itself, as the end of this test shows.
    EXPECT_EQ(second->step, 0);
    EXPECT_EQ(second->touchLock, 0);
    for (int field : {second->heldIndex, second->toolSoundId, second->boxState, second->chosenItem, second->doorChosen,
                      second->wallChosen, second->roofChosen, second->flowerChosen, second->stripPage, second->category,
                      second->popupButtonTag, second->garbageCount, second->pooCount, second->sweptCount,
                      second->pieceCount, second->shovelCount, second->hitCount})
        EXPECT_EQ(field, 0);
    EXPECT_EQ(second->toolHome, Vec2{});
    // The globals for the top bar and hints must now belong to the second garden; a pointer left
    // from the first would have another parent.
    EXPECT_EQ(coin_PuppyMessyGarden_View->getParent(), second);
    EXPECT_EQ(Hand_PuppyMessyGarden_View->getParent(), second);
    advance(1);
    EXPECT_EQ(second->step, 1);
}

TEST_F(GardenTest, TheBackKeyDoesNothing) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    advance(2);
    const std::string before = dump();
    // Press and release are both sent, so a handler on either half of the key stroke would be
    // noticed.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, true, scene());
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, false, scene());
    // No frame runs between the two dumps, so a difference can only come from the key itself and
    // not from a running animation.
    EXPECT_EQ(dump(), before);
    // A scene change asked for by the key would take effect on a later frame, so one is stepped
    // before checking that the same garden is still there.
    step();
    EXPECT_EQ(garden(), g);
}

TEST_F(GardenTest, TheParkedPopupTakesNoTouch) {
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    advance(2);
    int popupTouches = 0;
    // The listener ignores the event type and counts every one, so even a touch that begins on a
    // button and is then cancelled would be noticed.
    for (ui::Button* b : {g->unlockDim, g->unlockWatchButton, g->unlockCloseButton})
        b->addTouchEventListener([&](Ref*, ui::TouchEventType) { ++popupTouches; });
    // The pop-up sits at scale 0 beyond the window; moved onto the screen it would cover all of it.
    g->unlockPopup->setPosition(0, 0);
    const int stepBefore = g->step;
    // With the pop-up moved to the origin, (384, 512) is the place of the dimming button's centre,
    // so only the scale of 0 keeps this tap from reaching it.
    tap(384, 512);
    tap(384, 335);
    // The last argument is the finger. Two fingers are down at once: finger 0 is dragged out of
    // the window and lifted there, and finger 1 is cancelled instead of lifted.
    touchDown(100, 100, 0);
    touchDown(600, 600, 1);
    touchMove(-50, 2000, 0);
    touchCancel(600, 600, 1);
    touchUp(-50, 2000, 0);
    EXPECT_EQ(popupTouches, 0);
    EXPECT_EQ(g->step, stepBefore);
    // The lock must still be 0 after the odd endings above, so that neither the cancelled finger
    // nor the one lifted outside leaves the garden locked.
    EXPECT_EQ(g->touchLock, 0);
    EXPECT_EQ(garden(), g);
}
