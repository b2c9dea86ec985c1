// The page list's rewarded-video lock with the Java half: the stand-in reports a video loaded
// before the list is built, the child opens a badged page's pop-up and watches, and the reward
// comes from a Java thread.
#include "tests/colouring/colouring_fixture.h"

#include "services/Velmora.h"
#include "tests/support/java_half.h"
#include "tests/support/with_java_half.h"

using namespace engine;
using testsupport::JavaHalf;

namespace {

// Runs the colouring fixture with the Java half, so rewards arrive by the host's route and not by
// a direct call to onUserEarnedReward().
class PageRewardTest : public testsupport::WithJavaHalf<ColouringTest> {
protected:
    // A video has loaded, then the list is built and page 3's pop-up opened.
    ColorPageScroll* openPage3Popup() {
        // "L" reports a loaded video; an empty result means the call went through. The step after
        // it lets the engine take the report up, and only then is the list built, since badges are
        // fixed at build time.
        EXPECT_EQ(JavaHalf::fireRewards({"L"}), "");
        step();
        EXPECT_TRUE(LockManage);
        ColorPageScroll* l = openList();
        waitForListTop();
        EXPECT_TRUE(l->lockBadges[3]->isVisible());
        tapNode(l->pageButtons[3]);
        // The pop-up's buttons are tapped next, so their places must have stopped moving: the
        // layer has to be idle and at full scale.
        waitFor([l] { return idle(l->unlockPopupLayer) && l->unlockPopupLayer->getScale() == 1.f; }, "the pop-up");
        return l;
    }
};

}  // namespace

TEST_F(PageRewardTest, AWatchedVideoUnlocksThePageAndTheNextTapOpensIt) {
    ColorPageScroll* l = openPage3Popup();
    JavaHalf::clearLog();
    tapNode(l->watchButton);
    EXPECT_EQ(velmoraRewardListener, l);
    EXPECT_EQ(JavaHalf::calls("VelmoraBridge.RewardVideoAD()"), 1);
    advance(0.4);
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    EXPECT_EQ(stored(3), 0) << "the reward waits for the engine's next frame";
    step();
    EXPECT_EQ(stored(3), 1);
    // The count is also read as a bool through the same key, so a stored 1 must come back as true.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(ColorPageScroll::unlockKey(3)));
    EXPECT_FALSE(l->lockBadges[3]->isVisible());
    EXPECT_TRUE(l->lockBadges[4]->isVisible());
    EXPECT_EQ(velmoraRewardListener, nullptr);
    advance(1);
    EXPECT_NE(list(), nullptr) << "the page does not open by itself";
    tapNode(l->pageButtons[3]);
    ASSERT_TRUE(waitFor([this] { return painting() != nullptr; }, "the painting screen", 1));
    EXPECT_EQ(select_scatch, 3);
    EXPECT_EQ(velmoraRewardListener, nullptr);
}

TEST_F(PageRewardTest, ClosingOrAFailedVideoLeavesThePageLocked) {
    ColorPageScroll* l = openPage3Popup();
    JavaHalf::clearLog();
    tapNode(l->closeButton);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 0);
    EXPECT_EQ(velmoraRewardListener, nullptr);
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    step();
    EXPECT_EQ(stored(3), 0) << "no listener: the reward reaches nobody";
    // Waits out the cooldown from the close button, so that the watch tap below is accepted.
    advance(1);
    tapNode(l->pageButtons[3]);
    advance(0.4);
    tapNode(l->watchButton);
    // "F" reports a failed video. It changes neither the count nor the badge.
    ASSERT_EQ(JavaHalf::fireRewards({"F"}), "");
    step();
    EXPECT_EQ(stored(3), 0);
    EXPECT_TRUE(l->lockBadges[3]->isVisible());
    EXPECT_EQ(velmoraRewardListener, l) << "the listener stays until a reward or the next screen";
}

TEST_F(PageRewardTest, ALoadReportedAfterTheListWasBuiltLocksNothingYet) {
    ColorPageScroll* l = openList();
    ASSERT_EQ(JavaHalf::fireRewards({"L"}), "");
    step();
    EXPECT_TRUE(LockManage);
    // LockManage is already true here, yet no badge shows: the list read it while being built and
    // does not look again.
    for (int n = 1; n <= 15; ++n) EXPECT_FALSE(l->lockBadges[n]->isVisible()) << n;
}

TEST_F(PageRewardTest, ARewardAfterThePaintingOpenedReachesNobody) {
    ColorPageScroll* l = openPage3Popup();
    tapNode(l->watchButton);
    // Long enough for the pop-up to leave. Page 1 is never locked, so the next tap leads straight
    // to the painting screen.
    advance(1.1);
    tapNode(l->pageButtons[1]);
    ASSERT_TRUE(waitFor([this] { return painting() != nullptr; }, "the painting screen", 1));
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the painting screen clears it";
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    // Gives the posted reward its frame. Without it the count would be 0 simply because nothing
    // had been delivered yet.
    step();
    EXPECT_EQ(stored(3), 0);
}
