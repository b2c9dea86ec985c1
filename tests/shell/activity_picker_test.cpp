/*
 * Drives the activity picker in both its forms, one pushed over a running activity and one
 * standing alone, by tapping screen points and reading the Java call log, the sound log, the scene
 * stack and the stored play counts. The fixture opens either form and then clears both logs, so a
 * test sees only what follows the opening. Play counts have to be stored before a picker opens,
 * since they decide where its icons stand. Slots are numbered from 0, activities from 1.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/audio.h"

#include <algorithm>
#include <climits>
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/GamePlayScreenScroll.h"
#include "shell/UnLockNewLevelScreen.h"

using namespace engine;

namespace {

constexpr Vec2 kClose{711, 738};

// With the list at its top: its lower-left corner at (68, -109.5), inner offset -910.
Vec2 onScreen(Vec2 slot) { return {68 + slot.x, -109.5f - 910 + slot.y}; }

}  // namespace

class PickerTest : public ShellTest {
protected:
    // The activity picker pushed over a running activity, as the top bar does it.
    GamePlayScreenScroll* pushOverActivity(int activity) {
        show(StandInActivity::createScene(activity));
        // Two looping sounds stand for those of the activity. They are paused before the push, so
        // a test can tell whether the picker resumes or stops them.
        music = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
        toolLoop = AudioEngine::play2d("LaughSong.mp3", true);
        AudioEngine::pauseAll();
        director()->pushScene(GamePlayScreenScroll::createScene());
        step();
        auto* picker = screen<GamePlayScreenScroll>();
        EXPECT_NE(picker, nullptr);
        clearJavaLog();
        AudioLog::clear();
        return picker;
    }
    UnLockNewLevelScreen* openUnlockScreen() {
        show(UnLockNewLevelScreen::createScene());
        auto* picker = screen<UnLockNewLevelScreen>();
        EXPECT_NE(picker, nullptr);
        clearJavaLog();
        AudioLog::clear();
        return picker;
    }
    static void storeCounts(const std::vector<int>& counts) {
        // Element 0 belongs to activity 1. A short list leaves the rest as stored: {0, 0, 4} sets
        // activities 1 to 3 and gives activity 3 four plays.
        for (std::size_t i = 0; i < counts.size(); ++i)
            UserDefault::getInstance()->setIntegerForKey("LevelPlay" + std::to_string(i + 1), counts[i]);
    }
    static int stored(int n) { return UserDefault::getInstance()->getIntegerForKey("LevelPlay" + std::to_string(n)); }
    // The slot each activity's icon stands in, by activity number 1..10.
    static std::vector<int> slotOfEachActivity(ActivityPicker* picker) {
        std::vector<int> out;
        for (ui::Button* icon : picker->levelButtons) {
            // Icons are matched to slots by exact position. An icon that stands in no slot gives
            // the number of slots, one past the last index.
            auto at = std::find(picker->levelSlots.begin(), picker->levelSlots.end(), icon->getPosition());
            out.push_back(static_cast<int>(at - picker->levelSlots.begin()));
        }
        return out;
    }
    // Usable only while the list has not been scrolled. A slot at (161, 1570) is tapped at x = 68
    // + 161 = 229 and y = -109.5 - 910 + 1570 = 550.5.
    void tapSlot(ActivityPicker* picker, int slot) {
        Vec2 p = onScreen(picker->levelSlots[static_cast<std::size_t>(slot)]);
        tap(p.x, p.y);
    }

    int music = 0;
    int toolLoop = 0;
};

TEST_F(PickerTest, BothTwinsBuildTheSamePanelAndPauseTheAudio) {
    for (bool unlockScreen : {false, true}) {
        clearJavaLog();
        ActivityPicker* picker = nullptr;
        if (unlockScreen) {
            show(UnLockNewLevelScreen::createScene());
            picker = screen<UnLockNewLevelScreen>();
        } else {
            picker = pushOverActivity(3);
        }
        ASSERT_NE(picker, nullptr);
        if (unlockScreen) {
            // rfind with position 0 can match only at the start, so this checks how the log begins
            // and lets further calls follow. The pushed form is left out because its opener has
            // already cleared the log.
            EXPECT_EQ(javaLog().rfind("VelmoraBridge.hideBanner()\nVelmoraBridge.rectangleBannerHide()\n"
                                      "VelmoraBridge.isIconLoaded()\n",
                                      0),
                      0u);
        }
        ui::ScrollView* scroll = picker->levelScroll;
        // Position and size give the corner that onScreen uses: 384 - 632 / 2 = 68 and 313 - 845 /
        // 2 = -109.5.
        EXPECT_EQ(scroll->getPosition(), (Vec2{384, 313}));
        EXPECT_EQ(scroll->getContentSize(), (Size{632, 845}));
        EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, -910.f) << "opens with its top in view";
        EXPECT_EQ(picker->closeButton->getPosition(), kClose);
        EXPECT_EQ(picker->moreGamesButton->getLocalZOrder(), 50);
        EXPECT_EQ(picker->iconAdFrame->getPosition(), (Vec2{10000, 10000}));
        for (Sprite* tag : picker->newTags) EXPECT_TRUE(tag->isVisible());
    }
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Paused);
}

// Equal counts keep the order of the activity numbers. In the example the unplayed 2, 4, 6, 7 and
// 9 take slots 0 to 4, then 3 and 10 with one play take 5 and 6, and 1, 8 and 5 take 7, 8 and 9. A
// negative count sorts before zero.
TEST_F(PickerTest, TheLeastPlayedComeFirstInEachTwinsSlotOrder) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        std::vector<int> slots;  // the slot of activities 1..10
    };
    const std::vector<Case> cases = {
        {"first launch", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"example", {2, 0, 1, 0, 5, 0, 0, 3, 0, 1}, {7, 0, 5, 1, 9, 2, 3, 8, 4, 6}},
        {"one unplayed", {1, 1, 1, 1, 1, 1, 0, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 0, 7, 8, 9}},
        {"negative and huge", {-1, 0, -1, INT_MAX, 0, 0, 0, 0, 0, 0}, {0, 2, 1, 9, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        UserDefault::reset();
        for (int n = 1; n <= 10; ++n) UserDefault::getInstance()->setIntegerForKey("LevelPlay" + std::to_string(n), 0);
        storeCounts(c.counts);
        EXPECT_EQ(slotOfEachActivity(pushOverActivity(1)), c.slots) << c.name;
        EXPECT_EQ(slotOfEachActivity(openUnlockScreen()), c.slots) << c.name;
    }
}

// With equal counts activity n stands in slot n - 1, so the icons show where the slots are. The
// pushed form goes down the left column and up the right one; the other fills row by row.
TEST_F(PickerTest, TheTwinsFillTheirSlotsInTheirOwnOrder) {
    auto* picker = pushOverActivity(1);
    const float left = 161, right = 441;
    EXPECT_EQ(picker->levelButtons[0]->getPosition(), (Vec2{left, 1570}));
    EXPECT_EQ(picker->levelButtons[4]->getPosition(), (Vec2{left, 310}));
    EXPECT_EQ(picker->levelButtons[5]->getPosition(), (Vec2{right, 310}));
    EXPECT_EQ(picker->levelButtons[9]->getPosition(), (Vec2{right, 1570})) << "10 at the top right beside 1";
    auto* unlock = openUnlockScreen();
    EXPECT_EQ(unlock->levelButtons[0]->getPosition(), (Vec2{left, 1570}));
    EXPECT_EQ(unlock->levelButtons[1]->getPosition(), (Vec2{right, 1570}));
    EXPECT_EQ(unlock->levelButtons[8]->getPosition(), (Vec2{left, 310}));
    EXPECT_EQ(unlock->levelButtons[9]->getPosition(), (Vec2{right, 310}));
}

// The switch leaves only the new scene on the stack. The play is written both to storage and to
// LevelValue, which is indexed by activity number, so the two have to agree.
TEST_F(PickerTest, AnIconTapStopsTheAudioCountsThePlayAndOpensTheActivityAlone) {
    standInAllActivities();
    storeCounts({0, 0, 4});
    // Held, so the picker can still be read once the switch has released it.
    RefPtr<ActivityPicker> picker(pushOverActivity(1));
    tapSlot(picker.get(), 2);  // activity 4 is third in the least-played order
    EXPECT_EQ(LEVELNO, 4);
    EXPECT_EQ(stored(4), 1);
    EXPECT_EQ(LevelValue[4], 1);
    EXPECT_TRUE(picker->levelChosen);
    ASSERT_GE(AudioLog::entries().size(), 2u);
    EXPECT_EQ(AudioLog::entries()[0].file, "button_touch.mp3");
    EXPECT_EQ(AudioLog::entries()[1].operation, "stopAll");
    EXPECT_EQ(AudioEngine::getState(music), AudioState::None) << "the paused sounds beneath are stopped too";
    EXPECT_EQ(AudioEngine::getState(toolLoop), AudioState::None);
    EXPECT_EQ(javaLog(), "VelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.rectangleBannerHide()\n");
    EXPECT_EQ(screenName(), "stand_in_4") << "at the end of the tap's frame";
    EXPECT_EQ(director()->getSceneCount(), 1u) << "the activity beneath is let go";
    EXPECT_FALSE(scene()->isPaused());
}

TEST_F(PickerTest, OnTheUnlockScreenAnIconOpensTheActivityWithItsAds) {
    standInAllActivities();
    auto* picker = openUnlockScreen();
    tapSlot(picker, 1);
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(javaLog(),
              "VelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.rectangleBannerHide()\n"
              "VelmoraBridge.bannerAdTop()\nVelmoraBridge.interstitialAd()\n");
    EXPECT_EQ(screenName(), "stand_in_2");
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// Close pops one scene. Over an activity this brings back the activity and resumes its sounds;
// with nothing beneath, the same pop leaves the director without a scene.
TEST_F(PickerTest, CloseGoesBackToTheActivityWithItsSoundsOrEndsTheRun) {
    pushOverActivity(5);
    tap(kClose.x, kClose.y);
    EXPECT_EQ(screenName(), "stand_in_5");
    EXPECT_FALSE(scene()->isPaused());
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(toolLoop), AudioState::Playing);
    EXPECT_EQ(javaLog(), "VelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.bannerAdTop()\n");
    EXPECT_FALSE(director()->hasEnded());

    openUnlockScreen();
    ASSERT_EQ(director()->getSceneCount(), 1u);
    tap(kClose.x, kClose.y);
    EXPECT_TRUE(director()->hasEnded()) << "popping the only scene ends the run";
}

// levelChosen stays true once a tap has opened an activity. It has to fall back to false when the
// switch fails, or the picker would remain on screen without answering taps. LEVELNO keeps the
// chosen number even then.
TEST_F(PickerTest, CloseStillAnswersWhenTheChosenActivityCannotOpen) {
    // Activity 10 as a factory that yields nothing, as one that cannot build its scene.
    setActivityFactoryForTests(10, [] { return static_cast<engine::Scene*>(nullptr); });
    auto* picker = pushOverActivity(7);
    tapSlot(picker, 9);  // activity 10
    EXPECT_EQ(LEVELNO, 10);
    EXPECT_FALSE(picker->levelChosen) << "a switch that opened nothing gives the picker its taps back";
    step();
    ASSERT_EQ(screenName(), "GamePlayScreenScroll") << "the switch left the picker in place";
    tap(kClose.x, kClose.y);
    EXPECT_EQ(screenName(), "stand_in_7") << "Close is no dead end";

    auto* unlock = openUnlockScreen();
    tapSlot(unlock, 9);  // activity 10
    EXPECT_EQ(LEVELNO, 10);
    step();
    ASSERT_EQ(screenName(), "UnLockNewLevelScreen");
    tap(kClose.x, kClose.y);
    EXPECT_TRUE(director()->hasEnded());
}

// Each row gives a point, the expected Java calls and the expected sounds. x = 642 lies between
// the centres at 580 and 700, where both pictures reach, so one tap makes both calls, share first,
// with two clicks.
TEST_F(PickerTest, ThePanelsButtonsAnswerAndOverlappingPicturesBothAct) {
    const std::string share = "HostActivity.firebaseEvent(WhatsappClick)\nHostActivity.shareLink()\n";
    const std::string video = "HostActivity.showVideoSponsorAdsMethod()\n";
    const std::string click = "button_touch.mp3";
    expectTapAnswers([this] { pushOverActivity(1); }, {{"whatsapp", {580, 960}, share, {click}},
                                                       {"youtube", {700, 960}, video, {click}},
                                                       {"more games", {460, 960}, "VelmoraBridge.moreApps()\n", {click}},
                                                       {"whatsapp and youtube", {642, 960}, share + video, {click, click}},
                                                       {"nowhere", {300, 1000}, "", {}}});
}

// Of the first three taps only the first counts: the second follows at once and the third after
// about 0.4 s. The fourth comes after the half second and counts again.
TEST_F(PickerTest, MoreGamesRestsHalfASecondAfterATap) {
    pushOverActivity(1);
    tap(460, 960);
    tap(460, 960);
    advance(0.4);
    tap(460, 960);
    EXPECT_EQ(javaCalls("VelmoraBridge.moreApps()"), 1);
    advance(0.1);
    tap(460, 960);
    EXPECT_EQ(javaCalls("VelmoraBridge.moreApps()"), 2);
}

TEST_F(PickerTest, TheThumbFollowsTheScrolledPercentWithinItsRail) {
    struct Case {
        float percent;
        float y;
    };
    // The percent is held between 25 and 97, and each point above 25 lowers the thumb by 4 units:
    // 50 gives 461 - 25 * 4 = 361, and 97 gives 461 - 72 * 4 = 173.
    for (const Case& c : std::vector<Case>{{0, 461}, {24.75f, 461}, {25, 461}, {25.25f, 460}, {50, 361},
                                           {96.9f, 173.4f}, {97, 173}, {100, 173}, {-10, 461}, {120, 173}}) {
        EXPECT_FLOAT_EQ(ActivityPicker::thumbY(c.percent), c.y) << c.percent;
    }
    auto* picker = pushOverActivity(1);
    picker->levelScroll->jumpToBottom();
    EXPECT_EQ(picker->scrollThumb->getPosition(), (Vec2{668, 173}));
    picker->levelScroll->jumpToTop();
    EXPECT_EQ(picker->scrollThumb->getPosition(), (Vec2{668, 461}));
}

TEST_F(PickerTest, TheAttentionLoopMovesOneOfFour) {
    // The draws are fixed before the picker opens, since its loop starts by itself. The 4 moves
    // the icon ad frame, and the 3 that follows moves whatsappButton.
    ASSERT_TRUE(Random::script(1, 4, {4, 3}));
    auto* picker = pushOverActivity(1);
    advance(1);
    EXPECT_EQ(picker->iconAdFrame->getNumberOfRunningActions(), 1u);
    advance(4);
    EXPECT_EQ(picker->whatsappButton->getNumberOfRunningActions(), 1u);
}

TEST_F(PickerTest, AnIconAdTakesItsSpotBesideThePanel) {
    // Has to be set before the picker opens, as the position is read straight afterwards. With no
    // ad the frame stays at (10000, 10000), as the panel test shows.
    setIconAdAnswer("YES");
    auto* picker = pushOverActivity(1);
    EXPECT_EQ(picker->iconAdFrame->getPosition(), (Vec2{95, 935}));
}
