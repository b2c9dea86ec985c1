// The dish order, the tap that starts a dish, and the staging steps that bring the dishes'
// tools in and take them away, with the homes they reach and the sounds they play.
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "engine/sprite.h"

#include <map>
#include <set>

using namespace engine;

namespace {

// Looks at the node's own position only, not at its size, scale or visibility. That is enough for
// the staging, which parks nodes 1000 or more to the right or below zero: x 1650 and y -1920 are
// both off.
bool onScreen(const Node* n) { return n->getPositionX() > 0 && n->getPositionX() < 768 && n->getPositionY() > 0; }

}  // namespace

// The scripted numbers are used up one by one, and a dish already asked is drawn again. So 3 is
// taken; 3 is refused and 1 taken; 1 and 1 refused, 6 taken; 3 refused, 2 taken; 5 taken; 5
// refused, 4 taken. The eleven draws give 3, 1, 6, 2, 5, 4.
TEST_F(KitchenTest, DrawsEachDishOnceRedrawingRepeatsOnTheNextFrame) {
    scriptDraws({3, 3, 1, 1, 1, 6, 3, 2, 5, 5, 4});
    AudioLog::clear();
    Eating_View* k = openKitchen();
    std::vector<int> asked;
    for (int n = 1; n <= 6; ++n) {
        const int before = k->dishesStarted;
        if (n > 1) {
            // The buttons went down with the last dish and come back at the next draw.
            k->toolOutStep = 2;
            // Step 2 sends the buttons 1000 down, from y 69 to y -931. Without it the next round
            // couldn't tell whether the draw brings them back.
            k->ToolOut(0);
            advance(1.1);
            EXPECT_NEAR(k->dishButtons[1]->getPositionY(), -931, 0.01);
            // Called by hand in place of the scheduled call that follows a finished dish.
            k->EatingItem_Random(0);
        }
        // Waits on dishesStarted, which rises only for an accepted dish, because the number of
        // frames depends on how many draws are refused.
        ASSERT_TRUE(waitFor([k, before] { return k->dishesStarted == before + 1; }, "the accepted draw", 1));
        asked.push_back(k->currentDish);
        for (int i = 1; i <= 6; ++i) EXPECT_NEAR(k->dishButtons[i]->getPositionY(), 69, 0.01) << i;
        EXPECT_EQ(k->touchState, 0);
        EXPECT_EQ(plays("magical_sound_5.mp3"), n) << "once per accepted draw";
        // Gives the hand time to arrive and fade in before it is compared exactly.
        advance(0.2);
        const Vec2 hand = k->dishButtons[k->currentDish]->getPosition() + Vec2{30, -10};
        EXPECT_EQ(k->handPointer->getPosition(), hand) << "the hand ends on the accepted button";
        EXPECT_EQ(k->handPointer->getOpacity(), 255);
    }
    EXPECT_EQ(asked, (std::vector<int>{3, 1, 6, 2, 5, 4}));
    // The buttons open at 255. The one step down, too small to see, is the trace that an asked
    // dish leaves on its button.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(k->dishButtons[i]->getOpacity(), 254) << i;

    // The sixth dish's end leads to the completion, never to a seventh draw.
    k->toolOutStep = 1;
    // The same step 1 that normally ends a dish: with dishesStarted at 6 it must schedule the
    // completion in place of another draw.
    k->ToolOut(0);
    EXPECT_FALSE(k->isScheduled(&Eating_View::EatingItem_Random));
    EXPECT_TRUE(k->isScheduled(&Eating_View::ViewCompleteParticle));
    // Long enough for a wrongly scheduled draw to show in the two counts below, and for the cheer
    // to play.
    advance(2.4);
    EXPECT_EQ(k->dishesStarted, 6);
    EXPECT_EQ(plays("magical_sound_5.mp3"), 6);
    EXPECT_EQ(plays("cheer.mp3"), 1);
}

// A refused draw doesn't loop inside the call. The direct call consumes the second 4 and leaves
// the dish and the count as they were; only the next frame draws the 2 and accepts it.
TEST_F(KitchenTest, ARedrawTakesOneFrame) {
    scriptDraws({4, 4, 2});
    Eating_View* k = openKitchen();
    advance(0.1);
    EXPECT_EQ(k->currentDish, 4);
    k->EatingItem_Random(0);
    EXPECT_EQ(k->currentDish, 4);
    EXPECT_EQ(k->dishesStarted, 1) << "an asked dish is drawn again, not accepted";
    step();
    EXPECT_EQ(k->currentDish, 2);
    EXPECT_EQ(k->dishesStarted, 2);
}

