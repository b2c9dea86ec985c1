// The flavoured milk: pours of two flavours, Done, stirring, the bowl; a chosen flavour left
// unpoured when Done is tapped; and the flavour lock with its pop-up and reward.
#include "tests/kitchen/kitchen_fixture.h"

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/java_half.h"

#include <climits>

using namespace engine;

namespace {

// The item that reachState waits for: once the fifth thumb rests on the window, the panel is taken
// to have arrived.
const Node* flavourPanel(const Eating_View* k) { return k->flavourThumbs[5]; }

// Shares the steps of the milk tests. Dish 2 is played up to state 8, where a flavour is chosen by
// its thumb and its milk is then dragged to the bowl.
class KitchenMilkTest : public KitchenTest {
protected:
    // From the dish's start to the flavour panel, with the powder in the bowl.
    Eating_View* atTheFlavours() { return reachState(2, 8, flavourPanel) ? kitchen() : nullptr; }
    // Taps thumb f, 1 to 5, without waiting, so the caller has to see to it that the lock is off.
    void choose(int f) { tapAt(centreOf(kitchen()->flavourThumbs[f])); }
    // The chosen flavour's milk, once it stands, poured over the bowl.
    void pour() {
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // after a pour that did not happen.
        Eating_View* k = kitchen();
        ASSERT_TRUE(waitForPick(8, k->flavourMilkThumb, "the flavour milk"));
        player().dragFromTo(k->flavourMilkThumb, onWindow(k->bowlFront->getPosition()));
    }
};

}  // namespace

TEST_F(KitchenMilkTest, TwoPoursDoneStirringAndTheDrink) {
    Eating_View* k = atTheFlavours();
    ASSERT_NE(k, nullptr);
    choose(1);
    pour();
    // A pour leads back to state 8, which is what lets a second flavour follow the first.
    ASSERT_EQ(k->touchState, 8);
    const double poured = director()->getTotalTime();
    // The second flavour: the first one's powder shows again and the new one grows over it.
    ASSERT_TRUE(waitFor([k] { return k->touchLock == 0; }, "the pour's unlock"));
    EXPECT_NEAR(director()->getTotalTime() - poured, 5.5, 0.05) << "counted from the drop's frame";
    EXPECT_EQ(k->bowlFlavour, 1);
    choose(2);
    // Choosing sets pickedItem. The flavour that counts for the drink, bowlFlavour, follows with
    // the pour.
    EXPECT_EQ(k->pickedItem, 2);
    ASSERT_TRUE(waitForPick(8, k->flavourMilkThumb, "the second flavour milk"));
    // Picking the milk up is enough to enter state 9 and to shrink the new powder layer to 0, from
    // where it grows. The drop comes later.
    down(centreOf(k->flavourMilkThumb));
    EXPECT_EQ(k->touchState, 9);
    EXPECT_EQ(k->bowlFillLayers[2]->getScale(), 0);
    // The finger holds still over the bowl's powder change: flavour 1 shows again underneath
    // before flavour 2 is dropped.
    advance(0.55);
    EXPECT_TRUE(k->flavourPowderBowl->isVisible());
    EXPECT_EQ(k->flavourPowderBowl->getPictureName(), "flavored_powder_bowl_1.png");
    move(onWindow(k->bowlFront->getPosition()));
    up(onWindow(k->bowlFront->getPosition()));
    EXPECT_EQ(k->bowlFillLayers[2]->getPictureName(), "flavored_powder_bowl_2.png");
    const double second = director()->getTotalTime();
    // Done shows 4.5 s after the pour and is taken in the second before the lock clears.
    ASSERT_TRUE(waitFor([k] { return k->doneButton->isVisible(); }, "Done"));
    EXPECT_NEAR(director()->getTotalTime() - second, 4.5, 0.05);
    EXPECT_EQ(k->touchLock, 1);
    EXPECT_EQ(k->bowlFlavour, 2);
    tapAt(centreOf(k->doneButton));
    EXPECT_EQ(k->touchState, 10);
    EXPECT_FALSE(k->doneButton->isVisible());

    ASSERT_TRUE(waitForPick(10, k->waterJug, "the jug"));
    player().dragFromTo(k->waterJug, onWindow(k->bowlFront->getPosition()));
    ASSERT_EQ(k->touchState, 12);
    ASSERT_TRUE(waitForPick(12, k->spoon, "the spoon"));
    down(centreOf(k->spoon));
    ASSERT_EQ(k->touchState, 13);
    // Cleared so that the counts of mix.mp3 begin with the stirring.
    AudioLog::clear();
    // Misses count nothing; from the first effective move the spoon stays over the bowl.
    move(onWindow({100, 800}));
    EXPECT_EQ(k->progressBar->getPercentage(), 0);
    // The layer's centre is a window point, so it is turned into the kitchen's own space before
    // the offset is added, and then back for the touch.
    const Vec2 stir = onWindow(k->convertToNodeSpace(centreOf(k->bowlFillLayers[5])) + Vec2{10, 40});
    move(stir);
    // One effective move adds one percent to the bar.
    EXPECT_EQ(k->progressBar->getPercentage(), 1);
    EXPECT_EQ(k->spoon->getPictureName(), "spoon_mixing_tolla.png");
    // An opacity of 254 goes with a spoon that is stirring; the release below brings back 255.
    EXPECT_EQ(k->spoon->getOpacity(), 254);
    EXPECT_EQ(plays("mix.mp3"), 1);
    // A finger beyond the bowl drags the spoon to the limit of its range but does not stir: after
    // both far moves the bar still reads 1.
    move(onWindow({700, 900}));
    EXPECT_EQ(k->spoon->getPosition(), (Vec2{414, 354})) << "clamped into x 268..414, y 349..354";
    move(onWindow({0, 0}));
    EXPECT_EQ(k->spoon->getPosition(), (Vec2{268, 349}));
    EXPECT_EQ(k->progressBar->getPercentage(), 1);
    // The second effective move, which takes the bar to the 2 checked after the release.
    move(stir);
    EXPECT_EQ(plays("mix.mp3"), 1) << "not again within 0.74 s";
    // A release keeps the bar and stops the clamps.
    up(stir);
    EXPECT_EQ(k->touchState, 12);
    EXPECT_EQ(k->progressBar->getPercentage(), 2);
    EXPECT_EQ(k->spoon->getOpacity(), 255);
    ASSERT_TRUE(waitForPick(12, k->spoon, "the spoon again"));
    down(centreOf(k->spoon));
    // Two effective moves came before the release, so 96 more make 98. The limit of 200 ends the
    // rub if the state never leaves 13.
    const int moves = rubUntil(stir, [k] { return k->touchState != 13; }, 200);
    EXPECT_EQ(moves, 96) << "98 effective moves in all";
    EXPECT_GE(plays("mix.mp3"), 2);
    up(stir);
    // Stirring shows the flavour last poured.
    EXPECT_EQ(k->frameAnimation->getFrames().front(), "flavored_milk_2_ani_1_tolla.png");

    ASSERT_TRUE(waitForPick(14, k->bowlBack, "the bowl"));
    down(centreOf(k->bowlBack));
    EXPECT_EQ(k->puppy->getCurrent(0)->animation, "smilly");
    const Vec2 mouth = onWindow({303, 414});
    move(mouth);
    // Reaching the mouth ends the dish while the finger is still down; the release is not needed
    // for it.
    EXPECT_EQ(k->touchState, 1000);
    up(mouth);
    const double drunk = director()->getTotalTime();
    ASSERT_TRUE(waitFor([k] { return k->dishesStarted == 2; }, "the next draw"));
    // The time from the drink until the second dish counts as started.
    EXPECT_NEAR(director()->getTotalTime() - drunk, 6.3, 0.05);
}

