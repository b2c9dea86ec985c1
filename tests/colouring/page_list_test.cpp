// The colouring page list: its build, the page locks, page taps, the unlock pop-up, the scroll
// thumb, the icons and the texture cache.
#include "tests/colouring/colouring_fixture.h"

#include "engine/analytics.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "tests/support/java_half.h"

#include <climits>

using namespace engine;

// The expected positions give the row height: page 1 at y 2365 and page 14 at 655 lie six rows of
// two apart, so a row is (2365 - 655) / 6 = 285, and page 15 stands alone one row lower at 370.
// The left column is at x 161, the right one at 441.
TEST_F(ColouringTest, ThePageListShowsItsLastRowsFirstAndGlidesToItsTop) {
    ColorPageScroll* l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Analytics::calls().back(),
              (AnalyticsCall{"screen", "ColorPageSelectionScreen", "ColorPageSelectionScreen"}));
    EXPECT_EQ(l->pageList->getInnerContainerSize().width, 632.f);
    EXPECT_EQ(l->pageList->getInnerContainerPosition().y, 0.f) << "the bottom first";
    EXPECT_EQ(l->pagePositions[1], (Vec2{161, 2365}));
    EXPECT_EQ(l->pagePositions[14], (Vec2{441, 655}));
    EXPECT_EQ(l->pagePositions[15], (Vec2{161, 370}));
    EXPECT_EQ(l->pageButtons[7]->getTag(), 7);
    EXPECT_EQ(l->pageButtons[7]->getScaleY(), 0.9f);
    EXPECT_EQ(l->lockBadges[4]->getParent(), l->pageButtons[4]);
    EXPECT_EQ(l->getScaleY(), 1.f);
    // The glide starts after a delay: nothing has moved at 0.3 s, and by 1.4 s the list rests at
    // its top. A button's place read before then goes stale as the list moves.
    advance(0.3);
    EXPECT_EQ(l->pageList->getInnerContainerPosition().y, 0.f);
    advance(1.1);
    EXPECT_EQ(l->pageList->getScrolledPercentVertical(), 0.f);
    EXPECT_EQ(l->scrollThumb->getPositionY(), 634.f);
    EXPECT_EQ(centreOf(l->pageButtons[1]), (Vec2{223, 681.5f}));
    EXPECT_EQ(centreOf(l->pageButtons[3]), (Vec2{223, 396.5f}));
}

namespace {

// Expected thumb heights. Between the two stops they fit y = 684 - 3.5 * percent: 50 gives 684 -
// 175 = 509, and 14.1 gives 634.65. The stop is chosen by the percent and not by limiting y, so
// 14.1 lies slightly above the top stop of 634, and 96.2, at 347.3, slightly below the bottom stop
// of 348.
struct ThumbCase {
    float percent;
    float y;
};

class ThumbTest : public ColouringTest, public ::testing::WithParamInterface<ThumbCase> {};

}  // namespace

TEST_P(ThumbTest, TheThumbFollowsThePercentWithinItsTrack) {
    ColorPageScroll* l = openList();
    waitForListTop();
    // The container's travel is its inner height less the visible height. It turns a percent into
    // a position, so 104 % lies past the bottom by 0.04 of the travel.
    const float range = l->pageList->getInnerContainerSize().height - l->pageList->getContentSize().height;
    // 0 % with the top in view puts the inner container at -range; 100 % at 0.
    l->pageList->setInnerContainerPosition({0, -range + range * GetParam().percent / 100.f});
    // The handler is called directly with a ContainerMoved event, so the thumb can be read at once
    // without running a frame.
    l->color_testScroll(l->pageList, ui::ScrollEventType::ContainerMoved);
    EXPECT_NEAR(l->scrollThumb->getPositionY(), GetParam().y, 0.01f) << GetParam().percent;
}

INSTANTIATE_TEST_SUITE_P(Table, ThumbTest,
                         ::testing::Values(ThumbCase{0, 634}, ThumbCase{14, 634}, ThumbCase{14.1f, 634.65f},
                                           ThumbCase{50, 509}, ThumbCase{96.2f, 347.3f}, ThumbCase{100, 348},
                                           ThumbCase{104, 348}),
                         [](const ::testing::TestParamInfo<ThumbCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // percent goes in as tenths: 14 and 14.1 become p140 and p141.
                             std::string name = "p";
                             name += std::to_string(static_cast<int>(info.param.percent * 10));
                             return name;
                         });