// What a tap on the dish's button must set: touchState, and the step left in toolComeStep for the
// scheduled ToolCome to carry out.
struct DishStart {
    int dish;
    int state;
    int firstStep;
};

class KitchenDishStartTest : public KitchenTest, public ::testing::WithParamInterface<DishStart> {};

// The refusals come first, since an accepted tap changes the state and locks the touches, after
// which they would prove nothing.
TEST_P(KitchenDishStartTest, TheAskedButtonStartsItsDishAndNothingElseDoes) {
    const DishStart d = GetParam();
    scriptDraws({d.dish});
    Eating_View* k = openKitchen();
    ASSERT_TRUE(waitFor([k] { return k->touchLock == 0; }, "the draw"));
    // Gives a button from 1 to 6 that is never the asked one: dish 5 gives 6, and dish 6 wraps
    // round to 1.
    const int other = d.dish % 6 + 1;
    tapAt(centreOf(k->dishButtons[other]));
    EXPECT_EQ(k->touchState, 0) << "another button";
    EXPECT_EQ(k->touchLock, 0);
    // The opening lock is already gone here, so it is set by hand to test the right button under a
    // lock, and lifted again for the real tap.
    k->touchLock = 1;
    tapAt(centreOf(k->dishButtons[d.dish]));
    EXPECT_EQ(k->touchState, 0) << "the asked button while locked";
    k->touchLock = 0;

    tapAt(centreOf(k->dishButtons[d.dish]));
    EXPECT_EQ(k->touchState, d.state);
    EXPECT_EQ(k->toolComeStep, d.firstStep);
    EXPECT_EQ(k->touchLock, 1);
    EXPECT_EQ(k->thinkBubble->getScale(), 0);
    // Both must be waiting: ToolOut takes the buttons away and ToolCome brings the dish's tools.
    EXPECT_TRUE(k->isScheduled(&Eating_View::ToolOut));
    EXPECT_TRUE(k->isScheduled(&Eating_View::ToolCome));
    // After the 0.5 s wait this leaves 1.05 s for the slide from y 69 to y -931.
    advance(1.55);
    EXPECT_NEAR(k->dishButtons[1]->getPositionY(), -931, 0.01) << "the buttons slid down from 0.5 s on";
}

INSTANTIATE_TEST_SUITE_P(EveryDish, KitchenDishStartTest,
                         ::testing::Values(DishStart{1, 1, 1}, DishStart{2, 3, 2}, DishStart{3, 16, 6},
                                           DishStart{4, 18, 7}, DishStart{5, 24, 10}, DishStart{6, 32, 14}),
                         [](const ::testing::TestParamInfo<DishStart>& info) {
                             return "dish" + std::to_string(info.param.dish);
                         });

// One staging step run on its own: where its nodes stand once its slides and waits are over,
// and how often it played its sounds.
struct Staging {
    const char* name;
    bool come;  // ToolCome, else ToolOut
    int step;
    // Each getter is paired with the position its node must end on. An empty list isn't a skipped
    // check: the test then requires that no dish node has moved.
    std::vector<std::pair<Sprite* (*)(Eating_View*), Vec2>> homes;
    int comeSounds;  // "MacroTool_Come.mp3"
    int wooshes;     // "woosh.mp3"
};

// Lets GoogleTest print a failing parameter by its name.
std::ostream& operator<<(std::ostream& os, const Staging& s) { return os << s.name; }

class KitchenStagingTest : public KitchenTest, public ::testing::WithParamInterface<Staging> {};

using K = Eating_View;

