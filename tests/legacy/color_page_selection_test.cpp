// The older colouring-page grid: its build, the page pictures, the lock badges as a table, the
// 2.1 s of refused taps, an open page, the pop-up and its cooldown, and the reward from a Java
// thread, with the stored counts that must neither overflow nor land outside the grid.
#include "tests/legacy/legacy_fixture.h"

#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "legacy/ColorPageSelection.h"
#include "engine/scene.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/java_half.h"

#include <climits>
#include <optional>

using namespace engine;
using testsupport::JavaHalf;

namespace {

// The page number goes in without padding, so page 4 is stored under "Zub_SUBLEVEL4". Numbers
// outside the grid are accepted too, which the out-of-range test relies on: -1 gives
// "Zub_SUBLEVEL-1".
std::string key(int page) { return "Zub_SUBLEVEL" + std::to_string(page); }

class ColorPageSelectionTest : public LegacyTest {
protected:
    // Hides the fixture's own open(Scene*), and returns without waiting, so the pages are still at
    // scale 0 and taps are still refused.
    ColorPageSelection* open() {
        runScene(ColorPageSelection::createScene());
        return screen<ColorPageSelection>();
    }
    // For tests that need the grid to answer. 2.2 s is past the arrival: a tap at 2.0 s is still
    // refused, and the pages are at full scale by 2.1 s.
    ColorPageSelection* openReady() {
        ColorPageSelection* s = open();
        advance(2.2);
        return s;
    }
};

}  // namespace

TEST_F(ColorPageSelectionTest, TheBuildLaysTheBarParksTheIconAdAndNamesEveryPage) {
    ColorPageSelection* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Analytics::screens().back(), (AnalyticsCall{"screen", "ColorPageSelectionScreen", "ColorPageSelectionScreen"}));
    ASSERT_NE(ColorPageSelection_Coin, nullptr);
    EXPECT_EQ(ColorPageSelection_Coin->levelButton->getPosition(), (Vec2{703.518f, 931.582f}));
    EXPECT_EQ(ColorPageSelection_Coin->moreGamesButton->getPosition(), (Vec2{703.578f, 834.601f}));
    EXPECT_EQ(ColorPageSelection_Coin->iconAdFrame->getPosition(), (Vec2{2000, 2000}));
    EXPECT_EQ(StoreiconadX, 2000.f);
    EXPECT_EQ(StoreiconadY, 2000.f);
    EXPECT_GE(JavaHalf::calls("showIconAd"), 1) << "the icon advertisement hidden";
    // Slot 0 is a null filler so that the page number indexes the table directly. The file names
    // carry a fixed "0" before the number, so page 10 is "010" and not "10".
    const char* pictures[16] = {nullptr,
                                "Zub_sub_level_01.png",  "Zub_sub_level_02.png",  "Zub_sub_level_03.png",
                                "Zub_sub_level_04.png",  "Zub_sub_level_05.png",  "Zub_sub_level_06.png",
                                "Zub_sub_level_07.png",  "Zub_sub_level_08.png",  "Zub_sub_level_09.png",
                                "Zub_sub_level_010.png", "Zub_sub_level_011.png", "Zub_sub_level_012.png",
                                "Zub_sub_level_013.png", "Zub_sub_level_014.png", "Zub_sub_level_015.png"};
    for (int n = 1; n <= 15; ++n) {
        EXPECT_EQ(s->pages[n]->getPictureName(), pictures[n]);
        EXPECT_EQ(s->pages[n]->getScale(), 0.f) << "page " << n << " arrives later";
    }
    // Arrival ends in this span: the same fifteen pages read scale 0 just after the build and must
    // all read 1 here.
    advance(2.1);
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(s->pages[n]->getScale(), 1.f) << "page " << n;
    EXPECT_EQ(s->pages[11]->getPosition(), (Vec2{549.018f, 913.043f}));
}

// One row of the badge table. The optional keeps an absent key apart from a stored 0; both must
// leave a page locked when the locks are on.
struct BadgeCase {
    bool lockManage;
    std::optional<int> stored;  // every page's stored count; none: the keys are absent
};

