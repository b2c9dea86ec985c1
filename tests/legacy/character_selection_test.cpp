// The legacy puppy picker: its build, the entrance before a pick, the badge rule, an open pick
// leading to the grid, the busy rules and the reward.
#include "tests/legacy/legacy_fixture.h"

#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"

#include <climits>
#include <optional>
#include <string>

using namespace engine;

namespace {

// The stored unlock of one puppy. The tests write it for puppies 2 to 4 only, as the first is
// never locked.
std::string key(int n) { return "character_unlock_" + std::to_string(n); }

}  // namespace

// The global is set to 3 beforehand, so the 0 found afterwards must come from the build and not
// from a fresh start.
TEST_F(LegacyTest, BuildingThePickerHidesTheAdvertisingAndClearsThePuppy) {
    which_selected = 3;
    CharacterSelection* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(which_selected, 0);
    EXPECT_EQ(Analytics::screens().back().screenName, "LevelScreen");
    EXPECT_NE(javaLog().find("hideBanner"), std::string::npos) << javaLog();
    // 0 during the entrance and 1 once it is over; taps on the puppies count only from then on.
    EXPECT_EQ(picker->puppiesReady, 0);
    advance(1.5);
    EXPECT_EQ(picker->puppiesReady, 1);
    for (int n = 1; n <= 4; ++n) {
        const Vec2 at = picker->puppies[static_cast<std::size_t>(n)]->getPosition();
        const Vec2 spot = picker->puppySpots[static_cast<std::size_t>(n)];
        // The movement on the spot is vertical only, so x must match exactly while y gets a margin
        // of 5.
        EXPECT_EQ(at.x, spot.x) << n;
        EXPECT_NEAR(at.y, spot.y, 5) << n << " bobs on its spot";
    }
}

TEST_F(LegacyTest, OnlyAStoredOneUnlocksAPuppyAndPuppyOneIsNeverLocked) {
    // Absent first: nothing has been written yet.
    const std::optional<int> stored[] = {std::nullopt, 0, 1, 2, -1, INT_MAX};
    for (const std::optional<int>& value : stored) {
        for (bool lockManage : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "LockManage " << lockManage << ", stored "
                                              << (value ? std::to_string(*value) : "absent"));
            // Set before the picker opens, because the badges are decided while it is built.
            LockManage = lockManage;
            if (value)
                for (int n = 2; n <= 4; ++n) UserDefault::getInstance()->setIntegerForKey(key(n), *value);
            CharacterSelection* picker = openPicker();
            // Checked under every stored value and both flags: puppy 1 stays open whatever is
            // stored for the others.
            EXPECT_FALSE(picker->lockBadges[1]->isVisible());
            // An absent value compares as different from 1, so it counts as locked, and so do 0,
            // 2, -1 and INT_MAX. With LockManage off no badge shows at all.
            for (int n = 2; n <= 4; ++n)
                EXPECT_EQ(picker->lockBadges[static_cast<std::size_t>(n)]->isVisible(), lockManage && value != 1) << n;
        }
    }
}

// Puppy 2 is tapped three times: during the entrance, after it, and again 0.2 s later. Only the
// middle tap may count, and half a second after it the grid must be open.
TEST_F(LegacyTest, AnOpenPuppyIsPickedOnceAndLeadsToTheGrid) {
    CharacterSelection* picker = openPicker();
    Sprite* puppy = picker->puppies[2];
    tapAt(centreOf(puppy));
    EXPECT_EQ(which_selected, 0) << "nothing during the entrance";
    advance(1.5);
    // Leaves only the sounds of the accepted tap to be counted.
    clearLogs();
    tapAt(centreOf(puppy));
    EXPECT_EQ(which_selected, 2);
    EXPECT_EQ(puppy->getTag(), 100);
    EXPECT_EQ(effectPlays("magical_sound_5.mp3"), 1);
    EXPECT_EQ(effectPlays("cat-sd.mp3"), 1);
    advance(0.2);
    tapAt(centreOf(puppy));
    EXPECT_EQ(effectPlays("cat-sd.mp3"), 1) << "a second tap does nothing";
    advance(0.3);
    EXPECT_EQ(screenName(), "Level_Screen");
}