namespace {

// How Done finds the chosen but unpoured flavour 2, after a pour of flavour 1.
enum class Unpoured { Standing, SlidingIn, HeldByAnotherFinger, FlyingHome };

// The name becomes part of the gtest case name, so it may hold only letters, digits and
// underscores.
struct UnpouredCase {
    const char* name;
    Unpoured how;
};

class KitchenUnpouredTest : public KitchenMilkTest, public ::testing::WithParamInterface<UnpouredCase> {};

}  // namespace

TEST_P(KitchenUnpouredTest, TheFlavourMilkLeavesWithThePanelAndNothingLaterPicksIt) {
    scriptDraws({2, 4});
    Eating_View* k = atTheFlavours();
    ASSERT_NE(k, nullptr);
    choose(1);
    pour();
    ASSERT_TRUE(waitFor([k] { return k->doneButton->isVisible(); }, "Done"));
    // Done appears about a second before the lock clears, 4.5 s against 5.5 s after the pour, so
    // this second wait is needed before flavour 2 is chosen.
    ASSERT_TRUE(waitFor([k] { return k->touchLock == 0; }, "the pour's unlock"));
    choose(2);
    switch (GetParam().how) {
        case Unpoured::Standing:
            ASSERT_TRUE(waitForPick(8, k->flavourMilkThumb, "the flavour milk"));
            break;
        case Unpoured::SlidingIn:
            advance(0.5);
            // Makes sure the case tests what it says: had the milk already arrived, this would be
            // the standing case again.
            ASSERT_TRUE(k->flavourMilkThumb->isMoving());
            break;
        case Unpoured::HeldByAnotherFinger:
            ASSERT_TRUE(waitForPick(8, k->flavourMilkThumb, "the flavour milk"));
            // Finger 1 keeps hold of the milk while Done is tapped with another finger. State 9
            // confirms that it is in the hand.
            down(centreOf(k->flavourMilkThumb), 1);
            move(onWindow({500, 500}), 1);
            ASSERT_EQ(k->touchState, 9);
            break;
        case Unpoured::FlyingHome:
            ASSERT_TRUE(waitForPick(8, k->flavourMilkThumb, "the flavour milk"));
            down(centreOf(k->flavourMilkThumb), 1);
            move(onWindow({500, 500}), 1);
            // Let go away from the bowl, the milk flies back to its place, and Done is tapped
            // during that flight.
            up(onWindow({500, 500}), 1);
            ASSERT_TRUE(k->flavourMilkThumb->isMoving());
            break;
    }
    tapAt(centreOf(k->doneButton));
    ASSERT_EQ(k->touchState, 10);
    // The finger lifts after Done has moved the state on to 10, so this late release must not
    // bring the milk back.
    if (GetParam().how == Unpoured::HeldByAnotherFinger) up(onWindow({500, 500}), 1);
    advance(3);
    // The window is 768 wide, so a larger x lies beyond its right edge.
    EXPECT_GT(k->flavourMilkThumb->getPositionX(), 768) << "it left with the panel";
    EXPECT_FALSE(k->flavourMilkThumb->isMoving());
    KitchenPlay record;
    // Plays the rest of the dish from state 10. Flavour 2 was chosen but not poured, so the
    // stirring has to show flavour 1.
    ASSERT_TRUE(player().playDish(2, {}, record));
    EXPECT_EQ(k->frameAnimation->getFrames().front(), "flavored_milk_1_ani_1_tolla.png") << "the flavour poured";

    // In the next dish, the burger, a touch where the flavour milk stood picks only what the
    // state offers.
    ASSERT_TRUE(player().tapAskedDish());
    for (int steps = 0; steps < 40 && k->touchState != 1000; ++steps) {
        ASSERT_TRUE(waitFor([k] { return k->touchLock == 0 || k->touchState == 1000; }, "the burger's next pick"));
        if (k->touchState == 1000) break;
        const int before = k->touchState;
        // State 9 is the one with the flavour milk in the hand, so reaching it from here would
        // mean that the milk of the last dish was picked. The finger is lifted again before the
        // player makes the real step.
        down(onWindow({668, 275}));
        EXPECT_NE(k->touchState, 9) << "in state " << before;
        up(onWindow({668, 275}));
        ASSERT_TRUE(player().playStep({}, record));
    }
    EXPECT_EQ(k->touchState, 1000) << "the burger was finished";
}