class ColorPageBadgeTest : public ColorPageSelectionTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(ColorPageBadgeTest, TheBadgesFollowLockManageAndTheStoredCount) {
    const BadgeCase c = GetParam();
    // The switch and the counts are set before the screen is built, because the badges are read
    // straight after open() with no frame in between.
    LockManage = c.lockManage;
    if (c.stored)
        for (int n = 1; n <= 15; ++n) UserDefault::getInstance()->setIntegerForKey(key(n), *c.stored);
    ColorPageSelection* s = open();
    for (int n = 1; n <= 15; ++n) {
        // A badge shows when the locks are on, the page is not one of the two free ones (1 and 6),
        // and no non-zero count is stored. With {true, 0} page 2 is locked and page 6 is not; with
        // {true, 2} or {false, 0} no page is locked.
        const bool locked = c.lockManage && n != 1 && n != 6 && !(c.stored && *c.stored != 0);
        EXPECT_EQ(s->lockBadges[n]->isVisible(), locked) << "page " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LockManageByStoredCount, ColorPageBadgeTest,
    ::testing::Values(BadgeCase{false, {}}, BadgeCase{false, 0}, BadgeCase{false, 1}, BadgeCase{false, 2},
                      BadgeCase{true, {}}, BadgeCase{true, 0}, BadgeCase{true, 1}, BadgeCase{true, 2}),
    [](const ::testing::TestParamInfo<BadgeCase>& info) {
        // Builds names such as "locks_stored0" and "noLocks_absent". GoogleTest needs them unique
        // within the suite and made of letters, digits and underscores.
        return std::string(info.param.lockManage ? "locks" : "noLocks") + "_" +
               (info.param.stored ? "stored" + std::to_string(*info.param.stored) : "absent");
    });

TEST_F(ColorPageSelectionTest, TapsAreRefusedWhileThePagesArrive) {
    ColorPageSelection* s = open();
    advance(2.0);
    tapAt(s->pageSpots[1]);
    // Page 1 would have set this to 1, so the 0 shows that the tap was dropped rather than kept
    // for later.
    EXPECT_EQ(select_scatch, 0);
    EXPECT_EQ(screenName(), "ColorPageSelection");
    advance(0.2);
    EXPECT_EQ(s->touchLock, 0);
}

TEST_F(ColorPageSelectionTest, AnOpenPageOpensThePaintingScreenOnce) {
    ColorPageSelection* s = openReady();
    AudioLog::clear();
    // Two fingers in one frame: the first open page wins and the grid takes no second.
    view()->touchBegan(0, s->pageSpots[6]);
    // No step comes between the two touches, so both fall in the same frame. Page 1 is open as
    // well, so the 6 read below can only mean that the second finger was refused.
    view()->touchBegan(1, s->pageSpots[1]);
    // The painting screen replaces the grid at the end of this frame: held here so its flag can
    // still be read.
    s->retain();
    step();
    EXPECT_EQ(select_scatch, 6);
    EXPECT_EQ(s->pageChosen, 1);
    // Balances the retain above once the last member has been read; s must not be used after this.
    s->release();
    EXPECT_EQ(effectPlays("bring2.mp3"), 1);
    step(2);
    EXPECT_EQ(screenName(), "ColorPage");
}

TEST_F(ColorPageSelectionTest, ALockedPageOpensThePopUpWhichTakesEveryTouchBehindIt) {
    LockManage = true;
    ColorPageSelection* s = openReady();
    // Page 2 has no stored count, so with the locks on its tap records the page and brings up the
    // pop-up instead of the painting screen.
    tapAt(s->pageSpots[2]);
    EXPECT_EQ(select_scatch, 2);
    advance(0.4);
    EXPECT_EQ(s->popupLayer->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(s->popupLayer->getScale(), 1.f);
    // Page 1 is free and would open if the tap reached it, which makes it a stricter probe than
    // another locked page.
    tapAt(s->pageSpots[1]);
    EXPECT_EQ(select_scatch, 2) << "the dim button took the tap";
    EXPECT_EQ(screenName(), "ColorPageSelection");
}

TEST_F(ColorPageSelectionTest, WatchAndCloseWaitOneSecondForEachOther) {
    LockManage = true;
    ColorPageSelection* s = openReady();
    tapAt(s->pageSpots[3]);
    advance(0.4);
    JavaHalf::clearLog();
    tapAt(centreOf(s->watchButton));
    EXPECT_EQ(s->lastButtonTag, 1);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 1);
    // The watch tap is what registers the screen for the reward. The cast gives the base-class
    // pointer that the global holds.
    EXPECT_EQ(velmoraRewardListener, static_cast<VelmoraRewardListener*>(s));
    // Within the second the pop-up is still shrinking: a tap on close does nothing.
    s->popupLayer->stopAllActions();
    // The shrink is stopped and full size restored so that the close button is really under the
    // finger. Otherwise the tap could miss, and the test would pass without touching the cooldown.
    s->popupLayer->setScale(1);
    tapAt(centreOf(s->closeButton));
    // The tag changes to 2 although the close is refused, which proves that the tap reached the
    // button.
    EXPECT_EQ(s->lastButtonTag, 2);
    advance(0.4);
    EXPECT_EQ(s->popupLayer->getPosition(), (Vec2{0, 0})) << "close waited";
    // 0.4 + 0.7 = 1.1 s have now passed since the refused tap, so the one-second wait is over
    // whichever of the two taps it is counted from.
    advance(0.7);
    tapAt(centreOf(s->closeButton));
    advance(0.4);
    EXPECT_EQ(s->popupLayer->getPosition(), (Vec2{2000, 2000}));
    EXPECT_EQ(s->popupLayer->getScale(), 0.f);
}

TEST_F(ColorPageSelectionTest, TheRewardCountsUpHidesTheBadgeAndThePageOpensAtTheNextTap) {
    LockManage = true;
    ColorPageSelection* s = openReady();
    tapAt(s->pageSpots[4]);
    advance(0.4);
    tapAt(centreOf(s->watchButton));
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    // The reward is raised on another thread, so frames must run before the stored count and the
    // badge are read.
    step(2);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(key(4)), 1);
    EXPECT_FALSE(s->lockBadges[4]->isVisible());
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    step(2);
    // The second reward came without another tap on watch and still counts, taking the same page
    // from 1 to 2.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(key(4)), 2);
    // Gives the pop-up time to shrink away, since while open it takes the taps meant for the
    // pages.
    advance(1);
    tapAt(s->pageSpots[4]);
    step(2);
    EXPECT_EQ(screenName(), "ColorPage");
}