namespace {

struct LockCase {
    bool lockManage;
    int stored;  // -1: absent
    int page;
    bool locked;
};

// Builds all 2 x 4 x 4 = 32 combinations and works out the expected lock for each. Only four are
// locked: a loaded video, a count absent or 0, and page 3 or 15. With a count of 1 or 2, page 3 is
// open.
std::vector<LockCase> lockCases() {
    std::vector<LockCase> cases;
    for (bool lock : {false, true})
        for (int stored : {-1, 0, 1, 2})
            for (int page : {1, 2, 3, 15}) cases.push_back({lock, stored, page, lock && stored <= 0 && page >= 3});
    return cases;
}

class PageLockTest : public ColouringTest, public ::testing::WithParamInterface<LockCase> {};

}  // namespace

// A page is locked while a video has loaded before the list was built and its key reads false;
// pages 1 and 2 never. A locked tap opens the pop-up, an open one the painting screen.
TEST_P(PageLockTest, ALockedPageOpensThePopupAndAnOpenOneThePainting) {
    const LockCase c = GetParam();
    if (c.stored >= 0) store(c.page, c.stored);
    // The flag must be set before openList(), because the badges are decided while the list is
    // built.
    LockManage = c.lockManage;
    ColorPageScroll* l = openList();
    EXPECT_EQ(l->lockBadges[c.page]->isVisible(), c.locked);
    waitForListTop();
    // Page 15 is in the last row, out of view while the list is at its top, so the list jumps down
    // before the tap.
    if (c.page == 15) l->pageList->jumpToBottom();
    step();
    tapNode(l->pageButtons[c.page]);
    EXPECT_EQ(select_scatch, c.page) << "a locked tap writes it too";
    advance(0.5);
    if (c.locked) {
        EXPECT_EQ(l->dimButton->getPosition(), (Vec2{384, 512}));
        EXPECT_EQ(l->unlockPopupLayer->getScale(), 1.f);
        // A locked tap must leave the busy flag down, or no page could be tapped after the pop-up
        // closes.
        EXPECT_FALSE(l->pageTapBusy);
        EXPECT_NE(list(), nullptr);
    } else {
        EXPECT_NE(painting(), nullptr);
    }
    // A tap never changes the stored count; only a reward does. An absent key reads as 0.
    EXPECT_EQ(stored(c.page), c.stored < 0 ? 0 : c.stored);
}

INSTANTIATE_TEST_SUITE_P(Table, PageLockTest, ::testing::ValuesIn(lockCases()),
                         [](const ::testing::TestParamInfo<LockCase>& info) {
                             const LockCase& c = info.param;
                             // Gives names such as loaded_storedAbsent_page3. The -1 is spelled
                             // out because a minus sign is not allowed in a test name.
                             return std::string(c.lockManage ? "loaded" : "neverLoaded") + "_stored" +
                                    (c.stored < 0 ? std::string("Absent") : std::to_string(c.stored)) + "_page" +
                                    std::to_string(c.page);
                         });

TEST_F(ColouringTest, ASecondPageTapWithinTheHandOverDoesNothing) {
    ColorPageScroll* l = openList();
    waitForListTop();
    tapNode(l->pageButtons[2]);
    EXPECT_TRUE(l->pageTapBusy);
    // The first tap raised pageTapBusy, so this one neither rewrites select_scatch nor plays a
    // second sound.
    tapNode(l->pageButtons[1]);
    EXPECT_EQ(select_scatch, 2);
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    ASSERT_TRUE(waitFor([this] { return painting() != nullptr; }, "the painting screen", 1));
    EXPECT_EQ(painting()->pageBase->getPictureName(), "Zub_colorfill_d_02.png");
}

TEST_F(ColouringTest, ThePopupButtonsTakeOneReleaseASecond) {
    LockManage = true;
    ColorPageScroll* l = openList();
    waitForListTop();
    tapNode(l->pageButtons[3]);
    advance(0.4);
    tapNode(l->closeButton);
    EXPECT_EQ(l->popupButtonTag, 2);
    advance(0.4);
    EXPECT_EQ(l->unlockPopupLayer->getPosition(), (Vec2{2000, 2000}));
    tapNode(l->pageButtons[3]);
    advance(0.4);
    // About 0.8 s after the close release, so still inside the shared one-second cooldown. The 0.3
    // s added below takes it to about 1.1 s, and the same tap is then accepted.
    tapNode(l->watchButton);
    EXPECT_EQ(l->popupButtonTag, 1) << "the tag is kept even when the release is refused";
    EXPECT_EQ(velmoraRewardListener, nullptr) << "within 1 s of close";
    EXPECT_EQ(l->unlockPopupLayer->getScale(), 1.f);
    advance(0.3);
    tapNode(l->watchButton);
    EXPECT_EQ(velmoraRewardListener, l);
    advance(0.4);
    EXPECT_EQ(l->unlockPopupLayer->getPosition(), (Vec2{20000, 200000}));
}

