// The panel locks against the Java half in the in-process JVM: the reward reported from a Java
// thread unlocks the panel open when it reaches the engine's thread, and only that panel; at
// any other step, or a second time, it unlocks nothing; the pop-up's buttons keep their 1 s
// cooldown; and stored keys that are not plain bools still read as the store reads them.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "tests/support/java_half.h"
#include "tests/support/with_java_half.h"

#include <climits>
#include <cstdio>
#include <string>

using namespace engine;
using testsupport::JavaHalf;
using R = Room_Decoration_view;

namespace {

bool stored(const char* key) { return UserDefault::getInstance()->getBoolForKey(key); }

class RoomRewardTest : public testsupport::WithJavaHalf<RoomTest> {
protected:
    // A rewarded video reported loaded from a Java thread before the room is built.
    void openWithLocks() {
        ASSERT_EQ(JavaHalf::fireRewards({"L"}), "");
        step();
        ASSERT_TRUE(LockManage);
        openRoom();
    }
    bool popupOpen() {
        R* room = r();
        return waitFor([room] { return room->popupLayer->getScale() == 1.f && idle(room->popupLayer); }, "the pop-up", 2);
    }
    void press(Node* button) { tapAt(centreOf(button)); }
};

struct PanelCase {
    const char* name;
    RoomPhase stage;
    R::Panel panel;
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }
};

class RoomPanelRewardTest : public RoomRewardTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    // What taking item 3 of the panel leaves; 0 while nothing was applied.
    int applied() const {
        const R* room = r();
        switch (GetParam().panel) {
            case R::Panel::Frames: return room->frameNumber;
            case R::Panel::Carpets: return room->carpetNumber;
            default: return room->StepState == 10 ? room->colourIndex : 0;
        }
    }
};

}  // namespace

TEST_P(RoomPanelRewardTest, TheRewardUnlocksThePanelOpenWhenItReachesTheEngine) {
    const PanelCase c = GetParam();
    openWithLocks();
    openPanelOf(c.stage);
    R* room = r();
    Sprite* item = room->itemsOf(c.panel)[3];
    ASSERT_TRUE(room->locksOf(c.panel)[3]->isVisible());
    down(centreOf(item));
    EXPECT_EQ(applied(), 0) << "a locked item is not applied";
    up(centreOf(item));
    ASSERT_TRUE(popupOpen());
    press(room->watchButton);
    EXPECT_EQ(velmoraRewardListener, room);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 1);

    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    EXPECT_FALSE(stored(R::keyOf(c.panel))) << "the reward waits for the engine's next frame";
    EXPECT_TRUE(room->locksOf(c.panel)[3]->isVisible());
    step();
    EXPECT_TRUE(stored(R::keyOf(c.panel)));
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the listener is removed";
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(room->locksOf(c.panel)[static_cast<std::size_t>(i)]->isVisible()) << i;
    for (R::Panel other : {R::Panel::Frames, R::Panel::Carpets, R::Panel::Brushes}) {
        if (other == c.panel) continue;
        EXPECT_FALSE(stored(R::keyOf(other))) << R::keyOf(other);
        for (int i = 3; i <= 10; ++i)
            EXPECT_TRUE(room->locksOf(other)[static_cast<std::size_t>(i)]->isVisible()) << R::keyOf(other) << " " << i;
    }

    ASSERT_TRUE(waitFor([room] { return room->popupLayer->getScale() == 0.f && idle(room->popupLayer); }, "the pop-up closed"));
    down(centreOf(item));
    EXPECT_EQ(applied(), 3) << "the same item is now taken";
    up(centreOf(item));
}

