// The burger's counts and drag states, the barbeque's skewer and cook, the sandwich's unlocked
// picks, grating and sauces, and items that are still moving when a finger comes down.
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

using namespace engine;

TEST_F(KitchenTest, TheBurgersDragFollowsTheIngredientOnOfferAndItsCountsEndAtTwelve) {
    ASSERT_TRUE(startDish(4));
    Eating_View* k = kitchen();
    KitchenPlay record;
    struct Seen {
        int itemIndex, dragState, placedBefore, placedAfter;
        bool toolOut;
    };
    std::vector<Seen> seen;
    while (k->touchState != 22) {
        const int n = [&] {
            int found = 0;
            waitFor([&] { return k->touchState == 18 && k->touchLock == 0 && (found = KitchenPlayer::firstOffered(k->burgerThumbs)); },
                    "an ingredient");
            return found;
        }();
        ASSERT_NE(n, 0);
        const int before = k->placedCount;
        const int index = k->itemIndex;
        down(centreOf(k->burgerThumbs[n]));
        const int drag = k->touchState;
        const bool bottle = drag == 20 || drag == 21;
        const Vec2 to = onWindow(bottle ? k->burgerStack->getPosition() : k->burgerPlate->getPosition() - Vec2{0, 50});
        move(to);
        const bool out = k->isScheduled(&Eating_View::ToolOut);
        up(to);
        seen.push_back({index, drag, before, k->placedCount, out});
        ASSERT_LT(seen.size(), 14u);
    }
    // The mayonnaise (at index 1) goes to 20 and is not counted; the tandoori sauce (11) to 21
    // and is; a group of three unlocks after 0.1 s until its last sends ToolOut step 5.
    const std::vector<std::tuple<int, int, int, bool>> expected = {
        {0, 19, 1, true},  {1, 20, 1, false}, {2, 19, 2, true},  {3, 19, 3, false}, {3, 19, 4, false},
        {3, 19, 5, true},  {6, 19, 6, true},  {7, 19, 7, true},  {8, 19, 8, false}, {8, 19, 9, false},
        {8, 19, 10, true}, {11, 21, 11, false}, {12, 19, 12, true}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [index, drag, after, out] = expected[i];
        EXPECT_EQ(seen[i].itemIndex, index) << "ingredient " << i;
        EXPECT_EQ(seen[i].dragState, drag) << "ingredient " << i;
        EXPECT_EQ(seen[i].placedAfter, after) << "ingredient " << i;
        EXPECT_EQ(seen[i].toolOut, out) << "ingredient " << i;
    }
    EXPECT_EQ(k->placedCount, 12);
    EXPECT_TRUE(player().playDish(4, {}, record));
}

TEST_F(KitchenTest, AtTheMayonnaiseAnyIngredientTouchedIsHeldAsTheBottle) {
    ASSERT_TRUE(reachState(4, 18, [](const Eating_View* k) -> const Node* { return k->burgerThumbs[1]; }));
    Eating_View* k = kitchen();
    KitchenPlay record;
    ASSERT_TRUE(player().playStep({}, record));
    ASSERT_TRUE(waitForPick(18, k->burgerThumbs[2], "the mayonnaise"));
    ASSERT_EQ(k->itemIndex, 1);
    // A child can touch only the bottle at this point: put the lettuce by it as a stand-in.
    k->burgerThumbs[3]->setPosition(500, 300);
    down(onWindow({500, 300}));
    EXPECT_EQ(k->touchState, 20) << "the offered ingredient decides the drag";
    EXPECT_EQ(k->pickedItem, 2);
}

