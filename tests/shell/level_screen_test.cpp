/*
 * Tests the scrolling list of ten activities: its layout, the scroll that opens it, the badges on
 * unplayed activities, and what a tap sets in motion. A tap counts the play, adjusts the ads and
 * half a second later replaces the list with the activity; until then further taps are ignored.
 * Many tests first wait for the list to reach its top, because the touch points are only right
 * there. Play counts exist twice, in the stored keys and in LevelValue, and both have to agree.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/textures.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"

#include <climits>

using namespace engine;

namespace {

// With the list scrolled to its top: its lower-left corner at (62, 11.5), inner offset -940.
constexpr Vec2 kIconOnScreen[5] = {{}, {223, 561.5f}, {503, 561.5f}, {223, 276.5f}, {503, 276.5f}};

}  // namespace

class ActivityListTest : public ShellTest {
protected:
    // Clears both logs after the build, so a test sees only what its own touches cause.
    LevelScreenScroll* open() {
        show(LevelScreenScroll::createScene());
        auto* list = screen<LevelScreenScroll>();
        EXPECT_NE(list, nullptr);
        clearJavaLog();
        AudioLog::clear();
        return list;
    }
    // Opens the list and waits for it to scroll to its top.
    LevelScreenScroll* openAtTop() {
        auto* list = open();
        // 0.3 s of rest followed by 1 s of scrolling.
        advance(1.3);
        return list;
    }
    void tapIcon(int n) { tap(kIconOnScreen[n].x, kIconOnScreen[n].y); }
    static int stored(int n) { return UserDefault::getInstance()->getIntegerForKey("LevelPlay" + std::to_string(n)); }
};

TEST_F(ActivityListTest, BuildsTheListInActivityOrderAndClearsTheAds) {
    // The picture is put into the cache first, as otherwise its absence after the build would
    // prove nothing.
    TextureCache::getInstance()->addImage("Account_Load_bg.png");
    auto* list = open();
    EXPECT_EQ(screenName(), "LevelScreenScroll");
    EXPECT_EQ(Analytics::screens().back(), (AnalyticsCall{"screen", "LevelScreen", "LevelScreen"}));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("Account_Load_bg.png"), nullptr)
        << "the loading scene's pictures are dropped";

    ui::ScrollView* scroll = list->levelScroll;
    // The position is the centre of the view, so its lower-left corner is at 378 - 316 = 62 and
    // 419 - 407.5 = 11.5.
    EXPECT_EQ(scroll->getPosition(), (Vec2{378, 419}));
    EXPECT_EQ(scroll->getContentSize(), (Size{632, 815}));
    // The inner container is 1755 - 815 = 940 higher than the view, which is the whole scroll
    // distance.
    EXPECT_EQ(scroll->getInnerContainerSize(), (Size{632, 1755}));
    for (int n = 1; n <= 10; ++n) {
        ui::Button* icon = list->levelButtons[n - 1];
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getNormalPictureName(), "NewLvlKwy_Icon_" + std::to_string(n) + ".png");
        EXPECT_EQ(icon->getTag(), n);
        // Odd numbers stand in the left column and even ones in the right. The integer division
        // gives the row, so activity 5 is in row 2 at y = 1490 - 570 = 920.
        const float x = n % 2 == 1 ? 161 : 441;
        const float y = 1490 - 285 * static_cast<float>((n - 1) / 2);
        EXPECT_EQ(icon->getPosition(), (Vec2{x, y})) << n;
        EXPECT_EQ(icon->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(icon->getScaleY(), 0.9f);
        EXPECT_EQ(list->newTags[n - 1]->getParent(), icon);
        EXPECT_EQ(list->newTags[n - 1]->getPosition(), (Vec2{54, 254}));
    }
    // Without an icon ad the frame is parked off screen.
    EXPECT_EQ(list->iconAdFrame->getPosition(), (Vec2{2000, 2000}));
}

TEST_F(ActivityListTest, OpensAtTheBottomAndScrollsToTheTopInOneSecond) {
    auto* list = open();
    ui::ScrollView* scroll = list->levelScroll;
    EXPECT_EQ(scroll->getInnerContainerPosition().y, 0.f);
    advance(0.3);
    EXPECT_EQ(scroll->getInnerContainerPosition().y, 0.f);
    advance(0.5);
    // Half of the scrolling second has passed, so half of 940 is expected. One frame moves the
    // list by 940 / 60, about 15.7, and the tolerance of 16 allows for being one frame off.
    EXPECT_NEAR(scroll->getInnerContainerPosition().y, -470.f, 16) << "at constant speed";
    advance(0.5);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, -940.f);
    EXPECT_EQ(list->scrollThumb->getPositionY(), 634.f);
    for (int n = 1; n <= 4; ++n) {
        Node* icon = list->levelButtons[n - 1];
        Vec2 onScreen = icon->getParent()->convertToWorldSpace(icon->getPosition());
        EXPECT_FLOAT_EQ(onScreen.x, kIconOnScreen[n].x) << n;
        EXPECT_FLOAT_EQ(onScreen.y, kIconOnScreen[n].y) << n;
    }
}

TEST_F(ActivityListTest, NewBadgesShowOnActivitiesNeverPlayed) {
    auto* store = UserDefault::getInstance();
    store->setIntegerForKey("LevelPlay3", 1);
    store->setIntegerForKey("LevelPlay5", 7);
    // A negative count is kept as it is but treated as never played, so this badge stays visible.
    store->setIntegerForKey("LevelPlay6", -4);
    store->setIntegerForKey("LevelPlay7", INT_MAX);
    auto* list = open();
    for (int n = 1; n <= 10; ++n) {
        const bool played = n == 3 || n == 5 || n == 7;
        EXPECT_EQ(list->newTags[n - 1]->isVisible(), !played) << n;
        EXPECT_EQ(list->newTags[n - 1]->getNumberOfRunningActions(), 1u) << n << " animates, hidden or not";
    }
    // LevelValue is indexed by activity number, while levelButtons and newTags start at 0.
    EXPECT_EQ(LevelValue[6], -4);
    // The badge cycles through three pictures and is back at the first after 0.48 s.
    advance(0.16);
    EXPECT_EQ(list->newTags[0]->getPictureName(), "NewTag_2.png");
    advance(0.16);
    EXPECT_EQ(list->newTags[0]->getPictureName(), "NewTag_3.png");
    advance(0.16);
    EXPECT_EQ(list->newTags[0]->getPictureName(), "NewTag_1.png");
}

TEST_F(ActivityListTest, AnIconTapCountsThePlaySettlesTheAdsAndOpensTheActivityHalfASecondLater) {
    standInAllActivities();
    openAtTop();
    touchDown(223, 561.5f);
    EXPECT_EQ(LEVELNO, 0) << "nothing happens before the finger is lifted";
    touchUp(223, 561.5f);
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(stored(1), 1);
    EXPECT_EQ(LevelValue[1], 1);
    // The calls must come in this order and before the switch, as the whole log is compared right
    // after the tap.
    EXPECT_EQ(javaLog(),
              "VelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.rectangleBannerHide()\n"
              "VelmoraBridge.bannerAdTop()\nVelmoraBridge.interstitialAd()\n");
    // The release has already run one frame, so 29 more make the 30 frames of half a second.
    EXPECT_EQ(framesUntilScreen("stand_in_1"), 29) << "0.5 s, the frame of the tap included";
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(stored(1), 1) << "counted once";
}

TEST_F(ActivityListTest, TheColouringBookGetsNeitherTopBannerNorInterstitial) {
    standInAllActivities();
    openAtTop();
    tapIcon(4);
    EXPECT_EQ(LEVELNO, 4);
    // Compared with the other activities the last two calls are absent, though the icon ad and the
    // rectangle banner are still dealt with.
    EXPECT_EQ(javaLog(), "VelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.rectangleBannerHide()\n");
    advance(0.5);
    EXPECT_EQ(screenName(), "stand_in_4");
}

TEST_F(ActivityListTest, OnlyTheFirstOfQuickTapsCounts) {
    standInAllActivities();
    openAtTop();
    // Three taps take six of the thirty frames before the switch, so the second and third still
    // meet the list.
    tapIcon(2);
    tapIcon(3);
    tapIcon(2);
    touchDown(kIconOnScreen[1].x, kIconOnScreen[1].y, 0);  // two fingers at once
    touchDown(kIconOnScreen[4].x, kIconOnScreen[4].y, 1);
    touchUp(kIconOnScreen[1].x, kIconOnScreen[1].y, 0);
    touchUp(kIconOnScreen[4].x, kIconOnScreen[4].y, 1);
    EXPECT_EQ(LEVELNO, 2);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(stored(n), n == 2 ? 1 : 0) << n;
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    EXPECT_EQ(javaCalls("VelmoraBridge.interstitialAd()"), 1);
    advance(1);
    EXPECT_EQ(screenName(), "stand_in_2");
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(ActivityListTest, WithoutTheActivityTheListStaysAndTakesTheNextTap) {
    // A factory that returns null makes the delayed switch open nothing, and the list must then
    // release its block on taps.
    setActivityFactoryForTests(3, [] { return static_cast<engine::Scene*>(nullptr); });
    openAtTop();
    tapIcon(3);
    advance(1);
    EXPECT_EQ(screenName(), "LevelScreenScroll");
    EXPECT_FALSE(screen<LevelScreenScroll>()->levelChosen) << "a switch that opened nothing is no dead end";
    tapIcon(1);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(stored(1), 1);
    advance(1);
    EXPECT_EQ(screenName(), "bath_view");
}

TEST_F(ActivityListTest, AStoredCountAtTheLargestIntStaysThere) {
    standInAllActivities();
    // One more play would overflow the int, so the count must stop at the largest value in the
    // store and in LevelValue alike.
    UserDefault::getInstance()->setIntegerForKey("LevelPlay2", INT_MAX);
    openAtTop();
    tapIcon(2);
    EXPECT_EQ(stored(2), INT_MAX);
    EXPECT_EQ(LevelValue[2], INT_MAX);
}

TEST_F(ActivityListTest, TheThumbFollowsTheScrolledPercentWithinItsRail) {
    struct Case {
        float percent;
        float y;
    };
    // From 14.2 to 96 percent the values lie on y = 684 - 3.5 x percent, so 50 gives 509. At 0 and
    // below the thumb rests at 634, and above 96 at 348, so percentages outside 0 to 100 cannot
    // push it off the rail.
    for (const Case& c : std::vector<Case>{{0, 634},  {14.2f, 634.3f}, {14.3f, 633.95f}, {96, 348}, {20, 614}, {50, 509},
                                           {95, 351.5f}, {96.3f, 348}, {100, 348},  {-30, 634}, {130, 348}}) {
        EXPECT_FLOAT_EQ(LevelScreenScroll::thumbY(c.percent), c.y) << c.percent;
    }
    auto* list = openAtTop();
    // Jumps made by code have to move the thumb too, not only a finger's drag.
    list->levelScroll->jumpToBottom();
    EXPECT_EQ(list->scrollThumb->getPositionY(), 348.f);
    EXPECT_EQ(list->scrollThumb->getPositionX(), 668.f);
    list->levelScroll->jumpToTop();
    EXPECT_EQ(list->scrollThumb->getPositionY(), 634.f);
}

TEST_F(ActivityListTest, YoutubeAndMoreGamesAnswerAndYoutubeWinsWhereTheyMeet) {
    const std::string video = "HostActivity.showVideoSponsorAdsMethod()\n";
    // The last point is right of the list, whose edge is at 62 + 632 = 694.
    expectTapAnswers([this] { open(); }, {{"youtube", {91, 960}, video, {"button_touch.mp3"}},
                                          {"more games", {210, 960}, "VelmoraBridge.moreApps()\n", {"touch_.mp3"}},
                                          {"both pictures", {148, 960}, video, {"button_touch.mp3"}},
                                          {"the frame beside the list", {740, 100}, "", {}}});
}

TEST_F(ActivityListTest, AnIconAdMovesTheFrameBesideTheList) {
    // The answer has to be set before the list is built, because the build decides where the frame
    // goes.
    setIconAdAnswer("YES");
    auto* list = open();
    EXPECT_EQ(list->iconAdFrame->getPosition(), (Vec2{678, 940}));
    EXPECT_EQ(StoreiconadX, 81);
    EXPECT_EQ(StoreiconadY, 100);
}

TEST_F(ActivityListTest, TheAttentionLoopMovesMoreGamesYoutubeOrTheFrame) {
    // 2 draws youtube and 3 the frame. The draws come at 1 s and then 4 s later.
    ASSERT_TRUE(Random::script(1, 3, {2, 3}));
    auto* list = open();
    advance(1);
    EXPECT_EQ(list->youtubeButton->getNumberOfRunningActions(), 1u);
    advance(4);
    EXPECT_EQ(list->iconAdFrame->getNumberOfRunningActions(), 1u);
}

TEST_F(ActivityListTest, ADragThatScrollsTheListOpensNothing) {
    standInAllActivities();
    auto* list = openAtTop();
    // The finger goes down on icon 3 and moves up 200 units in ten steps. Once that counts as
    // scrolling, the release must no longer count as a tap on the icon.
    drag(kIconOnScreen[3], {kIconOnScreen[3].x, kIconOnScreen[3].y + 200}, 10);
    advance(1);
    EXPECT_EQ(LEVELNO, 0);
    EXPECT_EQ(stored(3), 0);
    EXPECT_EQ(screenName(), "LevelScreenScroll");
    EXPECT_GT(list->levelScroll->getInnerContainerPosition().y, -940.f) << "the list moved instead";
    EXPECT_LT(list->scrollThumb->getPositionY(), 634.f) << "and the thumb follows it";
    // The thumb must match the percentage that the list itself reports, wherever the drag and any
    // movement after it have left the list.
    EXPECT_FLOAT_EQ(list->scrollThumb->getPositionY(),
                    LevelScreenScroll::thumbY(list->levelScroll->getScrolledPercentVertical()));
}
