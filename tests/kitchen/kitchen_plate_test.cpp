// Cookies and pastries: five pieces from the plate to the mouth, the early release that sends
// a piece home, the plate's departure and the next draw; and the touch decisions on them
// (layer-space picks, moving pieces, a second finger, a cancelled touch).
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "engine/ui_button.h"

using namespace engine;

namespace {

// One row of the parameter table. The member pointers let the same test body reach the cookie
// arrays or the pastry arrays of a live Eating_View. A piece exists twice: the thumb lies on the
// plate, and the use is the sprite that follows the finger. A pick hides the first and shows the
// second.
struct PlateDish {
    const char* name;
    int dish;
    // The state in which a piece may be picked. Holding one is the next number up, so cookies go 1
    // to 2 and pastries 16 to 17.
    int pickState;
    const char* afterMeal;  // the puppy's animation 1.3 s after a piece is eaten
    bool sadOnRelease;
    std::array<Sprite*, 6> Eating_View::*thumbs;
    std::array<Sprite*, 6> Eating_View::*uses;
    friend void PrintTo(const PlateDish& d, std::ostream* os) { *os << d.name; }
};

const PlateDish kCookies{"cookies", 1, 1, "animation", true, &Eating_View::cookieThumbs, &Eating_View::cookieUses};
const PlateDish kPastries{"pastries", 3, 16, "smilly", false, &Eating_View::pastryThumbs, &Eating_View::pastryUses};

class KitchenPlateTest : public KitchenTest, public ::testing::WithParamInterface<PlateDish> {
protected:
    // Pieces are numbered 1 to 5 to match pickedItem, so these tests leave slot 0 of the six
    // alone.
    Sprite* thumb(int i) { return (kitchen()->*GetParam().thumbs)[i]; }
    Sprite* use(int i) { return (kitchen()->*GetParam().uses)[i]; }
    // The finger that puts the held piece (50 above it) on the mouth box.
    Vec2 mouthFinger(float dx = 0) { return onWindow({313 + dx, 443}); }
};

}  // namespace

TEST_P(KitchenPlateTest, FivePiecesEatenThenThePlateLeavesAndTheNextDishIsDrawn) {
    const PlateDish d = GetParam();
    // The middle draw repeats the dish just served, yet the test ends on dish 2 with dishesStarted
    // at 2: a repeat has to be drawn again without being counted as a dish.
    scriptDraws({d.dish, d.dish, 2});
    ASSERT_TRUE(startDish(d.dish));
    Eating_View* k = kitchen();
    ASSERT_TRUE(waitForPick(d.pickState, thumb(1), "the plate"));

    // A release with nothing in hand changes nothing.
    AudioLog::clear();
    tapAt(onWindow({100, 600}));
    EXPECT_EQ(k->touchState, d.pickState);
    EXPECT_EQ(plays("tool_back_to_place.mp3"), 0);

    // Early release: the piece flies home in 0.5 s, then the lock clears and hint 2 shows.
    down(centreOf(thumb(2)));
    EXPECT_EQ(k->touchState, d.pickState + 1);
    EXPECT_EQ(k->pickedItem, 2);
    EXPECT_TRUE(use(2)->isVisible());
    EXPECT_FALSE(thumb(2)->isVisible());
    move(onWindow({300, 300}));
    EXPECT_EQ(use(2)->getPosition(), (Vec2{300, 350})) << "held 50 above the finger";
    up(onWindow({300, 300}));
    EXPECT_EQ(k->touchState, d.pickState);
    EXPECT_EQ(plays("tool_back_to_place.mp3"), 1);
    EXPECT_EQ(plays("Sad.mp3"), d.sadOnRelease ? 1 : 0);
    EXPECT_EQ(k->puppy->getCurrent(0)->animation == "sad", d.sadOnRelease);
    // The lock stays on for the whole flight home, so the state is back at the pick state before
    // another pick is possible. Code that waits on the state alone would touch too early.
    EXPECT_EQ(k->touchLock, 1);
    advance(0.5);
    EXPECT_EQ(k->touchLock, 0);
    EXPECT_EQ(use(2)->getPosition(), thumb(2)->getPosition());
    EXPECT_FALSE(use(2)->isVisible());
    EXPECT_TRUE(thumb(2)->isVisible());
    // The hint is looked at one frame after the landing, when the hand may already be moving,
    // hence a distance below 10 and not an exact position.
    step();
    EXPECT_EQ(k->handPointer->getOpacity(), 255) << "hint 2 on arrival";
    EXPECT_LT(k->handPointer->getPosition().distance({412, 239}), 10) << "the stroke from the plate starts";

    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(waitForPick(d.pickState, thumb(n), "piece " + std::to_string(n)));
        down(centreOf(thumb(n)));
        ASSERT_EQ(k->pickedItem, n);
        // The mouth box is centred at (313, 493). The finger goes to (313, 443), because the piece
        // rides 50 above it: 443 + 50 = 493.
        EXPECT_EQ(k->mouthTarget->getPosition(), (Vec2{313, 493}));
        EXPECT_EQ(k->handPointer->getPosition(), (Vec2{10000, 10000})) << "a pick parks the hand";
        EXPECT_EQ(k->handPointer->getOpacity(), 0);
        // With dx at -60 the piece is centred on (253, 493), beside the mouth, and must stay
        // uneaten.
        move(mouthFinger(-60));
        EXPECT_EQ(thumb(n)->getTag(), -1) << "no overlap yet: only dragged";
        // Clearing here limits the sound counts below to the move that feeds the piece and to what
        // follows it.
        AudioLog::clear();
        move(mouthFinger());
        // Tag 100 marks a piece as eaten and -1 as still to eat. The automated player reads the
        // same tag to choose its next piece, so changing either value affects both.
        EXPECT_EQ(thumb(n)->getTag(), 100);
        EXPECT_EQ(plays("bubble_pop.mp3"), 1);
        EXPECT_EQ(plays("jumping.mp3"), 1);
        // The meal happens during the drag, not on the lift. One more move and the lift then come
        // from a finger that holds nothing.
        move(mouthFinger(1));
        up(mouthFinger(1));
        EXPECT_EQ(plays("tool_back_to_place.mp3"), 0) << "the lift after the drop sends nothing home";
        // Pieces one to four return to the pick state and itemIndex counts them. The fifth takes
        // the other way out, checked after the loop, where the index is 0 again.
        if (n <= 4) {
            EXPECT_EQ(k->touchState, d.pickState);
            EXPECT_EQ(k->itemIndex, n);
            advance(1.3);
            EXPECT_EQ(k->puppy->getCurrent(0)->animation, d.afterMeal);
            waitFor([k] { return k->touchLock == 0; }, "the unlock", 0.2);
        }
    }
    // The fifth: ToolOut step 1 on the next frame, the count back to 0, the state parked.
    EXPECT_EQ(k->itemIndex, 0);
    EXPECT_EQ(k->touchState, 1000);
    EXPECT_EQ(k->touchLock, 1);
    EXPECT_EQ(k->toolOutStep, 1);
    EXPECT_EQ(k->dishesStarted, 1);
    EXPECT_EQ(k->puppy->getCurrent(0)->animation, "smilly") << "ToolOut 1 has run";
    // This stops three frames short of 2.3 s, at 2.25 s, because the touches after the drop have
    // used up frames already. The count must still be 1 here, and the next draw must follow within
    // 0.1 s.
    advance(2.3 - 3.0 / 60);
    EXPECT_EQ(k->dishesStarted, 1);
    ASSERT_TRUE(waitFor([k] { return k->dishesStarted == 2; }, "the next draw", 0.1));
    EXPECT_EQ(k->currentDish, 2);
    EXPECT_EQ(k->touchState, 0);
}

