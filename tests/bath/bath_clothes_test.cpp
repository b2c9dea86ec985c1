// The clothes step: the towel's arrival, the drop onto the puppy, the early release and the
// Next button that leads on.
#include "tests/bath/bath_fixture.h"

#include "engine/analytics.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

using namespace engine;

namespace {

// Opens the clothes screen directly, without playing the bath first, so the times in these tests
// count from the screen's own start.
class BathClothesTest : public BathTest {
protected:
    bath_view_cloth* openClothes(int puppy = 1) {
        which_selected = puppy;
        runScene(bath_view_cloth::createScene());
        return cloth();
    }
    // Middle of the puppy's bounding box, turned into the window coordinates that touches use.
    Vec2 onPuppy() const {
        const Rect box = cloth()->puppySkeleton->getBoundingBox();
        return onWindow({box.getMidX(), box.getMidY()});
    }
    void waitForTowel() {
        bath_view_cloth* c = cloth();
        // Both conditions are needed: the lock lets go while the towel is still sliding in, and a
        // test that went on then would grab it on the way.
        waitFor([c] { return c->touchLock == 0 && idle(c->towelCloth); }, "the towel");
    }
};

}  // namespace

TEST_F(BathClothesTest, BuildsWithItsOwnTopBarAndNextParkedBelow) {
    bath_view_cloth* c = openClothes();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->typeName(), "bath_view_cloth");
    EXPECT_EQ(Analytics::screens().back(), (AnalyticsCall{"screen", "BathViewScreen", "BathViewScreen"}));
    ASSERT_NE(PuppyBathCloth_Coin, nullptr);
    EXPECT_EQ(PuppyBathCloth_Coin->getParent(), c);
    EXPECT_EQ(PuppyBathCloth_Coin->getLocalZOrder(), 10);
    EXPECT_EQ(PuppyBathCloth_Coin->levelButton->getPosition(), (Vec2{52, 972}));
    EXPECT_EQ(PuppyBathCloth_Coin->moreGamesButton->getPosition(), (Vec2{152, 972}));
    EXPECT_EQ(PuppyBathCloth_Coin->playButton->getPosition(), (Vec2{252, 972}));
    EXPECT_EQ(PuppyBathCloth_Coin->youtubeButton->getPosition(), (Vec2{352, 972}));
    EXPECT_EQ(PuppyBathCloth_Coin->nextButton->getPosition(), (Vec2{452, -9720}));
    EXPECT_FALSE(c->clothTop->isVisible());
    EXPECT_FALSE(c->clothBack->isVisible());
    // The puppy is drawn between the two cloth pictures.
    const auto& kids = c->getChildren();
    // Position in the child list, which stands for the drawing order here: a lower index is drawn
    // earlier and so lies further back.
    auto at = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(at(c->clothBack), at(c->puppySkeleton));
    EXPECT_LT(at(c->puppySkeleton), at(c->clothTop));
}

TEST_F(BathClothesTest, TheTowelSlidesInAndTheHintStartsAtOneAndAHalfSeconds) {
    bath_view_cloth* c = openClothes();
    // The checks fall at 0.45, 0.55 and 1.5 s: the slide starts with its sound at about 0.5 s, and
    // by 1.5 s the towel and its hand are in place and the hint shows.
    advance(0.45);
    EXPECT_EQ(plays("panel_come.mp3"), 0);
    EXPECT_EQ(c->towelCloth->getPosition(), (Vec2{1500, 450.7f}));
    advance(0.1);
    EXPECT_EQ(plays("panel_come.mp3"), 1);
    advance(0.95);
    EXPECT_EQ(c->towelCloth->getPosition(), (Vec2{668.4f, 450.7f}));
    EXPECT_EQ(c->towelHand->getPosition(), (Vec2{670.8f, 421.0f}));
    EXPECT_TRUE(c->handPointer->isVisible());
    EXPECT_EQ(c->handPointer->getPosition(), (Vec2{579.6f, 457.0f}));
}

TEST_F(BathClothesTest, ATowelLetGoOffThePuppyFliesBackAndCanBeTakenAgain) {
    bath_view_cloth* c = openClothes();
    waitForTowel();
    down(centreOf(c->towelCloth));
    EXPECT_EQ(c->clothFlag, 1);
    EXPECT_FALSE(c->towelHand->isVisible());
    move({650, 800});
    up({650, 800});
    EXPECT_EQ(c->clothFlag, 0);
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    EXPECT_TRUE(c->towelHand->isVisible());
    advance(0.5);
    EXPECT_EQ(c->towelCloth->getPosition(), (Vec2{668.4f, 450.7f}));
    // The flight home is over after 0.5 s but the lock holds until 0.6 s, so a tap on the towel in
    // between is refused. The 0.1 s that follows sees the lock out.
    tap(centreOf(c->towelCloth).x, centreOf(c->towelCloth).y);
    EXPECT_EQ(c->clothFlag, 0) << "not within 0.6 s of the release";
    advance(0.1);
    EXPECT_TRUE(c->handPointer->isVisible()) << "the hint is back";
    down(centreOf(c->towelCloth));
    EXPECT_EQ(c->clothFlag, 1);
}