TEST_F(KitchenTest, TheSkewerKeepsItsScaleButForAReleaseOnTheWayToTheStove) {
    ASSERT_TRUE(reachState(5, 26, [](const Eating_View* k) -> const Node* { return k->skewer; }));
    Eating_View* k = kitchen();
    KitchenPlay record;
    struct Row {
        int state;
        float scaleAfterPick;
    };
    for (const Row r : {Row{26, 0.6f}, Row{28, 0.6f}, Row{30, 0.6f}}) {
        ASSERT_TRUE(waitForPick(r.state, k->skewer, "state " + std::to_string(r.state)));
        down(centreOf(k->skewer));
        EXPECT_EQ(k->skewer->getScale(), r.scaleAfterPick) << r.state;
        up(centreOf(k->skewer));
        EXPECT_EQ(k->skewer->getScale(), r.state == 26 ? 1.f : 0.6f) << "after a release in " << r.state + 1;
        ASSERT_TRUE(waitForPick(r.state, k->skewer, "the skewer back"));
        if (r.state == 28) {
            // Over the fire: the cook runs 6 s whatever the finger does, touches wait 6.2 s.
            down(centreOf(k->skewer));
            const Vec2 fire = onWindow({319, 341});
            move(fire);
            ASSERT_EQ(k->touchState, 30);
            const double hit = director()->getTotalTime();
            up(onWindow({600, 800}));
            move(onWindow({100, 100}));
            advance(5.9);
            EXPECT_GT(k->progressBar->getPercentage(), 95);
            EXPECT_EQ(k->touchLock, 1);
            ASSERT_TRUE(waitFor([k] { return k->touchLock == 0; }, "the cook's unlock"));
            EXPECT_NEAR(director()->getTotalTime() - hit, 6.2, 0.05);
            EXPECT_EQ(k->skewerSticks[9]->getPictureName(), "Backed_use_9.png");
            continue;
        }
        ASSERT_TRUE(player().playStep({}, record));
    }
    EXPECT_TRUE(player().playDish(5, {}, record));
}

