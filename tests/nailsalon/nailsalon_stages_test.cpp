// The scene's build and the stage machine: the node rows in order, every parked node 1000 below
// its home, ToolCome and ToolOut as tables, the gem slots of the ten bracelets and ToolEnd.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "activities/common/opacity_state.h"
#include "engine/analytics.h"
#include "engine/clipping_node.h"
#include "engine/layer.h"
#include "engine/ui_button.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"

#include <vector>

using namespace engine;
using S = Nail_Salon;

namespace {


// Counts running actions of whatever kind, so it can stand for a slide only on nodes that run
// nothing else at that moment.
bool sliding(const Node* node) { return node->getNumberOfRunningActions() > 0; }

}  // namespace

// The parked places are read before the first step, and the homes after 61 steps, one more than
// the 1 s slide takes. The order of those two halves matters, as the first tray's thumbs appear in
// both.
TEST_F(NailSalonTest, TheRowsComeInTheirOrderAndTheLaterStagesWaitParked) {
    S* s = openSalon(2);
    ASSERT_FALSE(Analytics::screens().empty());
    EXPECT_EQ(Analytics::screens().back().screenName, "NailSalonViewScreen");
    const std::vector<const Node*> rows = {
        Hand_Nail_Salon,     coin_Nail_Salon,    s->background,       s->backgroundTop,   s->pawBase,
        s->bigNails[1],      s->nailRoughEdges[1], s->smallNails[1],  s->paw,             s->dust,
        s->pawCuts[1],       s->bloodSpots[1],   s->tweezerThumb,     s->cottonThumb,     s->sprayThumb,
        s->tweezerUse2,      s->shardHitBoxes[1], s->glassShards[1],  s->tweezerUse1,     s->cottonTool,
        s->wetFilm,          s->sprayTool,       s->tissueThumb,      s->tissueTool,      s->bandageThumb,
        s->bandageStrips[1], s->cutterThumb,     s->cutterTool,       s->shaperThumb,     s->shaperTool,
        s->cutNailPieces[1], s->nailHitBoxes[1], s->whiteFlash,       s->nailOutline[1],  s->paintOverlay,
        s->nailClip[1],      s->polishPanel,     s->polishNext,       s->polishThumbs[1], s->polishBadges[1],
        s->polishBrush,      s->braceletPanel,   s->braceletNext,     s->braceletThumbs[1], s->braceletBadges[1],
        s->heldBracelet,     s->gemPanel,        s->gemNext,          s->gemSlotArrows[1], s->gemThumbs[1],
        s->gemSlots[1],      s->doneButton,      s->unlockDim,        s->unlockLayer,     s->progressBack,
        s->sceneHand,        s->toolHitBox,      s->paintProbes[1],   s->heldGem,
    };
    // Each node is compared only with the one before it. As less-than is transitive, that settles
    // the order of the whole list. For an array, one member stands for its row.
    for (std::size_t r = 1; r < rows.size(); ++r)
        EXPECT_LT(rows[r - 1]->getOrderOfArrival(), rows[r]->getOrderOfArrival()) << "row " << r << " after row " << r - 1;
    // The 2 given to openSalon shows up in both picture names, so this also checks that the
    // puppy's number reaches the textures.
    EXPECT_EQ(s->pawBase->getTexture()->getName(), "Paw_B_2_mirsa.png");
    EXPECT_EQ(s->paw->getTexture()->getName(), "Paw_2_mirsa.png");
    EXPECT_EQ(s->nailClip[1]->getPosition(), Vec2{}) << "the clips stay at the layer's origin";
    EXPECT_EQ(s->nailColourSprite[1]->getPosition(), s->nailCentres[1]);

    // home is where the node stands once its tray has slid in. The loop below takes 1000 off its
    // height: cottonThumb, at home at (370, 100), waits at (370, -900).
    struct Parked {
        const Node* node;
        Vec2 home;
    };
    const std::vector<Parked> parked = {
        {s->cottonThumb, {370, 100}},   {s->sprayThumb, {560, 100}},   {s->tissueThumb, {278, 100}},
        {s->bandageThumb, {478, 100}},  {s->cutterThumb, {278, 100}},  {s->shaperThumb, {478, 100}},
        {s->polishPanel, {383, 101}},   {s->polishThumbs[1], {166, 98}}, {s->polishThumbs[10], {591, 100}},
        {s->braceletPanel, {383, 101}}, {s->braceletThumbs[1], {259, 98}}, {s->braceletThumbs[10], {490, 98}},
        {s->gemPanel, {383, 101}},      {s->gemThumbs[1], {157, 106}},  {s->gemThumbs[5], {596, 104}},
    };
    // Must run before the step below: after it, the cotton thumb is no longer at (370, -900) but
    // at home.
    for (const Parked& p : parked) EXPECT_EQ(p.node->getPosition(), (p.home - Vec2{0, 1000})) << p.home.x;
    step(61);
    EXPECT_EQ(s->tweezerThumb->getPosition(), (Vec2{180, 100})) << "the first tray is home after 1 s";
    EXPECT_EQ(s->cottonThumb->getPosition(), (Vec2{370, 100}));
    // A second into the scene Next still lies far below the window. The finale test further down
    // shows it brought up to (252, 972).
    EXPECT_EQ(coin_Nail_Salon->nextButton->getPosition(), (Vec2{252, -9720}));
    EXPECT_EQ(coin_Nail_Salon->playButton->getPosition(), (Vec2{52, 882}));
}