INSTANTIATE_TEST_SUITE_P(Cases, KitchenUnpouredTest,
                         ::testing::Values(UnpouredCase{"standing", Unpoured::Standing},
                                           UnpouredCase{"slidingIn", Unpoured::SlidingIn},
                                           UnpouredCase{"heldByAnotherFinger", Unpoured::HeldByAnotherFinger},
                                           UnpouredCase{"flyingHome", Unpoured::FlyingHome}),
                         [](const ::testing::TestParamInfo<UnpouredCase>& info) { return std::string(info.param.name); });

TEST_F(KitchenMilkTest, ALockedFlavourOpensThePopUpAndTheRewardFreesThemAll) {
    // Set before the kitchen is built, because the badges are decided then and a later change has
    // no effect on them.
    LockManage = true;
    // A negative count still leaves the flavours locked. It also tells adding one, which gives -2,
    // from simply storing 1.
    UserDefault::getInstance()->setIntegerForKey("item_0", -3);
    Eating_View* k = atTheFlavours();
    ASSERT_NE(k, nullptr);
    for (int i = 2; i <= 5; ++i) {
        EXPECT_TRUE(k->flavourLocks[i]->isVisible()) << i;
        EXPECT_EQ(k->flavourLocks[i]->getScale(), 0.8f) << i;
        EXPECT_NEAR(k->flavourLocks[i]->getPositionY(), 45, 0.01) << i;
    }
    // Flavour 1 is free from the start and carries no badge.
    EXPECT_FALSE(k->flavourLocks[1]->isVisible());
    AudioLog::clear();
    choose(3);
    EXPECT_EQ(k->pickedItem, 0) << "no flavour taken";
    EXPECT_EQ(k->touchLock, 0);
    EXPECT_EQ(k->touchState, 8);
    EXPECT_EQ(plays("button_touch.mp3"), 0) << "no sound";
    advance(0.55);
    EXPECT_EQ(k->popupLayer->getScale(), 1);
    EXPECT_EQ(k->popupDim->getPosition(), (Vec2{384, 512}));

    // Taps behind the open pop-up reach nothing of the kitchen; the top bar still answers.
    choose(1);
    // Flavour 1 has no lock, so it is the open pop-up that keeps it from being taken.
    EXPECT_EQ(k->pickedItem, 0);
    tapAt(centreOf(coinpanel_Eating_view->playButton));
    EXPECT_EQ(screenName(), "GamePlayScreenScroll");
    tap(711, 738);
    ASSERT_TRUE(waitFor([this] { return screenName() == "Eating_View"; }, "the picker closed", 2));

    // Close and Watch act on release only, one press a second.
    AudioLog::clear();
    touchDown(centreOf(k->closeButton).x, centreOf(k->closeButton).y);
    EXPECT_EQ(plays("button_sound.mp3"), 0) << "not on the press";
    touchUp(centreOf(k->closeButton).x, centreOf(k->closeButton).y);
    EXPECT_EQ(plays("button_sound.mp3"), 1);
    // The tag tells which button was pressed: 2 for Close, 1 for Watch.
    EXPECT_EQ(k->popupButtonTag, 2);
    tapAt(centreOf(k->closeButton));
    EXPECT_EQ(plays("button_sound.mp3"), 1) << "a second press within a second does nothing";
    // Lets the one-second pause between presses pass. The locked flavour is then tapped again to
    // reopen the pop-up, which needs about half a second to reach full size.
    advance(1);
    choose(3);
    advance(0.55);
    tapAt(centreOf(k->watchButton));
    EXPECT_EQ(plays("button_touch123k.mp3"), 1);
    EXPECT_EQ(k->popupButtonTag, 1);
    EXPECT_EQ(velmoraRewardListener, static_cast<VelmoraRewardListener*>(k)) << "Watch registers the kitchen";

    // Called directly, in place of a video that has been watched to its end.
    k->onUserEarnedReward();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("item_0"), -2) << "the stored value plus one";
    // Starts at 1, not 2: the badge that was hidden all along is moved away with the others.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(k->flavourLocks[i]->isVisible()) << i;
        EXPECT_EQ(k->flavourLocks[i]->getPosition(), (Vec2{2000, 2000})) << i;
    }
    advance(1);
    choose(3);
    // The same tap on flavour 3 left pickedItem at 0 before the reward.
    EXPECT_EQ(k->pickedItem, 3) << "every flavour is free now";
}