// Positions outside the screen are wanted results too. In "come10_skewerThenTurn1" the fourth
// piece stays at x 1650 because it belongs to the second turn, and "out7_tray" ends at x 2622,
// which is 2000 right of the tray's home. Names with "Then" are steps that start another one, so
// their sounds include the follow-up's: "out4_panelThenJug" has one woosh for the panel and one
// arrival for the jug. The "soundOnly" rows pin down step numbers that move nothing.
const Staging kStagings[] = {
    {"come1_cookies", true, 1,
     {{[](K* k) { return k->servingPlate; }, {373, 233}},
      {[](K* k) { return k->servingPlateShadow; }, {367, 137}},
      {[](K* k) { return k->cookieThumbs[1]; }, {352, 257}},
      {[](K* k) { return k->cookieThumbs[5]; }, {423, 228}}},
     1, 0},
    {"come2_milk", true, 2,
     {{[](K* k) { return k->bowlShadow; }, {339, 191}},
      {[](K* k) { return k->bowlBack; }, {335, 184}},
      {[](K* k) { return k->bowlFront; }, {337, 182}},
      {[](K* k) { return k->milkPowderPack; }, {613, 267}},
      {[](K* k) { return k->milkPowderLid; }, {614, 338}}},
     2, 0},
    {"come3_panel", true, 3,
     {{[](K* k) { return k->flavourPanel; }, {389, 81}},
      {[](K* k) { return k->flavourThumbs[1]; }, {191, 80}},
      {[](K* k) { return k->flavourThumbs[5]; }, {591, 80}},
      {[](K* k) { return k->flavourLocks[3]; }, {391, 45}}},
     1, 0},
    {"come4_jug", true, 4,
     {{[](K* k) { return k->waterJugShadow; }, {612, 257}}, {[](K* k) { return k->waterJug; }, {617, 230}}}, 1, 0},
    {"come5_spoon", true, 5, {{[](K* k) { return k->spoon; }, {629, 219}}}, 1, 0},
    {"come6_pastries", true, 6,
     {{[](K* k) { return k->servingPlate; }, {373, 233}},
      {[](K* k) { return k->pastryThumbs[1]; }, {325, 279}},
      {[](K* k) { return k->pastryThumbs[5]; }, {387, 220}}},
     1, 0},
    {"come7_burgerPlateThenBun", true, 7,
     {{[](K* k) { return k->burgerPlate; }, {241, 217}},
      {[](K* k) { return k->burgerPlateShadow; }, {250, 126}},
      {[](K* k) { return k->burgerThumbs[1]; }, {624, 234}},
      {[](K* k) { return k->burgerTray; }, {622, 193}},
      {[](K* k) { return k->burgerTrayShadow; }, {623, 158}}},
     2, 0},
    {"come10_skewerThenTurn1", true, 10,
     {{[](K* k) { return k->skewer; }, {338, 260}},
      {[](K* k) { return k->bluePlate; }, {615, 185}},
      {[](K* k) { return k->barbequePieces[1]; }, {578, 203}},
      {[](K* k) { return k->barbequePieces[2]; }, {646, 208}},
      {[](K* k) { return k->barbequePieces[3]; }, {613, 210}},
      {[](K* k) { return k->barbequePieces[4]; }, {1650, 214}}},
     2, 0},
    {"come12_stoves", true, 12,
     {{[](K* k) { return k->stove2; }, {339, 204}}, {[](K* k) { return k->stove1; }, {2350, 219}}}, 1, 0},
    {"come14_eggs", true, 14,
     {{[](K* k) { return k->burgerPlate; }, {241, 217}},
      {[](K* k) { return k->burgerTray; }, {622, 193}},
      {[](K* k) { return k->burgerTrayShadow; }, {623, 158}},
      {[](K* k) { return k->eggs[1]; }, {617, 220}},
      {[](K* k) { return k->eggs[2]; }, {667, 198}}},
     4, 0},
    {"come9_soundOnly", true, 9, {}, 1, 0},
    {"come13_soundOnly", true, 13, {}, 1, 0},
    {"come0_soundOnly", true, 0, {}, 1, 0},
    {"come17_soundOnly", true, 17, {}, 1, 0},
    {"out2_buttons", false, 2,
     {{[](K* k) { return k->dishButtons[1]; }, {63, -931}}, {[](K* k) { return k->dishButtons[6]; }, {678, -931}}},
     0, 1},
    {"out7_tray", false, 7,
     {{[](K* k) { return k->burgerTray; }, {2622, 193}}, {[](K* k) { return k->eggs[2]; }, {2667, 198}}}, 0, 1},
    {"out3_jarThenPanel", false, 3,
     {{[](K* k) { return k->spoon; }, {2633, 143}},
      {[](K* k) { return k->milkPowderLid; }, {2614, 338}},
      {[](K* k) { return k->flavourPanel; }, {389, 81}}},
     1, 1},
    {"out4_panelThenJug", false, 4,
     {{[](K* k) { return k->flavourThumbs[2]; }, {291, -1920}},
      {[](K* k) { return k->flavourPanel; }, {389, -1919}},
      {[](K* k) { return k->waterJug; }, {617, 230}}},
     1, 1},
    {"out5_trayThenMayonnaise", false, 5,
     {{[](K* k) { return k->burgerTray; }, {2622, 193}}, {[](K* k) { return k->burgerThumbs[2]; }, {632, 249}}}, 1, 1},
    {"out6_piecesLeaveThePlateComesBack", false, 6,
     {{[](K* k) { return k->bluePlate; }, {1615, 185}}, {[](K* k) { return k->barbequePieces[1]; }, {2578, 203}}},
     1, 1},
    {"out8_eggLeavesPlateReturns", false, 8,
     {{[](K* k) { return k->burgerPlate; }, {1241, 217}}, {[](K* k) { return k->eggCut; }, {2648, 185}}}, 2, 1},
    {"out0_soundOnly", false, 0, {}, 0, 1},
    {"out10_soundOnly", false, 10, {}, 0, 1},
};

