// The dress-up as built: its top bar, the puppy with every wearable slot hidden, the nodes in
// their places, the intro and its lock, and the slot dump.
#include "tests/dressup/dressup_fixture.h"

#include "engine/analytics.h"
#include "engine/log.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"

using namespace engine;

// Reads the screen straight after it opens, before the intro has run, so the values are the parked
// ones: touches locked, the pop-up and thumbnails at scale 0, and carpets, bowls and badges
// invisible. The later tests open the same screen and look at its picture names, its slot dump and
// the time at which the lock lets a tap through.
TEST_F(DressupTest, BuildsItsBarPuppyAndPanelsParkedUntilTheirTime) {
    PuppyDressup* d = openDressup();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Analytics::calls().back(), (AnalyticsCall{"screen", "PuppyDressupViewScreen", "PuppyDressupViewScreen"}));
    ASSERT_NE(PuppyDessup_Coin, nullptr);
    EXPECT_EQ(PuppyDessup_Coin->getParent(), d);
    EXPECT_EQ(PuppyDessup_Coin->nextButton->getPosition(), (Vec2{452, -9720}));
    EXPECT_EQ(PuppyDessup_Coin->youtubeButton->getPosition(), (Vec2{352, 972}));
    EXPECT_EQ(d->touchLock, 1);
    EXPECT_EQ(d->puppyNumber, 4);
    EXPECT_EQ(d->puppy->getFile(), "puppy_04.json");
    EXPECT_EQ(d->puppy->getTimeScale(), 0.4f);
    ASSERT_NE(d->puppy->getCurrent(1), nullptr);
    EXPECT_EQ(d->puppy->getCurrent(1)->animation, "normal_animation");
    ASSERT_EQ(d->puppy->getSlots().size(), 41u);
    // Wearing an item means raising its slot's alpha, so a slot left visible here would dress the
    // puppy in something the child has not chosen.
    for (const SkeletonSlot& slot : d->puppy->getSlots()) EXPECT_EQ(slot.color.a, 0.f) << slot.name;
    EXPECT_EQ(d->itemPanel->getPosition(), (Vec2{1381, 516}));
    EXPECT_FALSE(d->nextPageButton->isVisible());
    EXPECT_EQ(d->doneButton->getPosition(), (Vec2{524, 1480}));
    EXPECT_EQ(d->dimButton->getPosition(), (Vec2{3840, 5120}));
    EXPECT_EQ(d->popupLayer->getScale(), 0.f);
    // Items count from 1 to 10 and categories from 1 to 6, and both are used directly as indexes.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(d->carpets[i]->isVisible());
        EXPECT_FALSE(d->bowls[i]->isVisible());
        EXPECT_FALSE(d->lockBadges[i]->isVisible()) << "no rewarded video has loaded";
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(d->itemThumbs[c][i]->getScale(), 0.f);
    }
    EXPECT_EQ(d->lockBadges[1]->getPosition(), (Vec2{2000, 2000}));
    EXPECT_EQ(d->lockBadges[3]->getPosition(), (Vec2{699, 511}));
    EXPECT_EQ(d->itemThumbs[2][7]->getPosition(), (Vec2{687, 629}));
}

// Picture names and slot names pad differently. Pictures put a 0 before the number whatever its
// length, so 9 gives 09 and 10 gives 010, while slotName() pads to two digits, so 9 gives 09 and
// 10 gives 10.
TEST_F(DressupTest, TenthItemsCarryZeroTenAndEachPuppyItsOwnSkeleton) {
    PuppyDressup* d = openDressup(2);
    EXPECT_EQ(d->puppy->getFile(), "puppy_02.json");
    EXPECT_EQ(d->itemThumbs[6][10]->getPictureName(), "Zub_Panel_Bowl_010.png");
    EXPECT_EQ(d->itemThumbs[5][9]->getPictureName(), "Zub_Panel_goggles_09.png");
    EXPECT_EQ(d->carpets[10]->getPictureName(), "Zub_carpet_use_010.png");
    EXPECT_EQ(d->bowls[10]->getPictureName(), "Zub_Bowl_Use_010.png");
    EXPECT_EQ(PuppyDressup::slotName("Dress", 10), "Dress_10");
    EXPECT_EQ(PuppyDressup::slotName("Cap", 9), "Cap_09");
}

TEST_F(DressupTest, LogsEverySlotAndAnimationOfTheSkeleton) {
    // The dump is written while the screen opens, so the log has to be emptied before that and not
    // after.
    Log::instance().clear();
    PuppyDressup* d = openDressup(1);
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start of the text, which makes
    // this a prefix test.
    for (const LogLine& l : Log::instance().lines())
        if (l.text.rfind("CharacterPuppy->", 0) == 0) lines.push_back(l.text);
    // 41 slot lines and one line for the animation, which comes last at index 41.
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[0], "CharacterPuppy->findSlot(\"Dress_01\")->color.a=0;");
    EXPECT_EQ(lines[10], "CharacterPuppy->findSlot(\"Belt 00\")->color.a=0;");
    EXPECT_EQ(lines[40], "CharacterPuppy->findSlot(\"Goggles_10\")->color.a=0;");
    EXPECT_EQ(lines[41], "CharacterPuppy->setAnimation(0,normal_animation,true);");
    EXPECT_EQ(d->puppy->slotNames().size(), 41u);
}

TEST_F(DressupTest, TheCategoryButtonsFlyInAndNoTouchCountsBeforeTwoSeconds) {
    PuppyDressup* d = openDressup();
    AudioLog::clear();
    advance(1.0);
    // This tap comes at 1.0 s. It must leave no trace, which the check for category 0 further down
    // confirms.
    tapAt(centreOf(d->categoryButtons[1]));  // still on its way up
    advance(0.8);
    EXPECT_EQ(plays("woosh.mp3"), 6);
    // The buttons stand 126 apart from x 68, so the first rests at 68 and the sixth at 68 + 5 *
    // 126 = 698.
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(d->categoryButtons[c]->getPosition(), (Vec2{68.f + 126.f * static_cast<float>(c - 1), 61})) << c;
    // At 1.0 + 0.8 = 1.8 s the buttons have arrived, so only the lock can be what refuses this
    // tap. The same tap after waitForIntro() selects category 2.
    tapNode(d->categoryButtons[2]);
    EXPECT_EQ(d->currentCategory, 0) << "the lock holds until 2.0 s";
    waitForIntro();
    tapNode(d->categoryButtons[2]);
    EXPECT_EQ(d->currentCategory, 2);
}