// Puppy 1 is never locked, so when its tap is refused here the cause can only be the waiting time,
// not a badge.
TEST_F(LegacyTest, APickWaitsForTheBusyBackground) {
    LockManage = true;
    CharacterSelection* picker = openPicker();
    advance(1.5);
    tapAt(centreOf(picker->puppies[3]));  // locked: the pop-up
    EXPECT_EQ(picker->pendingPuppy, 3);
    tapAt(centreOf(picker->puppies[1]));  // within 0.1 s of the last puppy tap
    EXPECT_EQ(which_selected, 0);
    advance(1);
    // The close button: then for 1 s no puppy can be picked.
    tapAt(centreOf(picker->closeButton));
    // Shows that the close button took the tap; otherwise the refusal below might have another
    // cause.
    EXPECT_EQ(picker->lastButtonTag, 2);
    advance(0.5);
    tapAt(centreOf(picker->puppies[1]));
    EXPECT_EQ(which_selected, 0) << "1 s after a pop-up button";
    // Makes 1.1 s since the close button, just past the 1 s of refusal.
    advance(0.6);
    tapAt(centreOf(picker->puppies[1]));
    EXPECT_EQ(which_selected, 1);
}

// A 1 is written only where the value reads 0, which includes an absent key. A stored 2 or -5 is
// kept, yet the badge goes for now; by the rule for building the picker, such a puppy shows its
// badge again at the next opening.
TEST_F(LegacyTest, TheRewardWritesOneOnlyOverZeroAndHidesTheBadgeEitherWay) {
    struct Case {
        std::optional<int> before;
        int after;
    };
    for (const Case& c : {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{-5, -5}}) {
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : "absent");
        LockManage = true;
        // The absent case comes first, before anything is written.
        if (c.before) UserDefault::getInstance()->setIntegerForKey(key(4), *c.before);
        CharacterSelection* picker = openPicker();
        // Puts the chosen puppy in place directly and calls the reward, skipping the pop-up and
        // the video.
        picker->pendingPuppy = 4;
        picker->onUserEarnedReward();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(key(4)), c.after);
        EXPECT_FALSE(picker->lockBadges[4]->isVisible());
    }
}

// The values lie outside the lockable puppies 2 to 4, and pendingPuppy selects a badge, so the
// reward must turn them away before using them. One picker takes all four in a row, and nothing
// may have changed at the end.
TEST_F(LegacyTest, ARewardWithNoLockedPuppyChosenChangesNothing) {
    LockManage = true;
    CharacterSelection* picker = openPicker();
    for (int pending : {0, -1, 5, INT_MAX}) {
        picker->pendingPuppy = pending;
        picker->onUserEarnedReward();
    }
    for (int n = 2; n <= 4; ++n) {
        EXPECT_TRUE(picker->lockBadges[static_cast<std::size_t>(n)]->isVisible()) << n;
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(key(n)), 0) << n;
    }
}

// The home button's animation is still running for the whole test: no time is advanced after its
// tap. The video channel must answer all the same, while a puppy must not.
TEST_F(LegacyTest, TheVideoChannelIsServedWhileOtherButtonsAnimate) {
    CharacterSelection* picker = openPicker();
    advance(1.5);
    tapAt(centreOf(picker->homeButton));
    // Drops the home button's own traces, so the single tap sound counted next is the video
    // button's.
    clearLogs();
    tapAt(centreOf(picker->youtubeButton));
    EXPECT_EQ(effectPlays("Tap_Button.mp3"), 1);
    EXPECT_NE(javaLog().find("showVideoSponsorAdsMethod"), std::string::npos) << javaLog();
    tapAt(centreOf(picker->puppies[1]));
    EXPECT_EQ(which_selected, 0) << "no pick during the home squash";
}