// Sets the step number in the field that the handler reads, calls the handler once and lets
// everything that it starts run out.
TEST_P(KitchenStagingTest, NodesReachTheirHomesAndTheStepPlaysItsSounds) {
    const Staging& s = GetParam();
    Eating_View* k = openKitchen();
    advance(0.5);
    // The opening draw is over after half a second; unscheduling keeps a further one from moving
    // the buttons or adding sounds.
    k->unschedule(&Eating_View::EatingItem_Random);
    std::map<Node*, Vec2> before;
    // Taken before the step, for the rows that expect no movement.
    for (Node* n : dishNodes(k)) before[n] = n->getPosition();
    // Must follow the opening, whose own sounds would otherwise be counted with the step's.
    AudioLog::clear();
    if (s.come) {
        k->toolComeStep = s.step;
        k->ToolCome(0);
    } else {
        k->toolOutStep = s.step;
        k->ToolOut(0);
    }
    // Covers a step together with the one it starts, not just a single slide.
    advance(3.5);
    std::set<Node*> checked;
    for (const auto& [node, home] : s.homes) {
        Sprite* n = node(k);
        EXPECT_NEAR(n->getPositionX(), home.x, 0.01) << s.name;
        EXPECT_NEAR(n->getPositionY(), home.y, 0.01) << s.name;
        checked.insert(n);
    }
    if (s.homes.empty()) {
        for (Node* n : dishNodes(k)) EXPECT_EQ(n->getPosition(), before[n]) << s.name << " moved a node";
    }
    // Exact counts, so a follow-up step that runs twice or not at all fails even if the nodes end
    // up in place.
    EXPECT_EQ(plays("MacroTool_Come.mp3"), s.comeSounds) << s.name;
    EXPECT_EQ(plays("woosh.mp3"), s.wooshes) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Steps, KitchenStagingTest, ::testing::ValuesIn(kStagings),
                         [](const ::testing::TestParamInfo<Staging>& info) { return std::string(info.param.name); });

// Cookies come by step 1 and pastries by step 6, with one plate between them. ToolOut step 1
// leaves it 1000 to the right, at x 1373, so the second round also shows that it can return from
// there.
TEST_F(KitchenTest, TheServingPlateComesForCookiesAndPastriesAlike) {
    Eating_View* k = openKitchen();
    for (int step : {1, 6}) {
        k->toolComeStep = step;
        k->ToolCome(0);
        advance(1.7);
        EXPECT_NEAR(k->servingPlate->getPositionX(), 373, 0.01) << step;
        k->toolOutStep = 1;
        k->ToolOut(0);
        advance(1.1);
        EXPECT_NEAR(k->servingPlate->getPositionX(), 1373, 0.01) << step;
    }
}