// Two locked taps, then the reward: the page tapped last is the one unlocked, and it opens only
// at the next tap.
TEST_F(ColouringTest, TheRewardUnlocksThePageTappedLast) {
    LockManage = true;
    ColorPageScroll* l = openList();
    waitForListTop();
    tapNode(l->pageButtons[3]);
    advance(0.4);
    tapNode(l->closeButton);
    // Outlasts the cooldown that the close button started; without this wait the watch tap below
    // would be refused and no listener set.
    advance(1.1);
    tapNode(l->pageButtons[4]);
    advance(0.4);
    tapNode(l->watchButton);
    advance(0.4);
    // The reward carries no page number. It goes to the page in select_scatch, which the second
    // locked tap changed from 3 to 4.
    l->onUserEarnedReward();
    EXPECT_EQ(stored(4), 1);
    EXPECT_EQ(stored(3), 0);
    EXPECT_FALSE(l->lockBadges[4]->isVisible());
    EXPECT_TRUE(l->lockBadges[3]->isVisible());
    EXPECT_EQ(velmoraRewardListener, nullptr);
    advance(1);
    EXPECT_NE(list(), nullptr) << "the page is not opened by itself";
    // The reward adds one to the count instead of setting it, so a second call takes page 4 from 1
    // to 2, which still reads as open.
    l->onUserEarnedReward();
    EXPECT_EQ(stored(4), 2);
    tapNode(l->pageButtons[4]);
    advance(0.5);
    ASSERT_NE(painting(), nullptr);
}

TEST_F(ColouringTest, TheIconsCallTheHostEvenWhileAPageOpens) {
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
    ColorPageScroll* l = openList();
    waitForListTop();
    tapNode(l->pageButtons[1]);
    // Clears what opening the list and tapping the page logged, so the calls found below come from
    // the icons alone.
    testsupport::JavaHalf::clearLog();
    tapNode(l->youtubeIcon);
    tapNode(l->moreGamesIcon);
    tapAt({148, 960});  // where the two icons overlap, the video icon answers
    const std::string calls = testsupport::JavaHalf::log();
    EXPECT_NE(calls.find("HostActivity.showVideoSponsorAdsMethod()"), std::string::npos) << calls;
    EXPECT_NE(calls.find("VelmoraBridge.moreApps()"), std::string::npos) << calls;
    EXPECT_EQ(plays("touch_.mp3"), 1);
    // One play from the page tap and two from the video icon, which also answered the tap on the
    // overlap; the other icon plays touch_.mp3.
    EXPECT_EQ(plays("button_touch.mp3"), 3);
}

TEST_F(ColouringTest, TheListEmptiesTheTextureCacheWhileThePreviousScreenStillDraws) {
    Scene* before = Scene::create();
    Sprite* old = Sprite::create("bglsvuz.png");
    before->addChild(old);
    runScene(before);
    step();
    ASSERT_NE(TextureCache::getInstance()->getTextureForKey("bglsvuz.png"), nullptr);
    Texture* shown = old->getTexture();
    // The new scene is built while the old one is still running; replaceScene comes only after the
    // checks, so the old sprite has to draw once more with the cache already emptied.
    Scene* next = ColorPageScroll::createScene();
    EXPECT_EQ(old->getTexture(), shown) << "the previous screen's sprites keep their pictures";
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("bglsvuz.png"), shown) << "the cache was emptied";
    Image frame;
    EXPECT_TRUE(renderScene(frame));
    director()->replaceScene(next);
    step();
    EXPECT_NE(list(), nullptr);
}

// Counts only a hand-edited settings file could hold still read as open when non-zero.
TEST_F(ColouringTest, ANegativeOrLargestStoredCountOpensItsPage) {
    // A negative count is non-zero and so opens the page. The -1 in the lock table is different:
    // there it means that no key is stored.
    store(5, -7);
    store(6, INT_MAX);
    LockManage = true;
    ColorPageScroll* l = openList();
    EXPECT_FALSE(l->lockBadges[5]->isVisible());
    EXPECT_FALSE(l->lockBadges[6]->isVisible());
    // Page 7 has no stored count and shows its badge, which proves that locking is on and that
    // pages 5 and 6 are open because of their counts.
    EXPECT_TRUE(l->lockBadges[7]->isVisible());
}
