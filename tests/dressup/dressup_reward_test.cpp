// The dress-up's rewarded-video lock with the Java half: the stand-in reports a video loaded,
// the child opens a badged item's pop-up and watches, and the reward comes from a Java thread.
#include "tests/dressup/dressup_fixture.h"

#include "engine/skeleton.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "tests/support/java_half.h"
#include "tests/support/with_java_half.h"

#include <climits>

using namespace engine;
using testsupport::JavaHalf;

namespace {

// The tests open the dress-up, report video events through JavaHalf::fireRewards() and call step()
// so that the engine acts on them. The letter picks the report: L for a loaded video, E for an
// earned reward, F for a failed one. The outcome shows in the stored count of each category, in
// the lock badges and in velmoraRewardListener, the one receiver a reward has.
class DressupRewardTest : public testsupport::WithJavaHalf<DressupTest> {
protected:
    // A video has loaded, the dress-up runs and Cap's item 3 shows its badge with the pop-up open.
    PuppyDressup* openCapPopup() {
        // The load is reported before the screen opens, because the badges stay hidden while no
        // rewarded video has loaded.
        EXPECT_EQ(JavaHalf::fireRewards({"L"}), "");
        PuppyDressup* d = openDressup();
        step();
        EXPECT_TRUE(LockManage);
        waitForIntro();
        showItem(3, 3);
        EXPECT_TRUE(d->lockBadges[3]->isVisible());
        tapNode(d->itemThumbs[3][3]);
        // The pop-up grows from scale 0, so the tests tap its buttons once it has full size and
        // has come to rest.
        waitFor([d] { return d->popupLayer->getScale() == 1.f && idle(d->popupLayer); }, "the pop-up");
        return d;
    }
    void release(ui::Button* button) { tapNode(button); }
    // Reads whether an item is worn from its slot's alpha: 0 is hidden, 1 is shown. The skeleton
    // must have the slot that slotName() builds, such as Cap_09 for item 9.
    static float capSlot(PuppyDressup* d, int item) {
        return d->puppy->findSlot(PuppyDressup::slotName("Cap", item))->color.a;
    }
};

}  // namespace

TEST_F(DressupRewardTest, AWatchedVideoOpensTheCategoryAndTheItemIsWornAtTheNextTap) {
    PuppyDressup* d = openCapPopup();
    ASSERT_TRUE(popupOpen());
    // Clearing the bridge log here makes the one RewardVideoAD call counted below belong to this
    // tap.
    JavaHalf::clearLog();
    release(d->watchButton);
    EXPECT_EQ(velmoraRewardListener, d);
    EXPECT_EQ(JavaHalf::calls("VelmoraBridge.RewardVideoAD()"), 1);
    EXPECT_EQ(plays("button_sound.mp3"), 1);
    advance(0.5);
    EXPECT_FALSE(popupOpen());

    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    EXPECT_EQ(stored(3), 0) << "the reward waits for the engine's next frame";
    step();
    EXPECT_EQ(stored(3), 1);
    // One reward frees the whole category, so all ten badges go and not just the one on item 3.
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(d->lockBadges[i]->isVisible()) << i;
    EXPECT_EQ(velmoraRewardListener, nullptr);
    EXPECT_EQ(capSlot(d, 3), 0.f) << "the item is not applied by itself";

    tapNode(d->itemThumbs[3][3]);
    advance(0.9);
    EXPECT_EQ(capSlot(d, 3), 1.f);
}

TEST_F(DressupRewardTest, ClosingOrAFailedVideoChangesNothingAndASecondRewardCountsTwo) {
    PuppyDressup* d = openCapPopup();
    JavaHalf::clearLog();
    release(d->closeButton);
    advance(0.5);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(velmoraRewardListener, nullptr);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 0);
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "") << "no listener: the reward reaches nobody";
    step();
    EXPECT_EQ(stored(3), 0);

    advance(1);
    tapNode(d->itemThumbs[3][3]);
    waitFor([this] { return popupOpen() && idle(dressup()->popupLayer); }, "the pop-up again");
    release(d->watchButton);
    ASSERT_EQ(JavaHalf::fireRewards({"F"}), "");
    step();
    EXPECT_EQ(stored(3), 0);
    EXPECT_EQ(velmoraRewardListener, d) << "a failed video leaves the listener until the next screen";
    EXPECT_TRUE(d->lockBadges[3]->isVisible());

    // The listener is still registered after the failure, so this reward is counted. It adds to
    // the stored 1 and gives 2, where merely setting an unlocked mark would leave 1.
    store(3, 1);
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    step();
    EXPECT_EQ(stored(3), 2);
}

TEST_F(DressupRewardTest, ARewardAfterSwitchingCategoriesOpensTheOneOpenThen) {
    PuppyDressup* d = openCapPopup();
    release(d->watchButton);
    advance(0.5);
    tapNode(d->categoryButtons[2]);
    EXPECT_EQ(d->currentCategory, 2);
    // The category is read when the reward arrives, not when the video was started: the pop-up
    // belonged to Cap, 3, but category 2 is open now and gets the count.
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    step();
    EXPECT_EQ(stored(2), 1);
    EXPECT_EQ(stored(3), 0);
    waitFor([d] { return d->touchLock == 0; }, "the lock");
    tapNode(d->categoryButtons[3]);
    EXPECT_TRUE(d->lockBadges[3]->isVisible()) << "Cap is still locked";
}

TEST_F(DressupRewardTest, ARewardAfterTheScreenHasGoneReachesNobody) {
    PuppyDressup* d = openCapPopup();
    release(d->watchButton);
    // The screen is replaced between the start of the video and its report. The listener has to be
    // gone by then, or the reward would be sent to a screen that no longer exists.
    runScene(Scene::create());
    director()->replaceScene(Scene::create());
    step(2);
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the registration ends with the screen";
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    step();
    EXPECT_EQ(stored(3), 0);
}

// R7: the count never wraps, and a negative one (a hand-edited file) becomes one video.
TEST_F(DressupRewardTest, TheStoredCountSaturatesAndANegativeOneBecomesOne) {
    // Adding one to INT_MAX would overflow a signed int, so the count must stay where it is.
    // Adding one to -5 would give -4, which is no count of videos, so it must become 1.
    store(3, INT_MAX);
    store(4, -5);
    PuppyDressup* d = openDressup();
    waitForIntro();
    for (auto [category, after] : std::vector<std::pair<int, int>>{{3, INT_MAX}, {4, 1}}) {
        tapNode(d->categoryButtons[category]);
        // Registering by hand skips the pop-up and the video. It is repeated for each category
        // because a counted reward lets go of the listener.
        Velmora::setVelmoraRewardListener(d);
        ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
        step();
        EXPECT_EQ(stored(category), after) << category;
        waitFor([d] { return d->touchLock == 0; }, "the lock");
    }
}

// Two reports of one watched video: the first unlocks and lets go of the listener, so the
// second reaches nobody.
TEST_F(DressupRewardTest, ARewardReportedTwiceCountsOnce) {
    PuppyDressup* d = openCapPopup();
    tapNode(d->watchButton);
    // Both reports are made before the one step, so a listener that outlived the first could leave
    // 2 in the store.
    ASSERT_EQ(JavaHalf::fireRewards({"EE"}), "");
    step();
    EXPECT_EQ(stored(3), 1);
    EXPECT_EQ(velmoraRewardListener, nullptr);
}
