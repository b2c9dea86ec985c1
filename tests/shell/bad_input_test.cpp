#include "tests/shell/shell_fixture.h"

#include "engine/audio.h"

#include <climits>
#include <fstream>
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "shell/CharacterSelection_Screen.h"
#include "shell/GamePlayScreenScroll.h"
#include "shell/LevelScreenScroll.h"
#include "shell/Main_Screen.h"
#include "shell/UnLockNewLevelScreen.h"

using namespace engine;

namespace {

// Slot 0 of the pickers with the list at its top, and their Close button.
constexpr Vec2 kPickerSlot0{229, 550.5f};
constexpr Vec2 kPickerClose{711, 738};

}  // namespace

class BadInputTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        standInAllActivities();
    }
    // Pushes the picker above the running scene instead of replacing it, so a scene count of 2
    // means it is open and 1 means a switch or a close has removed it.
    void pushPicker() {
        director()->pushScene(GamePlayScreenScroll::createScene());
        step();
        ASSERT_EQ(screenName(), "GamePlayScreenScroll");
    }
    // Adds up the play counts of all ten activities. One switch adds one play, so a total of 1
    // after several taps proves that a single tap was counted, whichever activity it hit.
    static int storedTotal() {
        int total = 0;
        for (int n = 1; n <= 10; ++n) total += UserDefault::getInstance()->getIntegerForKey("LevelPlay" + std::to_string(n));
        return total;
    }
};

TEST_F(BadInputTest, FiftySwitchesFromThePushedPickerKeepScenesAndNodesBounded) {
    show(StandInActivity::createScene(1));
    std::size_t liveAfterWarmUp = 0;
    // Each round pushes the picker over the activity opened by the round before, so a scene or
    // node left behind would add up over the rounds.
    for (int round = 1; round <= 50; ++round) {
        pushPicker();
        ASSERT_EQ(director()->getSceneCount(), 2u) << round;
        tap(kPickerSlot0.x, kPickerSlot0.y);  // the least played activity stands in slot 0
        ASSERT_EQ(director()->getSceneCount(), 1u) << round;
        ASSERT_EQ(screenName().rfind("stand_in_", 0), 0u) << round;
        // The first rounds may fill caches that stay alive, so the reference count is taken after
        // round 5. It is read at the same point of the cycle as the final one, right after a
        // switch, which lets the two be compared for equality.
        if (round == 5) liveAfterWarmUp = Ref::liveCount();
    }
    EXPECT_EQ(Ref::liveCount(), liveAfterWarmUp) << "nothing piles up";
    EXPECT_EQ(storedTotal(), 50);
    // Slot 0 holds the least played activity, so the plays spread evenly: 50 switches over 10
    // activities give 5 each.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("LevelPlay" + std::to_string(n)), 5) << n;
}

