// The polish and bracelet locks: the badge rule at init, a locked tap that opens the pop-up and
// applies nothing, and the reward from a Java thread that unlocks the whole panel for good.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "activities/common/picture_names.h"
#include "engine/draw_node.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "tests/support/java_half.h"
#include "tests/support/with_java_half.h"

#include <climits>
#include <optional>

using namespace engine;
using testsupport::JavaHalf;

namespace {

// The format's one %d is filled with `k`, so the same helper serves the keys of both panels.
void store(const char* format, int k, int value) {
    UserDefault::getInstance()->setIntegerForKey(kit::numbered(format, k), value);
}
// An absent key reads as -99, a value that no test here stores, so "never written" can be told
// apart from a stored 0.
int stored(const char* format, int k) { return UserDefault::getInstance()->getIntegerForKey(kit::numbered(format, k), -99); }

struct BadgeRow {
    bool lockManage;
    std::optional<int> storedValue;  // under every key of both panels; none: absent
    friend void PrintTo(const BadgeRow& r, std::ostream* os) {
        *os << "LockManage " << r.lockManage << " stored " << (r.storedValue ? std::to_string(*r.storedValue) : "absent");
    }
};

class NailSalonBadgeTest : public NailSalonTest, public ::testing::WithParamInterface<BadgeRow> {};

}  // namespace

// The lock switch and the keys are set before openSalon, because the badges are read as soon as
// the scene runs.
TEST_P(NailSalonBadgeTest, ABadgeShowsOnItems3To10UnlessItsKeyHoldsOneOrMore) {
    const BadgeRow row = GetParam();
    LockManage = row.lockManage;
    if (row.storedValue)
        for (int k = 1; k <= 10; ++k) {
            store("NailPolishLockOpen%d", k, *row.storedValue);
            store("BracletLockOpen%d", k, *row.storedValue);
        }
    Nail_Salon* s = openSalon();
    // Absent, 0 and -5 all count as locked; 1, 2 and INT_MAX count as open. With LockManage false
    // nothing is locked, whatever the keys hold.
    const bool locked = row.lockManage && (!row.storedValue || *row.storedValue < 1);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(s->polishBadges[k]->isVisible(), locked && k >= 3) << "polish " << k;
        EXPECT_EQ(s->braceletBadges[k]->isVisible(), locked && k >= 3) << "bracelet " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, NailSalonBadgeTest,
                         ::testing::Values(BadgeRow{false, std::nullopt}, BadgeRow{false, 0}, BadgeRow{false, 1},
                                           BadgeRow{true, std::nullopt}, BadgeRow{true, 0}, BadgeRow{true, 1},
                                           BadgeRow{true, 2}, BadgeRow{true, -5}, BadgeRow{true, INT_MAX}),
                         [](const ::testing::TestParamInfo<BadgeRow>& info) {
                             // Test names may hold only letters, digits and underscores, so -5 is
                             // spelled as a word: {true, -5} becomes locks_negative.
                             const auto& r = info.param;
                             std::string v = !r.storedValue ? "absent" : *r.storedValue < 0 ? "negative" : std::to_string(*r.storedValue);
                             // INT_MAX has already come out as its digits above and is renamed
                             // here, which gives locks_huge.
                             if (r.storedValue && *r.storedValue == INT_MAX) v = "huge";
                             return std::string(r.lockManage ? "locks" : "nolocks") + "_" + v;
                         });

namespace {

class NailSalonLockTest : public testsupport::WithJavaHalf<NailSalonTest> {
protected:
    // A video has loaded, the salon runs at its polish stage.
    Nail_Salon* atPolishWithLocks() {
        EXPECT_EQ(JavaHalf::fireRewards({"L"}), "");
        // A reward takes effect on the engine's next frame, so LockManage is read only after one
        // step.
        step();
        EXPECT_TRUE(LockManage);
        // LockManage has to be true before the scene is built, or polishes 3 to 10 would come up
        // without their badges.
        openSalon();
        playUpTo(8);
        return n();
    }
    // The pop-up counts as open once its layer has reached full scale and come to rest.
    bool popupOpen(Nail_Salon* s) {
        return waitFor([s] { return s->unlockLayer->getScale() == 1.f && idle(s->unlockLayer); }, "the pop-up", 2);
    }
    void release(Node* button) { tapAt(centreOf(button)); }
};

}  // namespace