// Plays the part of the touch handling: asks for one arrival after another and records which
// ingredients are new on the screen each time.
TEST_F(KitchenTest, TheBurgerIngredientsComeInTheirGroups) {
    Eating_View* k = openKitchen();
    advance(0.5);
    k->toolComeStep = 7;
    k->ToolCome(0);
    // Lets the plate's step finish and hand over to the bun; the slide itself is waited for in the
    // lambda.
    advance(1.05);
    std::vector<std::vector<int>> groups;
    // Ingredients stay where they are once they have come, so each is counted only in the group
    // where it first shows. The position is tested before the insert, so one still off the screen
    // isn't marked as seen.
    std::set<int> seen;
    auto arrived = [&] {
        advance(1.7);
        std::vector<int> now;
        for (int i = 1; i <= 13; ++i)
            if (onScreen(k->burgerThumbs[i]) && seen.insert(i).second) now.push_back(i);
        groups.push_back(now);
    };
    arrived();
    // What the touch machine asks for next: after a group of three ToolOut step 5 moves the
    // index on, otherwise the next ingredient is asked directly.
    for (int placedAfter : {0, 0, 0, 5, 0, 0, 10}) {
        if (placedAfter) {
            k->placedCount = placedAfter;
            k->toolOutStep = 5;
            k->ToolOut(0);
            // Step 5 first clears the tray and only then calls the next ingredient, so this wait
            // comes on top of the one in the lambda.
            advance(1.15);
        } else {
            k->toolComeStep = 8;
            k->ToolCome(0);
        }
        arrived();
    }
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{1}, {2}, {3}, {4, 5, 6}, {7}, {8}, {9, 10, 11}, {12}}));
    // The tandoori pour left the tray 2000 to the right; the top bun's two slides bring it home.
    k->burgerTray->setPosition(2622, 193);
    k->burgerTrayShadow->setPosition(2623, 158);
    k->toolComeStep = 8;
    k->ToolCome(0);
    advance(1.7);
    EXPECT_TRUE(onScreen(k->burgerThumbs[13]));
    // The thirteenth thumb is on the screen while itemIndex stays at 12, so the index can't be
    // read as the number of the last arrival.
    EXPECT_EQ(k->itemIndex, 12);
    EXPECT_NEAR(k->burgerTray->getPositionX(), 622, 0.01);
    EXPECT_NEAR(k->burgerTrayShadow->getPositionX(), 623, 0.01);
}

// Each pass first records what the previous call brought and then asks for the next. The first
// group thus comes from step 15, and the empty ninth from the eighth call of step 16, which has
// nothing left to bring.
TEST_F(KitchenTest, TheSandwichItemsComeAsBreadCabbageEggsCheeseSaucesBread) {
    Eating_View* k = openKitchen();
    advance(0.5);
    k->toolComeStep = 15;
    k->ToolCome(0);
    advance(1.15);
    std::vector<std::vector<int>> groups;
    std::set<int> seen;
    for (int call = 1; call <= 9; ++call) {
        advance(1.7);
        std::vector<int> now;
        for (int i = 1; i <= 12; ++i)
            if (onScreen(k->sandwichThumbs[i]) && seen.insert(i).second) now.push_back(i);
        groups.push_back(now);
        // The tray is put 1000 right of its home before each call, so a call that brings an item
        // can slide it back in. After the last call it must still be out there.
        k->burgerTray->setPosition(1622, 193);
        k->burgerTrayShadow->setPosition(1623, 158);
        k->toolComeStep = 16;
        // Cleared on each pass, so the count after the loop belongs to the ninth call alone.
        AudioLog::clear();
        k->ToolCome(0);
    }
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{1}, {2, 3}, {4, 5, 6, 7}, {8}, {9}, {10}, {11}, {12}, {}}));
    advance(1.7);
    EXPECT_EQ(plays("MacroTool_Come.mp3"), 1);
    EXPECT_FALSE(onScreen(k->burgerTray)) << "past the top bread only the sound plays";
}

// Turn t owns the pieces 3t - 2 to 3t, so nine turns use up all 27; turn 2, for example, shows 4,
// 5 and 6. The equality works both ways: the three must be there, and those of other turns must be
// gone or not yet come.
TEST_F(KitchenTest, EachBarbequeTurnShowsItsThreePieces) {
    Eating_View* k = openKitchen();
    advance(0.5);
    k->toolComeStep = 10;
    k->ToolCome(0);
    advance(1.15);
    for (int turn = 1; turn <= 9; ++turn) {
        advance(1.7);
        EXPECT_EQ(k->skewerSlot, turn);
        EXPECT_EQ(k->touchState, 24);
        for (int p = 1; p <= 27; ++p)
            EXPECT_EQ(onScreen(k->barbequePieces[p]), p >= 3 * turn - 2 && p <= 3 * turn) << "turn " << turn << " piece " << p;
        // Stands in for the player filling the skewer: the count is raised first, then step 6
        // clears the pieces and starts the next turn.
        k->placedCount = turn;
        k->toolOutStep = 6;
        k->ToolOut(0);
        advance(1.25);
    }
    // Time enough for a tenth turn to appear if the ninth ToolOut had started one.
    advance(2);
    EXPECT_EQ(k->skewerSlot, 9) << "no tenth turn";
}