TEST_F(KitchenTest, TheSandwichsUnlockedPicksGratingAndSauces) {
    ASSERT_TRUE(reachState(6, 32, [](const Eating_View* k) -> const Node* { return k->eggs[1]; }));
    Eating_View* k = kitchen();
    KitchenPlay record;
    down(centreOf(k->eggs[1]));
    EXPECT_EQ(k->touchState, 33);
    EXPECT_EQ(k->touchLock, 0) << "the egg's pick sets no lock";
    // Another finger's touch is still tested, and finds nothing in this state; its lift, as
    // every lift, sends the egg home.
    down(onWindow({100, 700}), 1);
    EXPECT_EQ(k->touchState, 33);
    up(onWindow({100, 700}), 1);
    EXPECT_EQ(k->touchState, 32);
    up(centreOf(k->eggCut));
    ASSERT_TRUE(waitFor([k] { return !k->eggCut->isMoving() && k->eggs[1]->isVisible(); }, "the egg home"));
    player().dragFromTo(k->eggs[1], onWindow(k->burgerPlate->getPosition()));
    ASSERT_EQ(k->touchState, 34);

    // On to the cheese, counting what the items add.
    while (k->touchState != 38) ASSERT_TRUE(player().playStep({}, record));
    EXPECT_EQ(k->placedCount, 8) << "bread, two cabbage leaves, four egg slices and the cheese";
    EXPECT_LT(k->cheeseGrater->getPositionX(), 0) << "the grater is on its way";
    ASSERT_TRUE(waitForPick(38, k->sandwichThumbs[8], "the cheese block"));
    EXPECT_NEAR(k->cheeseGrater->getPositionX(), 239, 0.01);
    down(centreOf(k->sandwichThumbs[8]));
    EXPECT_EQ(k->touchLock, 0);
    const Vec2 grater = onWindow({199, 322});
    AudioLog::clear();
    rubTimes(grater, 10);
    EXPECT_NEAR(k->progressBar->getPercentage(), 8.0f, 1e-3);
    EXPECT_EQ(k->sandwichLayers[8]->getOpacity(), 255) << "never wraps past full";
    EXPECT_EQ(plays("cheese_sd.mp3"), 1);
    // An early release keeps the bar, stops the sound and clears the throttle.
    up(grater);
    EXPECT_EQ(k->touchState, 38);
    EXPECT_EQ(k->background->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(waitForPick(38, k->sandwichThumbs[8], "the cheese block again"));
    EXPECT_NEAR(k->progressBar->getPercentage(), 8.0f, 1e-3);
    down(centreOf(k->sandwichThumbs[8]));
    const int hits = rubUntil(grater, [k] { return k->touchState != 39; }, 400);
    up(grater);
    EXPECT_EQ(10 + hits, 125) << "100 % in 32-bit steps of 0.8";
    EXPECT_EQ(plays("cheese_sd.mp3"), 2);
    EXPECT_EQ(k->itemIndex, 8);

    // The three sauces go to their pour states and count nothing; the top bread makes 9.
    for (int sauce = 9; sauce <= 11; ++sauce) {
        int n = 0;
        ASSERT_TRUE(waitFor([&] { return k->touchState == 36 && k->touchLock == 0 && (n = KitchenPlayer::firstOffered(k->sandwichThumbs)); },
                            "sauce " + std::to_string(sauce)));
        ASSERT_EQ(n, sauce);
        down(centreOf(k->sandwichThumbs[n]));
        EXPECT_EQ(k->touchState, sauce + 31);
        const Vec2 base = onWindow(k->sandwichBase->getPosition());
        move(base);
        up(base);
        EXPECT_EQ(k->placedCount, 8);
    }
    ASSERT_TRUE(player().playStep({}, record));
    EXPECT_EQ(k->placedCount, 9);
    EXPECT_EQ(k->touchState, 43);
    EXPECT_TRUE(player().playDish(6, {}, record));
}

namespace {

// An item a finger can reach while it is still moving: the pick waits until it has arrived.
struct Moving {
    const char* name;
    int dish;
    int state;  // the state whose pick it is
    const Node* (*item)(const Eating_View*);
    // What gets the item moving, from a kitchen waiting in the state before it.
    void (*start)(KitchenTest&, Eating_View*);
    int beforeState;
    friend void PrintTo(const Moving& m, std::ostream* os) { *os << m.name; }
};

class KitchenMovingTest : public KitchenTest, public ::testing::WithParamInterface<Moving> {};

void playOnce(KitchenTest& t, Eating_View*) {
    KitchenPlay ignored;
    ASSERT_TRUE(t.player().playStep({}, ignored));
}

// A flavour chosen and poured, then Done.
void pourThenDone(KitchenTest& t, Eating_View* k) {
    for (int s = 0; s < 3 && k->touchState == 8; ++s) playOnce(t, k);
}

const Moving kMoving[] = {
    {"spoonAfterTheLid", 2, 4, [](const Eating_View* k) -> const Node* { return k->spoon; }, playOnce, 3},
    {"knifeAfterTheEgg", 6, 34, [](const Eating_View* k) -> const Node* { return k->knife; }, playOnce, 32},
    {"breadAfterTheCut", 6, 36, [](const Eating_View* k) -> const Node* { return k->sandwichThumbs[1]; }, playOnce, 34},
    {"mayonnaiseAfterGrating", 6, 36, [](const Eating_View* k) -> const Node* { return k->sandwichThumbs[9]; }, playOnce,
     38},
    {"jugAfterDone", 2, 10, [](const Eating_View* k) -> const Node* { return k->waterJug; }, pourThenDone, 8},
    {"eggFlyingHome", 6, 32, [](const Eating_View* k) -> const Node* { return k->eggCut; },
     [](KitchenTest& t, Eating_View* k) {
         t.down(KitchenTest::centreOf(k->eggs[1]));
         t.move(t.onWindow({400, 600}));
         t.up(t.onWindow({400, 600}));
     },
     32},
};

}  // namespace

TEST_P(KitchenMovingTest, ATouchOnAMovingItemPicksNothingUntilItHasArrived) {
    const Moving m = GetParam();
    ASSERT_TRUE(reachState(m.dish, m.beforeState));
    Eating_View* k = kitchen();
    m.start(*this, k);
    ASSERT_EQ(k->touchState, m.state);
    const Node* item = m.item(k);
    ASSERT_TRUE(waitFor([&] { return item->isMoving() && KitchenPlayer::onWindow(item); }, "the item on its way", 12));
    k->touchLock = 0;  // where a lock covers the arrival, the guard is what still holds
    const Vec2 seen = centreOf(item);
    tapAt(seen);
    EXPECT_EQ(k->touchState, m.state) << "picked while moving";
    ASSERT_TRUE(waitFor([&] { return !item->isMoving(); }, "the arrival", 3));
    k->touchLock = 0;
    const Node* pickAt = m.state == 32 ? k->eggs[1] : item;
    ASSERT_TRUE(waitFor([&] { return pickAt->isVisible(); }, "the egg back", 1));
    down(centreOf(pickAt));
    EXPECT_NE(k->touchState, m.state) << "picked once it arrived";
}

INSTANTIATE_TEST_SUITE_P(Items, KitchenMovingTest, ::testing::ValuesIn(kMoving),
                         [](const ::testing::TestParamInfo<Moving>& info) { return std::string(info.param.name); });