INSTANTIATE_TEST_SUITE_P(Panels, RoomPanelRewardTest,
                         ::testing::Values(PanelCase{"frames", RoomPhase::Frame, R::Panel::Frames},
                                           PanelCase{"carpets", RoomPhase::Carpet, R::Panel::Carpets},
                                           PanelCase{"brushes", RoomPhase::Colour, R::Panel::Brushes}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// A reward belongs to the panel open when it arrives; at any other step it only removes the
// listener.
TEST_F(RoomRewardTest, ARewardAtAnyOtherStepStoresNothing) {
    openWithLocks();
    R* room = r();
    for (int state : {-1, 0, 1, 2, 3, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 50, 100, 101, 102, 103, 1000}) {
        SCOPED_TRACE(state);
        Velmora::setVelmoraRewardListener(room);
        room->StepState = state;
        ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
        step();
        EXPECT_EQ(velmoraRewardListener, nullptr);
        for (const char* key : {"FrameKey", "CarpetKey", "RollerKey"}) EXPECT_FALSE(stored(key)) << key;
        EXPECT_TRUE(room->frameLocks[3]->isVisible());
        EXPECT_TRUE(room->carpetLocks[3]->isVisible());
        EXPECT_TRUE(room->colourLocks[3]->isVisible());
    }
}

TEST_F(RoomRewardTest, ARewardTwiceUnlocksOnce) {
    openWithLocks();
    openPanelOf(RoomPhase::Frame);
    R* room = r();
    press(room->panelFrames[3]);
    ASSERT_TRUE(popupOpen());
    press(room->watchButton);
    ASSERT_EQ(JavaHalf::fireRewards({"E", "E"}), "") << "two reports at once from two Java threads";
    step();
    EXPECT_TRUE(stored("FrameKey"));
    EXPECT_EQ(velmoraRewardListener, nullptr);

    // The second report found no listener; a third one later, at the carpets, finds none either.
    ASSERT_TRUE(waitFor([room] { return room->popupLayer->getScale() == 0.f && idle(room->popupLayer); }, "the pop-up closed"));
    press(room->panelFrames[1]);
    openPanelOf(RoomPhase::Carpet);
    ASSERT_EQ(room->StepState, 7);
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    step();
    EXPECT_FALSE(stored("CarpetKey"));
    EXPECT_TRUE(room->carpetLocks[3]->isVisible());
}

// Both buttons share one 1 s cooldown on the background: a press within 1 s of the last one
// accepted is ignored, whichever button it was.
TEST_F(RoomRewardTest, WatchAndCloseWithinOneSecondOfThePreviousPressAreIgnored) {
    openWithLocks();
    openPanelOf(RoomPhase::Frame);
    R* room = r();
    press(room->panelFrames[3]);
    ASSERT_TRUE(popupOpen());
    auto reopenQuickly = [this, room] {
        advance(0.33);
        ASSERT_EQ(room->popupLayer->getScale(), 0.f);
        ASSERT_EQ(room->popupLayer->getPosition(), Vec2(2000, 2000)) << "close parks the pop-up";
        press(room->panelFrames[3]);
        advance(0.45);
        ASSERT_GT(room->popupLayer->getScale(), 0.5f) << "the pop-up is back, well within 1 s of the last press";
    };

    press(room->closeButton);
    reopenQuickly();
    press(room->closeButton);
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(room->popupLayer->getPosition(), Vec2(0, 0)) << "the second close came too soon";

    press(room->closeButton);
    reopenQuickly();
    press(room->watchButton);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 0) << "a watch too soon after the close starts no video";
    EXPECT_EQ(velmoraRewardListener, nullptr);

    ASSERT_TRUE(popupOpen());
    advance(0.5);
    press(room->watchButton);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 1);
    EXPECT_EQ(velmoraRewardListener, room);
    press(room->watchButton);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 1) << "a second watch within 1 s starts no second video";
}

namespace {

struct StoredCase {
    const char* name;
    int value;  // stored as an int under every key
    bool locked;
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class RoomStoredValueTest : public RoomTest, public ::testing::WithParamInterface<StoredCase> {};

}  // namespace

// The store reads an int under a bool's key as true when it is not 0.
TEST_P(RoomStoredValueTest, KeysHoldingIntsReadAsTheStoreReadsThem) {
    const StoredCase c = GetParam();
    for (const char* key : {"FrameKey", "CarpetKey", "RollerKey"}) UserDefault::getInstance()->setIntegerForKey(key, c.value);
    LockManage = true;
    R* room = openRoom();
    ASSERT_NE(room, nullptr);
    for (R::Panel panel : {R::Panel::Frames, R::Panel::Carpets, R::Panel::Brushes})
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(room->locksOf(panel)[static_cast<std::size_t>(i)]->isVisible(), c.locked && i >= 3) << R::keyOf(panel) << " " << i;
}

INSTANTIATE_TEST_SUITE_P(Values, RoomStoredValueTest,
                         ::testing::Values(StoredCase{"zero", 0, true}, StoredCase{"one", 1, false}, StoredCase{"two", 2, false},
                                           StoredCase{"negative", -1, false}, StoredCase{"huge", INT_MAX, false},
                                           StoredCase{"hugeNegative", INT_MIN, false}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST_F(RoomTest, ADamagedSettingsFileReadsAsNoKeyAndTheLockedFrameStaysLocked) {
    {
        std::FILE* f = std::fopen(UserDefault::filePath().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("{\"FrameKey\": \"yes\", \x01 }}", f);
        std::fclose(f);
    }
    UserDefault::reset();
    LockManage = true;
    openRoom();
    openPanelOf(RoomPhase::Frame);
    R* room = r();
    for (R::Panel panel : {R::Panel::Frames, R::Panel::Carpets, R::Panel::Brushes})
        EXPECT_TRUE(room->locksOf(panel)[3]->isVisible()) << R::keyOf(panel);
    tapAt(centreOf(room->panelFrames[3]));
    EXPECT_EQ(room->frameNumber, 0);
    advance(1);
    EXPECT_EQ(room->popupLayer->getScale(), 1.f) << "the pop-up opened instead";
}