TEST_F(BadInputTest, TwoFingersOnTwoPickerIconsMakeOneSwitch) {
    show(StandInActivity::createScene(9));
    pushPicker();
    touchDown(kPickerSlot0.x, kPickerSlot0.y, 0);
    touchDown(kPickerSlot0.x, kPickerSlot0.y - 315, 1);
    // Both releases go straight to the view with no frame between them, so the second arrives
    // before the first one's switch can have taken the picker away. With all counts at zero, slot
    // 0 holds activity 1, and that finger is lifted first.
    view()->touchEnded(0, kPickerSlot0);
    view()->touchEnded(1, {kPickerSlot0.x, kPickerSlot0.y - 315});
    step();
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(storedTotal(), 1);
    EXPECT_EQ(screenName(), "stand_in_1");
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(BadInputTest, CloseReleasedWithAnIconInTheSameFrameDoesNotUndoTheSwitch) {
    show(StandInActivity::createScene(9));
    pushPicker();
    touchDown(kPickerSlot0.x, kPickerSlot0.y, 0);
    touchDown(kPickerClose.x, kPickerClose.y, 1);
    view()->touchEnded(0, kPickerSlot0);
    // Close is released after the icon but before the next frame. If it still acted, it would
    // compete with the switch already chosen for the same scene stack.
    view()->touchEnded(1, kPickerClose);
    step();
    EXPECT_EQ(screenName(), "stand_in_1");
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_FALSE(director()->hasEnded());

    // Here the screen is shown by itself and not pushed over an activity, so an accepted Close
    // would end the app.
    show(UnLockNewLevelScreen::createScene());
    touchDown(kPickerSlot0.x, kPickerSlot0.y, 0);
    touchDown(kPickerClose.x, kPickerClose.y, 1);
    view()->touchEnded(0, kPickerSlot0);
    view()->touchEnded(1, kPickerClose);
    step();
    EXPECT_FALSE(director()->hasEnded()) << "the chosen activity runs instead of the app closing";
    // The first half already stored a play for activity 1, so activity 2 is now the least played
    // and stands in slot 0.
    EXPECT_EQ(screenName(), "stand_in_2");
}

TEST_F(BadInputTest, TouchesOutsideEveryButtonChangeNothing) {
    // The points cover screen corners, gaps between buttons, and places far outside the 768 x 1024
    // area on both sides.
    const std::vector<Vec2> nowhere = {{0, 0}, {767, 1023}, {384, 1010}, {5, 500}, {760, 600}, {-50, -50}, {5000, 5000}};
    struct Screen {
        const char* name;
        Scene* (*make)();
    };
    for (const Screen& s : std::vector<Screen>{{"Main_Screen", Main_Screen::createScene},
                                              {"CharacterSelection_Screen", CharacterSelection_Screen::createScene},
                                              {"LevelScreenScroll", LevelScreenScroll::createScene},
                                              {"UnLockNewLevelScreen", UnLockNewLevelScreen::createScene}}) {
        show(s.make());
        // Waits until the activity list has finished scrolling to its top, so that the points meet
        // the same layout on each run. The logs are cleared afterwards, which leaves only what the
        // taps cause.
        advance(1.3);
        clearJavaLog();
        AudioLog::clear();
        // The selected puppy may be non-zero before any tap, so it is compared with its value here
        // and not with 0.
        const int puppy = which_selected;
        for (Vec2 p : nowhere) tap(p.x, p.y);
        for (Vec2 p : nowhere) drag(p, {p.x + 3, p.y + 3}, 3);
        advance(2);
        EXPECT_EQ(screenName(), s.name);
        EXPECT_EQ(javaLog(), "") << s.name;
        EXPECT_EQ(playsOf("button_touch.mp3") + playsOf("touch_.mp3"), 0) << s.name;
        EXPECT_EQ(LEVELNO, 0) << s.name;
        EXPECT_EQ(which_selected, puppy) << s.name;
        EXPECT_EQ(storedTotal(), 0) << s.name;
    }
}

TEST_F(BadInputTest, AFingerSlidOffAnIconOpensNothing) {
    show(LevelScreenScroll::createScene());
    advance(1.3);
    touchDown(223, 561.5f);
    touchMove(223, 700);
    // The list's upper edge lies at 11.5 + 815 = 826.5, so a release at 900 is above it.
    touchUp(223, 900);  // released outside the list
    advance(1);
    EXPECT_EQ(LEVELNO, 0);
    EXPECT_EQ(storedTotal(), 0);
    EXPECT_EQ(screenName(), "LevelScreenScroll");
}

TEST_F(BadInputTest, TheWholeRoadTappedAsFastAsPossibleSwitchesOnce) {
    show(Main_Screen::createScene());
    // A child hammering every button of each screen on the way, one tap every other frame.
    const std::vector<Vec2> hammer = {{656, 327}, {200, 650}, {550, 650}, {223, 561.5f}, {503, 561.5f}, {223, 276.5f}};
    // 300 taps over 6 points hit each point 50 times. Taps sent before a screen appears, or after
    // it is gone, must do no harm.
    for (int i = 0; i < 300; ++i) {
        Vec2 p = hammer[static_cast<std::size_t>(i) % hammer.size()];
        tap(p.x, p.y);
    }
    advance(2);
    // Which icon lies under a point depends on how far the list has scrolled by then, so the
    // activity number is left open and only the prefix is checked.
    EXPECT_EQ(screenName().rfind("stand_in_", 0), 0u);
    EXPECT_EQ(storedTotal(), 1);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // Activity 4 opens without an interstitial, the others ask for exactly one.
    EXPECT_EQ(javaCalls("VelmoraBridge.interstitialAd()"), LEVELNO == 4 ? 0 : 1);
}

TEST_F(BadInputTest, NegativeAndHugeCountsInTheSettingsFileStillBuildAndOrderTheLists) {
    {
        std::ofstream file(writableDir() + "UserDefault.json");
        file << R"({"LevelPlay1": 2147483647, "LevelPlay2": -7, "LevelPlay5": 3, "LevelPlay11": -100})";
    }
    // The file has to be written before the reset, so that the next getInstance() reads these
    // values and not the ones held in memory.
    UserDefault::reset();
    show(StandInActivity::createScene(8));
    pushPicker();
    auto* picker = screen<GamePlayScreenScroll>();
    // Ascending by count: -7 puts activity 2 first, the activities without an entry count as 0 and
    // keep their numeric order, then come 3 plays for activity 5 and the largest int for activity
    // 1. The entry for activity 11 belongs to no button and changes nothing.
    const std::vector<int> expectedOrder = {2, 3, 4, 6, 7, 8, 9, 10, 5, 1};
    for (std::size_t k = 0; k < expectedOrder.size(); ++k)
        EXPECT_EQ(picker->levelButtons[static_cast<std::size_t>(expectedOrder[k] - 1)]->getPosition(), picker->levelSlots[k])
            << "slot " << k;

    show(LevelScreenScroll::createScene());
    auto* list = screen<LevelScreenScroll>();
    // A badge shows for counts of zero or less, so the -7 of activity 2 still reads as never
    // played.
    EXPECT_FALSE(list->newTags[0]->isVisible());
    EXPECT_TRUE(list->newTags[1]->isVisible());
    EXPECT_FALSE(list->newTags[4]->isVisible());
    advance(1.3);
    tap(223, 561.5f);
    // One more play at the largest int must leave the count there, as adding 1 would overflow.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("LevelPlay1"), INT_MAX);
    advance(0.5);
    EXPECT_EQ(screenName(), "stand_in_1");
}

TEST_F(BadInputTest, TapsDuringAFadeReachNoScreen) {
    show(StandInActivity::createScene(3));
    director()->replaceScene(TransitionFade::create(1, LevelScreenScroll::createScene()));
    step();
    ASSERT_TRUE(director()->isInTransition());
    // Each pass makes two taps of two frames, so 12 passes take 48 frames and the fade is still
    // running when they end.
    for (int i = 0; i < 12; ++i) {  // 48 of the fade's 60 frames
        // The two points are the first icon and the youtube button of the incoming list, both of
        // which would answer once the fade is over.
        tap(223, 561.5f);
        tap(91, 960);
    }
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_EQ(LEVELNO, 0);
    EXPECT_EQ(storedTotal(), 0);
    EXPECT_EQ(javaCalls("HostActivity.showVideoSponsorAdsMethod()"), 0);
    advance(1);
    EXPECT_EQ(screenName(), "LevelScreenScroll");
}
