// The dress-up's play: what a category, a page turn and an item tap do, the locks, the reward,
// the done check and the end.
#include "tests/dressup/dressup_fixture.h"

#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"

#include <climits>

using namespace engine;

namespace {

struct LockCase {
    bool lockAtBuild;
    bool lockAtTap;
    int stored;  // -1: the key is absent
    int item;
    bool locked;
};

std::string caseName(const LockCase& c) {
    return std::string(c.lockAtBuild ? "loadedAtBuild" : c.lockAtTap ? "loadedLater" : "neverLoaded") + "_stored" +
           (c.stored < 0 ? std::string("Absent") : std::to_string(c.stored)) + "_item" + std::to_string(c.item);
}

std::vector<LockCase> lockCases() {
    std::vector<LockCase> cases;
    const std::pair<bool, bool> loaded[] = {{false, false}, {false, true}, {true, true}};
    for (auto [atBuild, atTap] : loaded)
        for (int stored : {-1, 0, 1, 2})
            for (int item : {1, 2, 3, 10})
                cases.push_back({atBuild, atTap, stored, item, atTap && stored <= 0 && item >= 3});
    return cases;
}

class DressupLockTest : public DressupTest, public ::testing::WithParamInterface<LockCase> {};

}  // namespace

// Items 3..10 carry a badge while a video has loaded and the category's key reads 0; the badges
// follow the key and LockManage as they are at the category tap.
TEST_P(DressupLockTest, ABadgedItemOpensThePopupAndAnOpenOneIsWorn) {
    const LockCase c = GetParam();
    if (c.stored >= 0) store(3, c.stored);
    LockManage = c.lockAtBuild;
    PuppyDressup* d = openDressup();
    waitForIntro();
    LockManage = c.lockAtTap;
    showItem(3, c.item);
    EXPECT_EQ(d->lockBadges[c.item]->isVisible(), c.locked);
    tapNode(d->itemThumbs[3][c.item]);
    EXPECT_EQ(d->selectedItem, c.item);
    if (c.locked) {
        EXPECT_EQ(d->touchLock, 0) << "a locked tap sets no lock";
        EXPECT_EQ(d->categoryUsed[3], 0);
        advance(0.6);
        EXPECT_TRUE(popupOpen());
        EXPECT_EQ(d->popupLayer->getScale(), 1.f);
    } else {
        EXPECT_EQ(d->categoryUsed[3], 1);
        advance(0.9);
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(d->puppy->findSlot(PuppyDressup::slotName("Cap", c.item))->color.a, 1.f);
    }
    EXPECT_EQ(stored(3), c.stored < 0 ? 0 : c.stored) << "only a reward writes the key";
}

INSTANTIATE_TEST_SUITE_P(Table, DressupLockTest, ::testing::ValuesIn(lockCases()),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return caseName(info.param); });

namespace {

struct WearCase {
    int category;
    int item;
};

class DressupWearTest : public DressupTest, public ::testing::WithParamInterface<WearCase> {};

std::vector<WearCase> wearCases() {
    std::vector<WearCase> cases;
    for (int c = 1; c <= 6; ++c)
        for (int i : {1, 9, 10}) cases.push_back({c, i});
    return cases;
}

}  // namespace

// Each category puts one item on its slot family (or shows one sprite) and takes off the one
// worn before; "Belt 00" never shows.
TEST_P(DressupWearTest, TheSecondItemReplacesTheFirst) {
    const WearCase w = GetParam();
    PuppyDressup* d = openDressup(1 + w.item % 4);
    waitForIntro();
    applyItem(w.category, 4);
    dressup::expectWearing(d, w.category, 4);
    AudioLog::clear();
    applyItem(w.category, w.item);
    dressup::expectWearing(d, w.category, w.item);
    EXPECT_EQ(playsStartingWith("appreciation_sound_"), 1);
    EXPECT_EQ(playsStartingWith("magical_sound_"), 1);
    EXPECT_NE(d->rewardParticle, nullptr);
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(d->categoryUsed[c], c == w.category ? 1 : 0) << c;
}

INSTANTIATE_TEST_SUITE_P(Table, DressupWearTest, ::testing::ValuesIn(wearCases()),
                         [](const ::testing::TestParamInfo<WearCase>& info) {
                             return "category" + std::to_string(info.param.category) + "_item" +
                                    std::to_string(info.param.item);
                         });