TEST_P(KitchenPlateTest, ATouchOnTwoPiecesPicksTheLowerNumbered) {
    const PlateDish d = GetParam();
    ASSERT_TRUE(startDish(d.dish));
    ASSERT_TRUE(waitForPick(d.pickState, thumb(1), "the plate"));
    // Find a point inside two pieces' boxes.
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) {
            const Rect overlap = thumb(a)->getBoundingBox();
            const Rect other = thumb(b)->getBoundingBox();
            if (!overlap.intersectsRect(other)) continue;
            // The middle of the shared area: the larger of the two minimums and the smaller of the
            // two maximums, averaged. Widths 100 to 200 and 160 to 260 share 160 to 200, so x is
            // 180.
            const Vec2 p{(std::max(overlap.getMinX(), other.getMinX()) + std::min(overlap.getMaxX(), other.getMaxX())) / 2,
                         (std::max(overlap.getMinY(), other.getMinY()) + std::min(overlap.getMaxY(), other.getMaxY())) / 2};
            // A third piece may cover the point as well, so the expected number comes from all
            // five boxes. Scanning down from 5 leaves the smallest match in place.
            int lowest = 0;
            for (int i = 5; i >= 1; --i)
                if (thumb(i)->getBoundingBox().containsPoint(p)) lowest = i;
            ASSERT_LE(lowest, a);
            // The boxes are in layer units and the finger is in window units, so the point is
            // converted first.
            down(onWindow(p));
            EXPECT_EQ(kitchen()->pickedItem, lowest) << a << " and " << b;
            up(onWindow(p));
            // The released piece needs its flight home and the lock off before the next pair is
            // tried.
            ASSERT_TRUE(waitForPick(d.pickState, thumb(a), "the piece home"));
        }
}

INSTANTIATE_TEST_SUITE_P(Dishes, KitchenPlateTest, ::testing::Values(kCookies, kPastries),
                         [](const ::testing::TestParamInfo<PlateDish>& info) { return std::string(info.param.name); });