namespace {

// What one ToolCome call must leave behind. stage is the argument, not the resulting StepState: 2
// leads to StepState 3, while 91 and 101 lead to themselves. A -1 asks for the value the test set
// beforehand.
struct ComeRow {
    float stage;
    int stepState;
    int lock;     // -1: kept as it was
    int counter;  // -1: kept
    float bar;    // -1: kept
    Vec2 hintFrom;
    // GoogleTest finds this friend through the argument's type and prints the row by its stage in
    // a failure, where it would otherwise dump raw bytes.
    friend void PrintTo(const ComeRow& r, std::ostream* os) { *os << "ToolCome(" << r.stage << ")"; }
};

class NailSalonComeTest : public NailSalonTest, public ::testing::WithParamInterface<ComeRow> {};

}  // namespace

// Calls ToolCome directly, without playing the stages before it, so each row depends only on the
// values set here. The 70 steps let the opening slide end first.
TEST_P(NailSalonComeTest, ArmsItsStage) {
    const ComeRow row = GetParam();
    S* s = openSalon();
    step(70);
    // None of these four values is one that a row expects to be set, so a field that was reset can
    // be told from one that was left alone.
    s->StepState = 1000;
    s->TouchLock = 7;
    s->stageCounter = 5;
    s->progressBar->setPercentage(50);
    // Only the row for stage 8 needs this: there ToolCome lays out the gem slots of the chosen
    // bracelet.
    s->chosenBracelet = 1;
    s->ToolCome(row.stage);
    EXPECT_EQ(s->StepState, row.stepState);
    // Turns a -1 back into the value set above. Row 91 therefore expects the lock still at 7,
    // where row 1 expects 0.
    EXPECT_EQ(s->TouchLock, row.lock < 0 ? 7 : row.lock);
    EXPECT_EQ(s->stageCounter, row.counter < 0 ? 5 : row.counter);
    EXPECT_EQ(s->progressBar->getPercentage(), row.bar < 0 ? 50.f : row.bar);
    EXPECT_EQ(Hand_Nail_Salon->hintHand->getPosition(), row.hintFrom) << "the drag hint starts at its from point";
}

// Read a row like this: ComeRow{101, 101, -1, 0, 0, {507, 93}} expects StepState 101, the lock
// still 7, the counter and the bar back at 0, and the hint hand at (507, 93).
INSTANTIATE_TEST_SUITE_P(Stages, NailSalonComeTest,
                         ::testing::Values(ComeRow{1, 1, 0, 0, -1, {209, 70}}, ComeRow{2, 3, 0, 0, 0, {392, 80}},
                                           ComeRow{3, 5, 0, -1, 0, {599, 82}}, ComeRow{4, 7, 0, -1, 0, {311, 68}},
                                           ComeRow{91, 91, -1, 0, -1, {507, 93}}, ComeRow{5, 9, -1, 0, -1, {311, 68}},
                                           ComeRow{101, 101, -1, 0, 0, {507, 93}}, ComeRow{6, 11, 0, 0, -1, {299, 80}},
                                           ComeRow{7, 14, 0, -1, -1, {274, 70}}, ComeRow{8, 17, 0, -1, -1, {274, 70}}),
                         [](const ::testing::TestParamInfo<ComeRow>& info) {
                             // Test names may hold only letters, digits and underscores here. The
                             // cast drops the decimals that std::to_string would write for a
                             // float, giving stage91 rather than stage91.000000.
                             return "stage" + std::to_string(static_cast<int>(info.param.stage));
                         });

