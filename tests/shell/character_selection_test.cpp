/*
 * Tests the screen where a puppy is picked, from its build to the activity list it leads to. A
 * free puppy replaces the screen with the list, while a locked one opens a popup whose watch
 * button asks for a rewarded video; the earned reward then writes the unlock key and hides the
 * badge. The tests share global state with the screen: LockManage says whether locks are shown at
 * all, velmoraRewardListener says who receives the reward, and which_selected holds the last puppy
 * tapped.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "shell/CharacterSelection_Screen.h"
#include "services/Velmora.h"
#include "shell/LevelScreenScroll.h"

using namespace engine;

namespace {

// Indexed by puppy number, so entry 0 is unused.
constexpr Vec2 kPuppy[5] = {{}, {200, 650}, {550, 650}, {200, 300}, {550, 300}};
constexpr Vec2 kWatch{384, 335};
constexpr Vec2 kClose{570, 670};

}  // namespace

class PuppyPickerTest : public ShellTest {
protected:
    // Clears the Java log after the build, so a test sees only the calls caused by its own taps.
    // The audio log is kept, because the music test counts what the build plays.
    CharacterSelection_Screen* open() {
        show(CharacterSelection_Screen::createScene());
        auto* picker = screen<CharacterSelection_Screen>();
        EXPECT_NE(picker, nullptr);
        clearJavaLog();
        return picker;
    }
    void tapPuppy(int n) { tap(kPuppy[n].x, kPuppy[n].y); }
    std::vector<bool> badgesShown(CharacterSelection_Screen* picker) {
        std::vector<bool> out;
        // lockBadges is indexed from 1 like the puppy numbers, whereas puppyButtons starts at 0.
        // The result starts at 0 again, so its first entry belongs to puppy 1.
        for (int n = 1; n <= 4; ++n) out.push_back(picker->lockBadges[n]->isVisible());
        return out;
    }
    // A rewarded video has loaded during the run, so the locks are shown.
    void rewardedVideosOffered() {
        reportRewards("L");
        ASSERT_TRUE(LockManage);
    }
};

TEST_F(PuppyPickerTest, TheBuildRestartsTheMusicNamesTheScreenAndClearsTheAds) {
    // Leaves soundbg holding the id of music that has been stopped, so the build has to notice
    // that it no longer loops and start it again.
    int oldMusic = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    AudioEngine::stopAll();
    soundbg = oldMusic;
    struct Earlier : VelmoraRewardListener {
        void onRewardAdLoaded() override {}
        void onRewardAdFailedToLoad() override {}
        void onUserEarnedReward() override {}
    } earlier;
    // The listener is a local object, so it must not stay registered beyond this test; the build
    // that follows sets the registration to null.
    Velmora::setVelmoraRewardListener(&earlier);
    open();
    EXPECT_NE(soundbg, oldMusic);
    EXPECT_TRUE(AudioEngine::isLoop(soundbg));
    EXPECT_EQ(Analytics::screens().back(), (AnalyticsCall{"screen", "LevelScreen", "LevelScreen"}));
    EXPECT_EQ(velmoraRewardListener, nullptr);
    // One play comes from the setup above and one from the build.
    EXPECT_EQ(playsOf("new_bg_sound.mp3"), 2);

    AudioEngine::pauseAll();
    open();
    EXPECT_EQ(playsOf("new_bg_sound.mp3"), 2) << "paused music still loops and is left alone";
}

TEST_F(PuppyPickerTest, ThePuppiesAndTheHiddenPopupStandInTheirPlaces) {
    auto* picker = open();
    for (int n = 1; n <= 4; ++n) {
        ui::Button* b = picker->puppyButtons[n - 1];
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getNormalPictureName(), "NewKwy_Character_" + std::to_string(n) + ".png");
        EXPECT_EQ(b->getPosition(), kPuppy[n]);
        EXPECT_EQ(b->getTag(), n);
        EXPECT_FLOAT_EQ(b->getScaleX(), 0.85f);
        EXPECT_EQ(picker->lockBadges[n]->getParent(), b);
        EXPECT_EQ(picker->lockBadges[n]->getPosition(),
                  (Vec2{b->getContentSize().width / 2, b->getContentSize().height / 8}));
    }
    // The closed popup is parked far off screen with the dim transparent and the layer scaled to
    // 0, so it can neither be seen nor catch a tap meant for a puppy.
    EXPECT_EQ(picker->popupDim->getPosition(), (Vec2{10000, 10000}));
    EXPECT_EQ(picker->popupDim->getOpacity(), 0);
    EXPECT_EQ(picker->popupLayer->getPosition(), (Vec2{2000, 2000}));
    EXPECT_EQ(picker->popupLayer->getScale(), 0.f);
    EXPECT_EQ(picker->watchButton->getTag(), 1);
    EXPECT_EQ(picker->closeButton->getTag(), 2);
    // The watch button shrinks to 0.9 in half a second and is back at 1 after the next half.
    advance(0.5);
    EXPECT_FLOAT_EQ(picker->watchButton->getScale(), 0.9f) << "the watch button pulses";
    advance(0.5);
    EXPECT_FLOAT_EQ(picker->watchButton->getScale(), 1.f);
}

TEST_F(PuppyPickerTest, BadgesShowOnlyOnceRewardedVideosAreOfferedAndStayHiddenWhereUnlocked) {
    auto* store = UserDefault::getInstance();
    struct Case {
        const char* name;
        bool offered;
        std::vector<int> stored;  // character_unlock_1..4
        std::vector<bool> shown;
    };
    // Only a stored 1 unlocks; 0, 2 and -1 all keep the lock. Puppy 1 shows no badge in any row,
    // even with 0 stored.
    const std::vector<Case> cases = {
        {"no videos yet", false, {0, 0, 0, 0}, {false, false, false, false}},
        {"videos offered", true, {0, 0, 0, 0}, {false, true, true, true}},
        {"puppy 3 unlocked", true, {0, 0, 1, 0}, {false, true, false, true}},
        {"a value other than 1 keeps the lock", true, {1, 2, -1, 1}, {false, true, true, false}},
    };
    for (const auto& c : cases) {
        LockManage = c.offered;
        // All four keys are written for each case, so nothing carries over from the row before.
        for (int n = 1; n <= 4; ++n) store->setIntegerForKey(CharacterSelection_Screen::unlockKey(n), c.stored[n - 1]);
        auto* picker = open();
        EXPECT_EQ(badgesShown(picker), c.shown) << c.name;
        // Opacity follows the stored value alone, while visibility also depends on the offer. In
        // the first row the badges are therefore fully opaque yet invisible.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(picker->lockBadges[n]->getOpacity(), c.stored[n - 1] == 1 ? 0 : 255) << c.name << " " << n;
    }
}

TEST_F(PuppyPickerTest, AFreePuppyOpensTheActivityListOnce) {
    // No video has been offered here, so all four puppies are free although no unlock is stored.
    for (int n = 1; n <= 4; ++n) {
        open();
        AudioLog::clear();
        tapPuppy(n);
        EXPECT_EQ(which_selected, n);
        EXPECT_EQ(playsOf("button_touch.mp3"), 1);
        EXPECT_EQ(javaLog().rfind("VelmoraBridge.rectangleBannerHide()\nVelmoraBridge.hideBanner()\n", 0), 0u)
            << "the picker hides the rectangle banner, then the list builds";
        EXPECT_EQ(screenName(), "LevelScreenScroll") << "replaced at the end of the tap's frame";
    }
}

TEST_F(PuppyPickerTest, ASecondTapWhileTheListIsComingIsIgnored) {
    open();
    touchDown(200, 650);
    touchDown(550, 650, 1);  // a second finger on another puppy
    // Both fingers are lifted before a frame runs, so the second release reaches the picker while
    // it is still the running scene.
    view()->touchEnded(0, {200, 650});
    view()->touchEnded(1, {550, 650});
    step();
    EXPECT_EQ(which_selected, 1);
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    EXPECT_EQ(screenName(), "LevelScreenScroll");
}

TEST_F(PuppyPickerTest, ALockedPuppyOpensThePopupAndAWatchedVideoUnlocksIt) {
    rewardedVideosOffered();
    auto* picker = open();
    AudioLog::clear();
    // The puppy is recorded as selected even though it is locked, and the reward later uses that
    // number to decide which key to write.
    tapPuppy(2);
    EXPECT_EQ(which_selected, 2);
    EXPECT_TRUE(picker->selectionBusy);
    EXPECT_EQ(screenName(), "CharacterSelection_Screen");
    EXPECT_EQ(picker->popupDim->getPosition(), (Vec2{384, 512}));
    EXPECT_EQ(picker->popupLayer->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(playsOf("popup_open.mp3"), 1);

    tap(kWatch.x, kWatch.y);  // within the first second: the cooldown refuses it
    EXPECT_EQ(javaCalls("VelmoraBridge.RewardVideoAD()"), 0);
    tapPuppy(3);  // the dim lies over the puppies
    EXPECT_EQ(which_selected, 2);

    // The same second ends the opening animation and the block on the popup's buttons.
    advance(1);
    EXPECT_FALSE(picker->selectionBusy);
    EXPECT_EQ(picker->popupDim->getOpacity(), 255);
    EXPECT_FLOAT_EQ(picker->popupLayer->getScale(), 1.f);

    tap(kWatch.x, kWatch.y);
    EXPECT_EQ(picker->popupButtonTag, 1);
    // The picker registers itself as listener on this tap and not at its build, so a reward can
    // reach it only after a video was asked for.
    EXPECT_EQ(velmoraRewardListener, static_cast<VelmoraRewardListener*>(picker));
    EXPECT_EQ(javaCalls("VelmoraBridge.RewardVideoAD()"), 1);
    advance(0.3);
    EXPECT_EQ(picker->popupDim->getPosition(), (Vec2{10000, 10000}));
    EXPECT_EQ(picker->popupLayer->getPosition(), (Vec2{2000, 2000}));
    EXPECT_EQ(picker->popupLayer->getScale(), 0.f);

    // The reward arrives after the popup has closed, so the picker must still be registered and
    // remember puppy 2.
    reportRewards("E");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("character_unlock_2"), 1);
    EXPECT_EQ(badgesShown(picker), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(screenName(), "CharacterSelection_Screen") << "the puppy is not opened by the reward";
    EXPECT_EQ(velmoraRewardListener, static_cast<VelmoraRewardListener*>(picker)) << "the registration stays";

    advance(1);
    tapPuppy(2);
    EXPECT_EQ(screenName(), "LevelScreenScroll");
    EXPECT_EQ(which_selected, 2);
    // The registration points into the picker, which has just been replaced, so it has to be gone
    // before another reward is reported.
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the list removed it";

    reportRewards("E");  // a late reward reaches nobody
    // The old picker pointer is stale after the switch, so it is taken anew from the rebuilt
    // screen.
    picker = open();
    EXPECT_EQ(badgesShown(picker), (std::vector<bool>{false, false, true, true})) << "kept at the next build";
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("character_unlock_3"), 0);
}

TEST_F(PuppyPickerTest, CloseShutsThePopupAndAFreePuppyStillLeadsOn) {
    rewardedVideosOffered();
    auto* picker = open();
    tapPuppy(4);
    advance(1);
    AudioLog::clear();
    tap(kClose.x, kClose.y);
    EXPECT_EQ(picker->popupButtonTag, 2);
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    EXPECT_EQ(javaCalls("VelmoraBridge.RewardVideoAD()"), 0);
    EXPECT_EQ(velmoraRewardListener, nullptr);
    tap(kClose.x, kClose.y);  // the second within the second's cooldown
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    advance(0.3);
    EXPECT_EQ(picker->popupLayer->getPosition(), (Vec2{2000, 2000}));
    // Puppies answer as soon as the popup is away, 0.3 s after Close, although the cooldown of its
    // own buttons has not run out.
    tapPuppy(1);
    EXPECT_EQ(which_selected, 1);
    EXPECT_EQ(screenName(), "LevelScreenScroll");
}

TEST_F(PuppyPickerTest, AStoredValueOtherThanZeroIsNotOverwrittenByAReward) {
    // 5 is neither 0 nor 1, so the puppy is still locked, but the reward writes its 1 only over a
    // 0. The badge is hidden for now and returns when the next build reads the 5.
    UserDefault::getInstance()->setIntegerForKey("character_unlock_3", 5);
    rewardedVideosOffered();
    auto* picker = open();
    tapPuppy(3);
    advance(1);
    tap(kWatch.x, kWatch.y);
    reportRewards("E");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("character_unlock_3"), 5);
    EXPECT_FALSE(picker->lockBadges[3]->isVisible()) << "open for this visit";
    picker = open();
    EXPECT_TRUE(picker->lockBadges[3]->isVisible()) << "locked again at the next build";
}

TEST_F(PuppyPickerTest, TheTopButtonsAnswerAndYoutubeWinsWhereTheyMeet) {
    const std::string video = "HostActivity.showVideoSponsorAdsMethod()\n";
    // Each row gives the point tapped, the Java log expected and the sounds played. At x = 148,
    // between the two button centres, the pictures overlap and only youtube may answer.
    expectTapAnswers([this] { open(); }, {{"youtube", {91, 960}, video, {"button_touch.mp3"}},
                                          {"more games", {210, 960}, "VelmoraBridge.moreApps()\n", {"touch_.mp3"}},
                                          {"both pictures", {148, 960}, video, {"button_touch.mp3"}},
                                          {"nowhere", {384, 1000}, "", {}}});
}

TEST_F(PuppyPickerTest, TheAttentionLoopMovesMoreGamesYoutubeOrTheFrame) {
    // The draws name the nodes in the order more games, youtube, frame, so 3, 1, 2 gives the order
    // of the loop below.
    ASSERT_TRUE(Random::script(1, 3, {3, 1, 2}));
    auto* picker = open();
    for (Node* expected : std::vector<Node*>{picker->iconAdFrame, picker->moreGamesButton, picker->youtubeButton}) {
        // The first draw comes one second after the build and the next ones every four seconds, so
        // the checks fall at 1, 5 and 9 s.
        advance(expected == picker->iconAdFrame ? 1 : 4);
        EXPECT_EQ(expected->getNumberOfRunningActions(), 1u);
    }
}