TEST_F(KitchenTest, UnderTheBannerSqueezeAPickLandsOnWhatTheChildSees) {
    ASSERT_TRUE(startDish(1));
    Eating_View* k = kitchen();
    // This imitates the banner squeeze by hand: the layer is anchored at its bottom edge and drawn
    // at 95 percent height, so layer heights and window heights no longer agree.
    k->setAnchorPoint({0.5f, 0});
    k->setScaleY(0.95f);
    Sprite* cookie = k->cookieThumbs[4];
    ASSERT_TRUE(waitForPick(1, cookie, "the plate"));
    // The edge is computed in layer units and then converted. The 2 units added for the touch are
    // scaled too, which makes 1.9 on the window.
    const Vec2 lowerEdge = onWindow({cookie->getPositionX(), cookie->getBoundingBox().getMinY()});
    // Just inside the lower edge as it shows: in layer units 2 above the edge, where a world
    // point tested against the layer's boxes would lie about 9 below it.
    down({lowerEdge.x, lowerEdge.y + 2 * 0.95f});
    EXPECT_EQ(k->touchState, 2);
    EXPECT_EQ(k->pickedItem, 4);
}

TEST_F(KitchenTest, APieceStillSlidingInCannotBePickedUntilItHasArrived) {
    scriptDraws({1});
    Eating_View* k = openKitchen();
    ASSERT_TRUE(tapAskedDish());
    // The plate's slide starts 1.6 s after the tap; clear the lock while it runs.
    advance(1.6 + 0.5);
    // With the lock forced off, only the piece's own movement can refuse the pick.
    k->touchLock = 0;
    Sprite* cookie = k->cookieThumbs[1];
    ASSERT_TRUE(cookie->isMoving());
    const Vec2 seen = centreOf(cookie);
    down(seen);
    EXPECT_EQ(k->touchState, 1) << "a moving piece is not picked";
    up(seen);
    waitFor([cookie] { return !cookie->isMoving(); }, "the slide's end", 1);
    // The centre is read afresh, since the position taken during the slide is out of date.
    down(centreOf(cookie));
    EXPECT_EQ(k->touchState, 2);
    EXPECT_EQ(k->pickedItem, 1);
}

TEST_F(KitchenTest, ASecondFingerDragsTheHeldPieceAndItsLiftSendsItHome) {
    ASSERT_TRUE(startDish(1));
    Eating_View* k = kitchen();
    ASSERT_TRUE(waitForPick(1, k->cookieThumbs[1], "the plate"));
    down(centreOf(k->cookieThumbs[1]), 0);
    ASSERT_EQ(k->touchState, 2);
    // Finger 1 comes down away from the piece, but its move still carries it: 650 + 50 gives the
    // height of 700.
    down(onWindow({500, 600}), 1);
    move(onWindow({500, 650}), 1);
    EXPECT_EQ(k->cookieUses[1]->getPosition(), (Vec2{500, 700}));
    AudioLog::clear();
    up(onWindow({500, 650}), 1);
    EXPECT_EQ(k->touchState, 1);
    EXPECT_EQ(plays("tool_back_to_place.mp3"), 1);
    // 0.6 s outlasts the 0.5 s flight, so the position read next is the resting place.
    advance(0.6);
    const Vec2 home = k->cookieUses[1]->getPosition();
    move(onWindow({200, 200}), 0);
    up(onWindow({200, 200}), 0);
    EXPECT_EQ(k->cookieUses[1]->getPosition(), home) << "the first finger holds nothing any more";
    // The count is still 1, so the first finger's late lift did not start a second return.
    EXPECT_EQ(plays("tool_back_to_place.mp3"), 1);
    EXPECT_TRUE(playPlatePieces(false)) << "the dish can still be finished";
}

TEST_F(KitchenTest, ACancelledTouchSendsTheHeldPieceHomeAndTheDishGoesOn) {
    ASSERT_TRUE(startDish(3));
    Eating_View* k = kitchen();
    ASSERT_TRUE(waitForPick(16, k->pastryThumbs[2], "the plate"));
    down(centreOf(k->pastryThumbs[2]), 0);
    ASSERT_EQ(k->touchState, 17);
    move(onWindow({400, 400}), 0);
    const Vec2 level = centreOf(coinpanel_Eating_view->levelButton);
    // Finger 1 presses the level button while finger 0 still holds the pastry. No lift is sent for
    // finger 0, so the state can leave 17 only through the cancelled touch.
    tap(level.x, level.y, 1);
    ASSERT_TRUE(waitFor([this] { return screenName() == "Exit_PopUp_Ad_View"; }, "the exit pop-up", 2));
    EXPECT_EQ(k->touchState, 16) << "the covered kitchen let go of its piece";
    auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(screenLayerOf(scene()));
    ASSERT_NE(popup, nullptr);
    step(30);
    tapAt(centreOf(popup->noButton));
    ASSERT_TRUE(waitFor([this] { return screenName() == "Eating_View"; }, "the kitchen again", 2));
    // The lock goes off when the flight home ends, and only then is the thumb expected back on the
    // plate.
    ASSERT_TRUE(waitFor([k] { return k->touchLock == 0; }, "the piece home", 1));
    EXPECT_TRUE(k->pastryThumbs[2]->isVisible());
    EXPECT_TRUE(playPlatePieces(true));
}