TEST_F(DressupTest, ACategoryTapHoldsTheLockTwoSecondsAndAPageTurnOnePointThree) {
    PuppyDressup* d = openDressup();
    waitForIntro();
    tapNode(d->categoryButtons[4]);
    ASSERT_EQ(d->touchLock, 1);
    EXPECT_EQ(plays("panel_come.mp3"), 1);
    int frames = 1;  // the release frame of the tap
    while (d->touchLock != 0 && frames < 300) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 121, 2);
    EXPECT_EQ(d->itemPanel->getPosition(), (Vec2{681, 516}));
    EXPECT_TRUE(d->nextPageButton->isVisible());
    EXPECT_FALSE(d->previousPageButton->isVisible());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(d->itemThumbs[4][i]->getScale(), 1.f) << i;

    tapNode(d->nextPageButton);
    frames = 1;
    while (d->touchLock != 0 && frames < 300) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 79, 2);
    EXPECT_FALSE(d->nextPageButton->isVisible());
    EXPECT_TRUE(d->previousPageButton->isVisible());
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(d->itemThumbs[4][i]->getScale(), i > 5 ? 1.f : 0.f) << i;
    tapNode(d->previousPageButton);
    ASSERT_TRUE(dressup::waitForThumb(*this, 4, 1));
    EXPECT_TRUE(d->nextPageButton->isVisible());
    EXPECT_EQ(d->itemThumbs[4][6]->getScale(), 0.f);
    // A second category opens page one again and the panel stays in.
    tapNode(d->categoryButtons[1]);
    EXPECT_EQ(plays("panel_come.mp3"), 1);
}

TEST_F(DressupTest, AThumbnailStillGrowingCannotBeTapped) {
    PuppyDressup* d = openDressup();
    waitForIntro();
    tapNode(d->categoryButtons[2]);
    Sprite* thumb = d->itemThumbs[2][1];
    waitFor([thumb] { return thumb->getScale() > 0.5f; }, "the pop-in");
    ASSERT_LT(thumb->getScale(), 1.f);
    d->touchLock = 0;  // as if the lock had let go while the thumbnail grows
    tapNode(thumb);
    EXPECT_EQ(d->categoryUsed[2], 0);
    EXPECT_EQ(d->selectedItem, 0);
}

TEST_F(DressupTest, TheDoneButtonComesAfterTheSixthCategoryAndEndsTheActivity) {
    PuppyDressup* d = openDressup();
    waitForIntro();
    for (int c = 1; c <= 5; ++c) applyItem(c, 1);
    applyItem(1, 2);
    advance(2);
    EXPECT_EQ(d->doneButton->getPosition(), (Vec2{524, 1480})) << "Bowl was never used";
    showItem(6, 1);
    tapNode(d->itemThumbs[6][1]);
    advance(0.84 + 0.4);
    EXPECT_EQ(d->doneButton->getPosition(), (Vec2{524, 1480})) << "it waits 0.5 s after the check";
    advance(0.3);
    EXPECT_TRUE(d->doneButton->isMoving());
    EXPECT_EQ(d->doneState, 0);
    tapNode(d->doneButton);
    EXPECT_EQ(d->doneState, 0) << "not tappable on its way in";
    ASSERT_TRUE(waitFor([d] { return d->doneState == 1; }, "the done button"));
    EXPECT_EQ(d->doneButton->getPosition(), (Vec2{524, 980}));
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(d->categoryUsed[c], 2);

    tapNode(d->doneButton);
    EXPECT_EQ(d->doneState, 2);
    advance(2.5);
    EXPECT_EQ(PuppyDessup_Coin->nextButton->getPosition(), (Vec2{452, 972}));
    EXPECT_EQ(d->doneButton->getPosition(), (Vec2{524, 1480}));
    EXPECT_EQ(d->itemPanel->getPosition(), (Vec2{1381, 516}));
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(d->categoryButtons[c]->getPositionY(), -439.f) << c;
    // Every later touch is ignored; the puppy keeps what it wears.
    d->categoryButtons[3]->setPositionY(61);
    tapNode(d->categoryButtons[3]);
    EXPECT_EQ(d->currentCategory, 6);
    EXPECT_EQ(d->touchLock, 1);
    EXPECT_TRUE(d->bowls[1]->isVisible());
}

// R2 and R6: all six used again re-runs the entrance beside the first; a done tap while that
// entrance is still due ends the activity for good.
TEST_F(DressupTest, ADoneTapDuringAReRunEntranceStopsIt) {
    PuppyDressup* d = openDressup();
    waitForIntro();
    for (int c = 1; c <= 6; ++c) applyItem(c, 1);
    ASSERT_TRUE(waitFor([d] { return d->doneState == 1; }, "the done button"));
    for (int c = 1; c <= 5; ++c) applyItem(c, 2);
    showItem(6, 2);
    tapNode(d->itemThumbs[6][2]);
    advance(0.9);
    EXPECT_EQ(d->categoryUsed[1], 2) << "the check ran again";
    EXPECT_EQ(d->doneState, 1);
    waitFor([d] { return d->touchLock == 0; }, "the lock");
    tapNode(d->doneButton);
    ASSERT_EQ(d->doneState, 2);
    advance(3);
    EXPECT_EQ(d->doneButton->getPosition(), (Vec2{524, 1480}));
    EXPECT_EQ(d->doneState, 2);
}

// Counts only a hand-edited settings file could hold still read as open when non-zero.
TEST_F(DressupTest, ANegativeOrLargestStoredCountOpensItsCategory) {
    store(1, -7);
    store(2, INT_MAX);
    LockManage = true;
    PuppyDressup* d = openDressup();
    waitForIntro();
    for (int c : {1, 2}) {
        showItem(c, 3);
        EXPECT_FALSE(d->lockBadges[3]->isVisible()) << c;
    }
    showItem(3, 3);
    EXPECT_TRUE(d->lockBadges[3]->isVisible());
}