TEST_F(KitchenMilkTest, TheRewardCountsUpToTheLargestIntAndStaysThere) {
    // Each round stores a count, opens a new kitchen and rewards it once. At INT_MAX another plus
    // one would overflow the int, so the count has to stay.
    for (const auto& [stored, after] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{INT_MAX, INT_MAX}}) {
        UserDefault::getInstance()->setIntegerForKey("item_0", stored);
        openKitchen()->onUserEarnedReward();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("item_0"), after) << stored;
    }
    LockManage = true;
    // With a stored count of 1 no badge shows although a video is loaded, unlike the -3 of the
    // test above.
    UserDefault::getInstance()->setIntegerForKey("item_0", 1);
    Eating_View* k = openKitchen();
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(k->flavourLocks[i]->isVisible()) << "the next build shows no badge";
}

TEST_F(KitchenMilkTest, WithoutAVideoAtTheBuildEveryFlavourIsFree) {
    Eating_View* k = atTheFlavours();
    ASSERT_NE(k, nullptr);
    LockManage = true;  // a video that loads during the visit changes nothing here
    choose(4);
    EXPECT_EQ(k->pickedItem, 4);
    // A scale of 0 means that the pop-up never opened; an open one stands at 1.
    EXPECT_EQ(k->popupLayer->getScale(), 0);
}

TEST_F(KitchenMilkTest, ARewardAfterTheKitchenHasGoneReachesNobody) {
    Eating_View* k = openKitchen();
    // Registers the kitchen as Watch would, without going through the pop-up.
    Velmora::setVelmoraRewardListener(k);
    director()->replaceScene(LevelScreenScroll::createScene());
    step(2);
    // The registration has to go with the kitchen. Left behind, it would make a late reward call
    // an object that no longer exists.
    EXPECT_EQ(velmoraRewardListener, nullptr);
    ASSERT_TRUE(testsupport::JavaHalf::start());
    EXPECT_EQ(testsupport::JavaHalf::fireRewards({"E"}), "");
    step();
    // The reward did arrive from the Java side, but with no kitchen listening nothing was added to
    // the count.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("item_0"), 0);
}