TEST_F(ColorPageSelectionTest, StoredCountsAndPageNumbersOutOfRangeStayHarmless) {
    LockManage = true;
    // The largest int is the edge case for a counter: adding one to it would be signed overflow,
    // which is undefined behaviour in C++.
    UserDefault::getInstance()->setIntegerForKey(key(5), INT_MAX);
    UserDefault::getInstance()->setIntegerForKey(key(7), -3);
    ColorPageSelection* s = openReady();
    EXPECT_FALSE(s->lockBadges[5]->isVisible());
    EXPECT_FALSE(s->lockBadges[7]->isVisible()) << "a non-zero count reads true";
    select_scatch = 5;
    // Called directly, so the result can be read at once with no thread or frame involved. The
    // page rewarded is whatever select_scatch holds.
    s->onUserEarnedReward();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(key(5)), INT_MAX) << "no overflow";
    // The two neighbours of the valid range 1 to 15, then a negative number and the largest int.
    for (int outside : {0, 16, -1, INT_MAX}) {
        select_scatch = outside;
        s->onUserEarnedReward();
        // 12345 is the default handed back when the key is absent, so reading it proves that
        // nothing was written. A stored 0 or 1 would show up as a different number.
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(key(outside), 12345), 12345) << outside;
    }
    // Page 2 has no count, so its badge must survive the stray rewards above.
    EXPECT_TRUE(s->lockBadges[2]->isVisible());
}

// A painting screen that could not be built comes back as an empty scene: the grid stays and
// takes taps again instead of replacing itself with nothing to tap.
TEST_F(ColorPageSelectionTest, APaintingScreenThatCannotBeBuiltLeavesTheGridRunning) {
    setPaintingFactoryForTests([] { return Scene::create(); });
    ColorPageSelection* s = openReady();
    tapAt(s->pageSpots[6]);
    step(2);
    EXPECT_EQ(screenName(), "ColorPageSelection");
    // A successful choice leaves this at 1, so it has to return to 0 here, together with the touch
    // lock, for the next tap to be taken.
    EXPECT_EQ(s->pageChosen, 0);
    EXPECT_EQ(s->touchLock, 0);
    // Puts the normal factory back, both for the second half of this test and so that the override
    // does not leak into later ones.
    setPaintingFactoryForTests(nullptr);
    tapAt(s->pageSpots[6]);
    step(2);
    EXPECT_EQ(screenName(), "ColorPage");
}