// N1: the locked polish is not applied, not even by the finger that tapped it.
TEST_F(NailSalonLockTest, ALockedPolishOpensThePopUpAndItsDragPaintsNothing) {
    Nail_Salon* s = atPolishWithLocks();
    ASSERT_TRUE(s->polishBadges[3]->isVisible());
    down(centreOf(s->polishThumbs[3]));
    // The locked pick still moves StepState to 12 and records chosenPolish, so the refusal has to
    // show further on: the nail's colour, the probe count and the stencil must all stay empty.
    EXPECT_EQ(s->StepState, 12);
    EXPECT_EQ(s->chosenPolish, 3);
    // The brush tip lies 3 right of the finger and 66 above it, hence the subtraction. Probes 10
    // to 12 are the three on nail 1, so with an open polish this drag would paint that nail.
    for (int p = 10; p <= 12; ++p) move(onWindow(s->paintProbes[p]->getPosition() - Vec2{3, 66}));
    EXPECT_EQ(s->nailColour[1], 0) << "no colour recorded";
    EXPECT_EQ(s->stageCounter, 0) << "no probe counted";
    EXPECT_TRUE(s->nailStencil[1]->shapes().empty()) << "no dot laid";
    EXPECT_TRUE(popupOpen(s));
    up(onWindow(s->paintProbes[12]->getPosition() - Vec2{3, 66}));
    EXPECT_EQ(s->StepState, 11) << "back to choosing at once";
    // At 60 frames a second, 20 frames are about 0.33 s and 35 are about 0.58 s, one on each side
    // of the 0.5 s at which the lock frees.
    step(20);
    EXPECT_EQ(s->TouchLock, 1);
    step(15);
    EXPECT_EQ(s->TouchLock, 0) << "the lock frees 0.5 s after the release";
    EXPECT_EQ(s->polishThumbs[3]->getOpacity(), 255);
}

TEST_F(NailSalonLockTest, TheRewardFromAJavaThreadUnlocksThePolishesForGood) {
    Nail_Salon* s = atPolishWithLocks();
    release(s->polishThumbs[3]);
    ASSERT_TRUE(popupOpen(s));
    step(40);
    release(s->unlockWatch);
    EXPECT_EQ(velmoraRewardListener, s);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 1);
    release(s->unlockWatch);
    EXPECT_EQ(JavaHalf::calls("RewardVideoAD"), 1) << "a second release within 1 s starts no second video";
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    EXPECT_EQ(stored("NailPolishLockOpen%d", 3), -99) << "the reward waits for the engine's next frame";
    step();
    // The video was asked for through polish 3 but opens all ten polishes, 1 and 2 included. The
    // bracelet keys stay absent and bracelets 3 to 10 keep their badges, so the two panels unlock
    // separately.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(stored("NailPolishLockOpen%d", k), 1) << "polish " << k;
        EXPECT_FALSE(s->polishBadges[k]->isVisible()) << "polish " << k;
        EXPECT_EQ(stored("BracletLockOpen%d", k), -99) << "bracelet " << k;
        EXPECT_EQ(s->braceletBadges[k]->isVisible(), k >= 3) << "bracelet " << k;
    }
    // Handing out the reward also ends the salon's registration as listener.
    EXPECT_EQ(velmoraRewardListener, nullptr);
    // A second salon reads the keys anew, so missing badges here show that the unlock was stored
    // and not just drawn on the first screen.
    Nail_Salon* again = openSalon();
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FALSE(again->polishBadges[k]->isVisible()) << "a fresh visit, polish " << k;
        EXPECT_EQ(again->braceletBadges[k]->isVisible(), k >= 3) << "a fresh visit, bracelet " << k;
    }
}

TEST_F(NailSalonLockTest, ARewardAfterTheScreenHasGoneReachesNobody) {
    Nail_Salon* s = atPolishWithLocks();
    release(s->polishThumbs[3]);
    ASSERT_TRUE(popupOpen(s));
    step(40);
    release(s->unlockWatch);
    // Another scene replaces the salon while the reward is still awaited. From here the test reads
    // only the global listener and the stored keys, not `s`.
    runScene(Scene::create());
    step(2);
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the registration ends with the screen";
    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    step();
    EXPECT_EQ(stored("NailPolishLockOpen%d", 3), -99);
}

// N2: a locked bracelet tapped while another is worn does not take the gem stage's layout.
TEST_F(NailSalonLockTest, ALockedBraceletIsNeverChosen) {
    Nail_Salon* s = atPolishWithLocks();
    // The player paints with polishes 1 and 2, which carry no badge, so it gets through this stage
    // with the locks on.
    playUpTo(9);
    waitFor([s] { return s->StepState == 14 && s->TouchLock == 0 && idle(s->braceletThumbs[1]); }, "bracelets");
    down(centreOf(s->braceletThumbs[1]));
    move(onWindow({361, 886}));
    up(onWindow({361, 886}));
    waitFor([s] { return s->doneStage == 3 && s->TouchLock == 0; }, "the bracelet worn");
    // Pages count from 0, so one press of Next leads to page 1, where bracelet 3 lies.
    release(s->braceletNext);
    waitFor([s] { return s->TouchLock == 0 && idle(s->braceletThumbs[3]) && idle(s->braceletNext); }, "page 1");
    release(s->braceletThumbs[3]);
    EXPECT_TRUE(popupOpen(s));
    EXPECT_EQ(s->chosenBracelet, 1);
    release(s->unlockClose);
    // The dim standing at {3840, 5120} marks the pop-up as closed. Until then it takes every
    // touch, and the tap on the done button would be lost.
    waitFor([s] { return s->unlockDim->getPosition() == Vec2{3840, 5120}; }, "the pop-up closed");
    release(s->doneButton);
    waitFor([s] { return s->StepState == 17; }, "the gems");
    EXPECT_EQ(s->gemSlotsNeeded, 1) << "bracelet 1's one slot";
}