TEST_F(NailSalonTest, WhatSlidesInAndOut) {
    S* s = openSalon();
    // Lets the opening tray come to rest, so that the slides seen below are started by the calls
    // of this test.
    step(70);
    s->ToolCome(4);
    EXPECT_TRUE(sliding(s->tissueThumb) && sliding(s->bandageThumb));
    s->ToolCome(6);
    EXPECT_FALSE(s->paw->isVisible());
    EXPECT_TRUE(s->pawBase->isVisible());
    EXPECT_TRUE(sliding(s->polishPanel) && sliding(s->polishThumbs[5]) && sliding(s->polishBadges[3]));
    // Stage 6 brings in only part of the two rows: thumb 5 and badge 3 move, while thumb 6 and
    // badge 2 stay where they were parked.
    EXPECT_FALSE(sliding(s->polishThumbs[6]) || sliding(s->polishBadges[2]));
    step(62);
    EXPECT_EQ(s->polishPanel->getPosition(), (Vec2{383, 101}));
    EXPECT_TRUE(s->polishNext->isVisible()) << "Next shows when the panel has arrived";
    // The opening tray is one group, ToolCome(4) the second and ToolCome(6) the third.
    EXPECT_EQ(plays("MacroTool_Come.mp3"), 3) << "one sound per slide group";

    s->ToolOut(1);
    EXPECT_TRUE(sliding(s->tweezerThumb) && sliding(s->cottonThumb) && sliding(s->sprayThumb));
    s->ToolOut(3);
    EXPECT_TRUE(sliding(s->shaperThumb) && sliding(s->cutterThumb));
    step(62);
    // ToolOut sends a thumb back to its parked place, 1000 below its home at (180, 100), so a
    // stage that comes round again starts from the same point.
    EXPECT_EQ(s->tweezerThumb->getPosition(), (Vec2{180, -900}));

    // Neither 1.5 nor 4 is a number these two functions act on. If 1.5 were cut down to 1,
    // StepState would drop from 11 to 1, so the stage must be compared as the float it is.
    const int before = s->StepState;
    const std::size_t actions = s->tissueThumb->getNumberOfRunningActions();
    s->ToolCome(1.5f);
    s->ToolOut(4);
    EXPECT_EQ(s->StepState, before);
    EXPECT_EQ(s->tissueThumb->getNumberOfRunningActions(), actions);
}

namespace {

// One bracelet's expected layout. The four vectors run in parallel, entry k - 1 describing slot k,
// and their length is the number of gems the bracelet needs. family is the start of the picture
// name, completed by the slot number.
struct SlotRow {
    int bracelet;
    std::vector<Vec2> slots;
    std::vector<float> slotScales;
    std::vector<Vec2> arrows;
    std::vector<float> arrowScales;
    const char* family;
    friend void PrintTo(const SlotRow& r, std::ostream* os) { *os << "bracelet " << r.bracelet; }
};

class NailSalonGemSlotTest : public NailSalonTest, public ::testing::WithParamInterface<SlotRow> {};

}  // namespace

TEST_P(NailSalonGemSlotTest, LaysOutTheSlotsOfTheChosenBracelet) {
    const SlotRow row = GetParam();
    S* s = openSalon();
    // Has to be set before ToolCome(8), which picks the layout from it.
    s->chosenBracelet = row.bracelet;
    s->ToolCome(8);
    // An assertion that ends the test, because the loop below indexes the row's vectors up to
    // gemSlotsNeeded and would run past their end if the salon asked for more slots.
    ASSERT_EQ(s->gemSlotsNeeded, static_cast<int>(row.slots.size()));
    for (int k = 1; k <= s->gemSlotsNeeded; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_EQ(s->gemSlots[k]->getPosition(), row.slots[i]) << "slot " << k;
        EXPECT_FLOAT_EQ(s->gemSlots[k]->getScale(), row.slotScales[i]) << "slot " << k;
        EXPECT_EQ(s->gemSlotArrows[k]->getPosition(), row.arrows[i]) << "arrow " << k;
        EXPECT_FLOAT_EQ(s->gemSlotArrows[k]->getScale(), row.arrowScales[i]) << "arrow " << k;
        EXPECT_EQ(s->gemSlots[k]->getTexture()->getName(), std::string(row.family) + std::to_string(k) + ".png");
        EXPECT_FALSE(s->gemSlots[k]->isVisible());
    }
    // Arrows beyond the needed slots keep the scale 0.4. Bracelet 1 has one slot, so arrows 2 to 7
    // are checked here; bracelet 10 has five, which leaves 6 and 7.
    for (int k = s->gemSlotsNeeded + 1; k <= 7; ++k) EXPECT_FLOAT_EQ(s->gemSlotArrows[k]->getScale(), 0.4f);
    // The thumbs change to the silver pictures from bracelet 6 on, while the slot pictures are
    // silver from bracelet 4 on. The two limits are separate and must not be merged.
    EXPECT_EQ(s->gemThumbs[2]->getTexture()->getName(),
              row.bracelet < 6 ? "dimond_thume2_mirsa.png" : "Silverdimond_thume2_mirsa.png");
}