TEST_F(BathClothesTest, TheDropEndsTheStepAtOnceAndNextLeadsOn) {
    bath_view_cloth* c = openClothes();
    // Set to a known number so that the raise by Next shows: 1 becomes 2 at the end.
    LEVELNO = 1;
    waitForTowel();
    down(centreOf(c->towelCloth));
    // Reaching the puppy is enough; the finger is still down when the flag goes to 2.
    move(onPuppy());
    EXPECT_EQ(c->clothFlag, 2);
    EXPECT_EQ(plays("tool_fly_back.mp3"), 1);
    move({700, 900});
    up({700, 900});
    EXPECT_EQ(plays("return_tool.mp3"), 0) << "the release after the drop changes nothing";
    advance(0.5);
    // After its flight the towel is hidden, and the two cloth pictures behind and in front of the
    // puppy take its place.
    EXPECT_FALSE(c->towelCloth->isVisible());
    EXPECT_EQ(c->towelCloth->getPosition(), (Vec2{327.6f, 203.7f}));
    EXPECT_TRUE(c->clothTop->isVisible());
    EXPECT_TRUE(c->clothBack->isVisible());
    EXPECT_EQ(c->towelHand->getPosition(), (Vec2{1500, 421.0f}));

    Sprite* next = PuppyBathCloth_Coin->nextButton;
    advance(0.5);
    EXPECT_NE(next->getPosition(), (Vec2{452, 972}));
    // The spot where Next will come to rest, tapped while it is still on its way there.
    const Vec2 nextPlace = onWindow({452, 972});
    tap(nextPlace.x, nextPlace.y);
    EXPECT_EQ(plays("tapbutton.mp3"), 0) << "Next cannot be tapped while it moves";
    waitFor([next] { return next->getPosition() == Vec2{452, 972}; }, "Next to arrive");
    tapNext();
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 2);
}

TEST_F(BathClothesTest, NextArrivesTwoSecondsAfterTheDrop) {
    bath_view_cloth* c = openClothes();
    waitForTowel();
    down(centreOf(c->towelCloth));
    move(onPuppy());
    Sprite* next = PuppyBathCloth_Coin->nextButton;
    // Counted from the drop, the checks fall at 0.95, 1.05, 1.9 and 2.0 s: Next leaves its parking
    // place at about 1 s and stands in the bar at 2 s.
    advance(0.95);
    EXPECT_EQ(next->getPosition(), (Vec2{452, -9720}));
    advance(0.1);
    EXPECT_GT(next->getPositionY(), -9720) << "it starts moving one second after the drop";
    advance(0.85);
    EXPECT_NE(next->getPosition(), (Vec2{452, 972}));
    advance(0.1);
    EXPECT_EQ(next->getPosition(), (Vec2{452, 972}));
}

TEST_F(BathClothesTest, OnlyTheTowelCanBePicked) {
    bath_view_cloth* c = openClothes();
    waitForTowel();
    for (Vec2 p : {onPuppy(), centreOf(c->towelHand) + Vec2{0, -100}, centreOf(c->background)}) {
        tap(p.x, p.y);
        EXPECT_EQ(c->clothFlag, 0);
        // A refused tap must not set the lock either, or it would hold up the next real pick.
        EXPECT_EQ(c->touchLock, 0);
    }
}

TEST_F(BathClothesTest, TheTowelTakenWhileItSlidesInFollowsTheFinger) {
    bath_view_cloth* c = openClothes();
    // Halfway through the slide, which runs from about 0.5 to 1.5 s; the towel can already be
    // picked.
    advance(1.0);
    ASSERT_FALSE(idle(c->towelCloth));
    const Vec2 grab = centreOf(c->towelCloth);
    down(grab);
    ASSERT_EQ(c->clothFlag, 1);
    for (int i = 1; i <= 10; ++i) {
        const Vec2 p = grab + Vec2{-5.f * static_cast<float>(i), 20};
        move(p);
        EXPECT_EQ(c->towelCloth->getPosition(), p) << "move " << i;
    }
    // The slide had about half a second left, so one still running would move the towel within
    // this second.
    advance(1);
    EXPECT_EQ(c->towelCloth->getPosition(), (grab + Vec2{-50, 20})) << "no arrival drags it on";
}

TEST_F(BathClothesTest, ACancelledDragLetsGoOfTheTowel) {
    bath_view_cloth* c = openClothes();
    waitForTowel();
    down(centreOf(c->towelCloth));
    move({650, 800});
    touchCancel(650, 800);
    EXPECT_EQ(c->clothFlag, 0);
    // Long enough for both the flight home and the 0.6 s lock after the release.
    advance(0.6);
    EXPECT_EQ(c->towelCloth->getPosition(), (Vec2{668.4f, 450.7f}));
    EXPECT_EQ(c->touchLock, 0);
}

TEST_F(BathClothesTest, TheFadeFromTheBathTakesNoTouchesAndTheTowelWaitsForItsEnd) {
    openBath();
    playUpTo(Step::Clothes);
    ASSERT_TRUE(waitFor([this] { return director()->isInTransition(); }, "the fade"));
    bath_view_cloth* c = cloth();
    ASSERT_NE(c, nullptr) << "the clothes screen runs while the bath fades out";
    waitFor([c] { return idle(c->towelCloth); }, "the towel's arrival");
    // The tap proves something only if the towel has arrived and the fade still runs: the towel is
    // in place 1.5 s after the screen starts, and the fade lasts 2 s.
    ASSERT_TRUE(director()->isInTransition());
    tap(centreOf(c->towelCloth).x, centreOf(c->towelCloth).y);
    EXPECT_EQ(c->clothFlag, 0);
    waitForClothes();
    down(centreOf(c->towelCloth));
    EXPECT_EQ(c->clothFlag, 1);
}