// Arrow places are listed on their own because their distance from the slot varies: 5 below it on
// bracelet 1, 6 to its right on bracelet 2, and exactly on it on bracelet 7.
INSTANTIATE_TEST_SUITE_P(
    Bracelets, NailSalonGemSlotTest,
    ::testing::Values(
        SlotRow{1, {{388, 899}}, {0.8f}, {{388, 894}}, {0.6f}, "green_gold_dimond_"},
        SlotRow{2, {{281, 885}, {477, 886}}, {0.8f, 0.8f}, {{287, 885}, {483, 886}}, {0.6f, 0.6f}, "red_gold_dimond_"},
        SlotRow{3, {{224, 880}, {285, 894}, {465, 848}, {529, 860}}, {0.8f, 0.8f, 0.8f, 0.8f},
                {{230, 880}, {291, 894}, {471, 848}, {535, 860}}, {0.4f, 0.4f, 0.4f, 0.4f}, "pink_gold_dimond_"},
        SlotRow{4, {{331, 880}, {418, 879}}, {0.8f, 0.6f}, {{337, 880}, {424, 879}}, {0.6f, 0.5f}, "green_silver_dimond_"},
        SlotRow{5, {{381, 900}}, {0.6f}, {{387, 900}}, {0.5f}, "sky_blue_silver_dimond_"},
        SlotRow{6, {{210, 869}, {275, 888}, {472, 877}, {539, 860}, {383, 811}}, {0.6f, 0.6f, 0.6f, 0.6f, 0.8f},
                {{216, 869}, {281, 888}, {478, 877}, {545, 860}, {378, 811}}, {0.4f, 0.4f, 0.4f, 0.4f, 0.6f},
                "sky_blue_silver_dimond_"},
        SlotRow{7, {{225, 891}, {285, 898}, {389, 901}, {484, 899}, {543, 895}}, {0.8f, 0.8f, 1.0f, 0.8f, 0.8f},
                {{225, 891}, {285, 898}, {389, 901}, {484, 899}, {543, 895}}, {0.4f, 0.4f, 0.7f, 0.4f, 0.4f},
                "sky_blue_silver_dimond_"},
        SlotRow{8, {{337, 883}}, {0.8f}, {{337, 883}}, {0.6f}, "sky_blue_silver_dimond_"},
        SlotRow{9, {{265, 877}, {385, 878}, {499, 876}}, {0.4f, 0.7f, 0.4f}, {{265, 877}, {385, 878}, {499, 876}},
                {0.4f, 0.6f, 0.4f}, "sky_blue_silver_dimond_"},
        SlotRow{10, {{287, 887}, {383, 961}, {483, 888}, {386, 817}, {385, 888}}, {0.8f, 0.8f, 0.8f, 0.8f, 1.0f},
                {{287, 887}, {383, 961}, {483, 888}, {386, 817}, {385, 888}}, {0.4f, 0.4f, 0.4f, 0.4f, 0.7f},
                "sky_blue_silver_dimond_"}),
    [](const ::testing::TestParamInfo<SlotRow>& info) { return "bracelet" + std::to_string(info.param.bracelet); });

// The scripted draws are used up in order: the first ToolEnd gets 4 and 7, the second 11 and 10.
// The second pair is the top of both ranges, so the last sound of each set is covered too.
TEST_F(NailSalonTest, ToolEndDrawsItsBurstAndTwoSoundsAndKeepsTheEarlierBurst) {
    S* s = openSalon();
    ASSERT_TRUE(Random::script(1, 11, {4, 11}));
    ASSERT_TRUE(Random::script(1, 10, {7, 10}));
    s->ToolEnd({100, 200});
    // Kept in a local because the next ToolEnd points toolEndParticle at its own burst; after that
    // only the scene still leads to this one.
    ParticleSystemQuad* first = s->toolEndParticle;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), (Vec2{100, 200}));
    EXPECT_EQ(plays("appreciation_sound_4.mp3"), 1);
    EXPECT_EQ(plays("magical_sound_7.mp3"), 1);
    s->ToolEnd({300, 400});
    EXPECT_NE(s->toolEndParticle, first);
    EXPECT_EQ(first->getParent(), s) << "the earlier burst stays in the scene";
    EXPECT_EQ(plays("appreciation_sound_11.mp3"), 1);
    EXPECT_EQ(plays("magical_sound_10.mp3"), 1);
}

TEST_F(NailSalonTest, TheFinaleRevealsNextAndSparklesForEver) {
    S* s = openSalon();
    s->ViewCompleteParticle(0);
    EXPECT_EQ(plays("Claping.mp3"), 1);
    EXPECT_EQ(plays("cheer.mp3"), 1);
    for (ParticleSystemQuad* p : s->finaleParticles) EXPECT_EQ(p->getParent(), s);
    // Next needs this second to travel up from its place far below the window.
    step(61);
    EXPECT_EQ(coin_Nail_Salon->nextButton->getPosition(), (Vec2{252, 972}));
}
