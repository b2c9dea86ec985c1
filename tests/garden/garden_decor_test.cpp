// The decoration: the category table for items 1, 9 and 10, paging and its greyed arrows, the
// Done buttons, the locks, the unlock pop-up's buttons and the reward.
#include "tests/garden/garden_fixture.h"
#include "tests/garden/garden_player.h"

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/java_half.h"

#include <vector>

using namespace engine;

namespace {

using G = PuppyMessyGardenView;
using SpriteOf = Sprite* (*)(G*);

// One decoration category: what a chosen item must change and which Done it brings. The getters
// take the garden because the sprites exist only once it is open.
struct Category {
    int c;
    // A printf format: category 1 with item 9 gives wall9xwtusexwt.png, and category 5 with item
    // 10 gives 051_010usexwt.png.
    const char* picture;  // %d: the item
    // Sprites that must carry the picture: the one on the house and its small copy in the
    // overview. The box category has the overview one alone.
    std::vector<SpriteOf> targets;
    std::vector<SpriteOf> shown;
    // The address of the category's counter, which must be at least 1 after a choice. It is null
    // for pot and box, whose rows have no counter to check.
    int* (*flag)(G*);
    SpriteOf done;
    Vec2 donePlace;
};

// The rows stand in category order without gaps, because the test finds its row at index c - 1.
const std::vector<Category>& categories() {
    static const std::vector<Category> all = {
        {1, "wall%dxwtusexwt.png", {[](G* g) { return g->houseWall; }, [](G* g) { return g->overviewWall; }},
         {[](G* g) { return g->houseDoor; }, [](G* g) { return g->houseWall; }, [](G* g) { return g->houseMainDoor; }},
         [](G* g) { return &g->wallChosen; }, [](G* g) { return g->houseItemDone; }, {687, 228}},
        {2, "Roof_Use%dxwt.png", {[](G* g) { return g->houseRoof; }, [](G* g) { return g->overviewRoof; }},
         {[](G* g) { return g->houseRoof; }}, [](G* g) { return &g->roofChosen; }, [](G* g) { return g->houseItemDone; },
         {687, 228}},
        {3, "Door_Use%dxwt.png", {[](G* g) { return g->houseMainDoor; }, [](G* g) { return g->overviewMainDoor; }},
         {[](G* g) { return g->houseMainDoor; }, [](G* g) { return g->houseRoof; }}, [](G* g) { return &g->doorChosen; },
         [](G* g) { return g->houseItemDone; }, {687, 228}},
        {4, "Flower_Use%dxwt.png", {[](G* g) { return g->houseFlower; }, [](G* g) { return g->overviewFlower; }},
         {[](G* g) { return g->houseFlower; }}, [](G* g) { return &g->flowerChosen; },
         [](G* g) { return g->houseItemDone; }, {687, 228}},
        {5, "051_0%dusexwt.png", {[](G* g) { return g->housePot; }, [](G* g) { return g->overviewPot; }},
         {[](G* g) { return g->housePot; }}, nullptr, [](G* g) { return g->potDone; }, {687, 258}},
        {6, "%d_newboxusedecoxwt.png", {[](G* g) { return g->boxDecoOverview; }}, {}, nullptr,
         [](G* g) { return g->boxDone; }, {687, 220}},
    };
    return all;
}

struct ItemCase {
    int c;
    int item;
    // Lets the test framework print a failing parameter as category and item instead of raw bytes.
    friend void PrintTo(const ItemCase& i, std::ostream* os) { *os << "category " << i.c << " item " << i.item; }
};

class GardenDecorTest : public GardenAtStepTest {
protected:
    // The strip of category c open on its first page, the lock free.
    G* openStrip(int c) {
        G* g = nullptr;
        // Categories 1 to 4 are reached through the tabs at step 54. Pot and box have no tab here;
        // their strips open in the course of the garden, so it is played until category is 5 or
        // boxState is 3. Null means the garden got stuck on the way.
        if (c <= 4) {
            g = playTo(54, [](G* g) -> Node* { return g->categoryTab[4]; });
            if (!g) return nullptr;
            tapAt(centreOf(g->categoryTab[c]));
        } else {
            g = openGarden();
            if (!g) return nullptr;
            const bool box = c == 6;
            if (!playGardenUntil(*this, [g, box] { return box ? g->boxState == 3 : g->category == 5; }).stuck.empty())
                return nullptr;
        }
        if (!waitFor([g] { return g->touchLock == 0; }, "the strip", 5)) return nullptr;
        // The lock can be free before the last thumbnails and arrows have arrived, and a tap must
        // not meet them on the move.
        advance(1.5);
        return g;
    }
    void tapItem(G* g, int c, int item) {
        tapAt(centreOf((*g->stripOf(c))[item]) + Vec2{4, 3});
    }
    // Pages the open strip of category c to the page of `item`.
    void pageTo(G* g, int c, int item) {
        // Four items to a page, counted from 0: item 4 is on page 0, item 5 on page 1, items 9 and
        // 10 on page 2. The page is written directly and then laid out by the garden's own paging
        // method, so no arrow has to be tapped.
        g->stripPage = (item - 1) / 4;
        g->Call_Next_Prev_Action(*g->stripOf(c));
        advance(0.4);
    }
};

class GardenCategoryTest : public GardenDecorTest, public ::testing::WithParamInterface<ItemCase> {};

}  // namespace

TEST_P(GardenCategoryTest, AnItemPutsItsPictureOnTheHouseAndBringsItsDone) {
    const ItemCase ic = GetParam();
    const Category& row = categories()[static_cast<std::size_t>(ic.c - 1)];
    G* g = openStrip(ic.c);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->category, ic.c);
    pageTo(g, ic.c, ic.item);
    // The strip was paged first, since an item on another page could not be tapped.
    tapItem(g, ic.c, ic.item);
    char picture[64];
    std::snprintf(picture, sizeof picture, row.picture, ic.item);
    for (SpriteOf t : row.targets) EXPECT_EQ(t(g)->getPictureName(), picture);
    for (SpriteOf s : row.shown) EXPECT_TRUE(s(g)->isVisible());
    EXPECT_EQ(g->chosenItem, ic.item);
    if (row.flag) {
        // At least 1 and not exactly 1, because the counter can go higher, as the door's does once
        // the decoration's Done is out.
        EXPECT_GE(*row.flag(g), 1);
    }
    EXPECT_EQ(row.done(g)->getPosition(), row.donePlace);
    // The choice takes the lock so that a second tap cannot interfere, and gives it back within
    // half a second.
    EXPECT_EQ(g->touchLock, 1);
    advance(0.5);
    EXPECT_EQ(g->touchLock, 0);
}

// Items 1 and 10 are the ends of a strip, and 9 is the first on the last page. Items 9 and 10 also
// cover the step from one digit to two in the picture name.
INSTANTIATE_TEST_SUITE_P(Items, GardenCategoryTest,
                         ::testing::Values(ItemCase{1, 1}, ItemCase{1, 9}, ItemCase{1, 10}, ItemCase{2, 1},
                                           ItemCase{2, 10}, ItemCase{3, 9}, ItemCase{4, 10}, ItemCase{5, 1},
                                           ItemCase{5, 10}, ItemCase{6, 1}, ItemCase{6, 10}),
                         [](const auto& info) {
                             return "category" + std::to_string(info.param.c) + "_item" + std::to_string(info.param.item);
                         });

TEST_F(GardenDecorTest, ThePagesGoFromZeroToTwoAndTheGreyedArrowsRefuse) {
    G* g = openStrip(1);
    ASSERT_NE(g, nullptr);
    // Opening the strip may have logged pages already; the counts at the end are for the taps
    // below alone.
    Log::instance().clear();
    // A tapped arrow wobbles for a moment. Waiting until it rests makes sure a refusal comes from
    // the grey state and not from the wobble.
    auto tapArrow = [this](Sprite* arrow) {
        waitFor([arrow] { return idle(arrow); }, "the arrow's jelly", 2);
        tapAt(centreOf(arrow));
    };
    // An opacity of 150 is the greyed arrow and 255 the live one.
    EXPECT_EQ(g->prevPageArrow->getOpacity(), 150);
    tapArrow(g->prevPageArrow);
    EXPECT_EQ(g->stripPage, 0) << "the greyed arrow refuses";
    tapArrow(g->nextPageArrow);
    tapArrow(g->nextPageArrow);
    EXPECT_EQ(g->stripPage, 2);
    EXPECT_EQ(g->nextPageArrow->getOpacity(), 150);
    advance(0.4);
    EXPECT_TRUE(g->wallThumb[9]->isVisible() && g->wallThumb[10]->isVisible());
    EXPECT_FALSE(g->wallThumb[5]->isVisible());
    tapArrow(g->nextPageArrow);
    EXPECT_EQ(g->stripPage, 2);
    EXPECT_EQ(Log::instance().count("PuppyMessyGardenView", "item_count_no 1"), 1u);
    // Still one entry after the third tap on the next arrow, so the refused tap did not turn the
    // page again.
    EXPECT_EQ(Log::instance().count("PuppyMessyGardenView", "item_count_no 2"), 1u);
}

TEST_F(GardenDecorTest, TheDecorDoneComesOnlyAfterAllFourInAnyOrderAndAgainAfterANewDoor) {
    G* g = openStrip(3);
    ASSERT_NE(g, nullptr);
    // Opens the category's strip if it is not the open one and picks item 1. The first call, for
    // category 3, finds its strip open and skips the tabs.
    auto choose = [this, g](int c) {
        if (c != g->category) {
            // Being at height 95 is not enough: the fourth tab arrives last, so it must be at rest
            // too, and the lock must be free before a tab takes a tap.
            ASSERT_TRUE(waitFor([g] { return g->categoryTab[1]->getPositionY() == 95 && idle(g->categoryTab[4]) && g->touchLock == 0; },
                                "the tabs", 5));
            tapAt(centreOf(g->categoryTab[c]));
            ASSERT_TRUE(waitFor([g] { return g->touchLock == 0; }, "the strip", 5));
            advance(1.5);
        }
        tapItem(g, c, 1);
        advance(0.6);
    };
    auto houseDone = [this, g] {
        tapAt(centreOf(g->houseItemDone));
        ASSERT_TRUE(waitFor([g] { return g->touchLock == 0; }, "the tabs again", 5));
    };
    // Doors, walls, flowers and then roofs, deliberately not in tab order. At x -414 the button is
    // parked outside the screen, and 86 is its place in view.
    for (int c : {3, 1, 4}) {
        choose(c);
        EXPECT_EQ(g->decorDoneButton->getPosition(), (Vec2{-414, 240})) << "not yet after category " << c;
        houseDone();
    }
    choose(2);
    EXPECT_EQ(g->decorDoneButton->getPosition(), (Vec2{86, 240}));
    // The door was picked once only, so this 2 does not count picks.
    EXPECT_EQ(g->doorChosen, 2);
    houseDone();
    // Parked by hand, because a button still in view from the first time would let the last check
    // pass without a new arrival.
    g->decorDoneButton->setPosition(-414, 240);
    choose(3);
    EXPECT_EQ(g->decorDoneButton->getPosition(), (Vec2{86, 240})) << "a new door brings it again";
}

TEST_F(GardenDecorTest, TheDecorDoneFromAnOpenStripLeavesThePotStripOnItsFirstPage) {
    G* g = openStrip(1);
    ASSERT_NE(g, nullptr);
    // Marks all four categories as chosen, so that a single wall item is enough to bring the
    // decoration's Done.
    g->wallChosen = g->roofChosen = g->flowerChosen = 1;
    g->doorChosen = 1;
    // Moves to page 2 first; otherwise the page 0 expected at the end could simply be the page the
    // strip opened on.
    pageTo(g, 1, 9);
    tapItem(g, 1, 9);
    ASSERT_EQ(g->decorDoneButton->getPosition(), (Vec2{86, 240}));
    advance(0.6);
    tapAt(centreOf(g->decorDoneButton));
    EXPECT_EQ(g->stripPage, 0);
    EXPECT_EQ(g->nextPageArrow->getOpacity(), 255);
    EXPECT_EQ(g->prevPageArrow->getOpacity(), 150);
    EXPECT_EQ(g->category, 5);
}

TEST_F(GardenDecorTest, PagingThePotStripBringsItsThumbnailsBackAtFullScale) {
    G* g = openStrip(5);
    ASSERT_NE(g, nullptr);
    // The pot thumbnails first come in at 0.8. Turning a page and back shows them anew at 1.0.
    EXPECT_FLOAT_EQ(g->potThumb[1]->getScale(), 0.8f);
    tapAt(centreOf(g->nextPageArrow));
    waitFor([g] { return idle(g->prevPageArrow) && idle(g->nextPageArrow); }, "the jelly", 2);
    tapAt(centreOf(g->prevPageArrow));
    advance(0.5);
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(g->potThumb[k]->getScale(), 1.0f) << k;
}

namespace {

// One combination of lock setting and stored key, with the item tapped and whether the tap may put
// it on the house.
struct LockCase {
    const char* name;
    bool lockManage;
    // The key is stored after the strip has opened, so the garden can learn of it only at the tap.
    bool keyStored;
    int item;
    // True means the wall is changed and no pop-up opens; false means the reverse. The test checks
    // both sides against this one value.
    bool applied;
};

class GardenLockTest : public GardenDecorTest, public ::testing::WithParamInterface<LockCase> {};

}  // namespace

TEST_P(GardenLockTest, ALockedItemOpensThePopupAndAStoredKeyUnlocksTheStrip) {
    const LockCase lc = GetParam();
    // Set before the garden opens, so that the setting is already in force while its strips are
    // built.
    LockManage = lc.lockManage;
    G* g = openStrip(1);
    ASSERT_NE(g, nullptr);
    if (lc.keyStored) UserDefault::getInstance()->setBoolForKey("Item_Unlock_1", true);
    tapItem(g, 1, lc.item);
    EXPECT_EQ(g->wallChosen == 1, lc.applied);
    advance(0.8);
    // Open means full scale and position (0, 0) together; a pop-up that was never opened or was
    // closed fails one of the two.
    EXPECT_EQ(g->unlockPopup->getScale() == 1.f && g->unlockPopup->getPosition() == Vec2{}, !lc.applied);
    if (lc.keyStored) {
        for (int k = 1; k <= 10; ++k) EXPECT_FALSE(g->lockBadge[1][k]->isVisible()) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, GardenLockTest,
                         ::testing::Values(LockCase{"noVideoItem3", false, false, 3, true},
                                           LockCase{"videoItem1", true, false, 1, true},
                                           LockCase{"videoItem3", true, false, 3, false},
                                           LockCase{"videoItem3KeyFoundAtTheTap", true, true, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GardenDecorTest, ThePopupsButtonsTheirCooldownAndTheReward) {
    LockManage = true;
    G* g = openStrip(1);
    ASSERT_NE(g, nullptr);
    tapItem(g, 1, 3);
    advance(0.8);
    tapAt(centreOf(g->unlockCloseButton));
    EXPECT_EQ(g->popupButtonTag, 2);
    advance(0.4);
    EXPECT_EQ(g->unlockPopup->getPosition(), (Vec2{2000, 2000})) << "close parks it";
    tapItem(g, 1, 3);
    // The cooldown after a pop-up button runs as an action on the background, so both nodes must
    // be at rest before the next button can answer.
    ASSERT_TRUE(waitFor([g] { return idle(g->gardenBg) && idle(g->unlockPopup); }, "the pop-up again", 3));
    AudioLog::clear();
    tapAt(centreOf(g->unlockWatchButton));
    EXPECT_EQ(velmoraRewardListener, static_cast<VelmoraRewardListener*>(g)) << "watch registers the garden";
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    // Within the 1 s cooldown on the background the close button, still shrinking, is refused.
    tapAt(centreOf(g->unlockCloseButton));
    // The button sound is the evidence: still one play, so the second tap was turned away before
    // it did anything.
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    advance(0.5);
    EXPECT_EQ(g->unlockPopup->getPosition(), Vec2{}) << "left at (0, 0), at scale 0";
    EXPECT_FLOAT_EQ(g->unlockPopup->getScale(), 0);

    // The reward unlocks the category open now, hides its badges, stores and flushes the key,
    // drops the listener and applies nothing.
    g->onUserEarnedReward();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_1"));
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(g->lockBadge[1][k]->isVisible()) << k;
    EXPECT_EQ(velmoraRewardListener, nullptr);
    // The item that led to the video is not remembered; the player has to tap it again.
    EXPECT_EQ(g->wallChosen, 0);
    tapItem(g, 1, 3);
    EXPECT_EQ(g->wallChosen, 1) << "the next tap applies it";
    EXPECT_EQ(g->overviewWall->getPictureName(), "wall3xwtusexwt.png");
}

TEST_F(GardenDecorTest, ARewardUnlocksTheOpenCategoryAndWithNoneOpenStoresNothing) {
    LockManage = true;
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    // No category is open yet, so the reward has nothing to unlock and none of the six keys may
    // appear.
    g->onUserEarnedReward();
    for (int c = 1; c <= 6; ++c)
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_" + std::to_string(c))) << c;
    // Written directly in place of opening the strip, since the reward looks at nothing but the
    // open category. Only key 4 and the badges of category 4 may change.
    g->category = 4;
    g->onUserEarnedReward();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_4"));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_1"));
    EXPECT_TRUE(g->lockBadge[1][3]->isVisible());
    EXPECT_FALSE(g->lockBadge[4][3]->isVisible());
}

TEST_F(GardenDecorTest, TheLockPathPlaysToNextWithTheWallUnlockedByAVideo) {
    LockManage = true;
    G* g = openGarden();
    ASSERT_NE(g, nullptr);
    GardenPlayOptions options;
    options.unlockWall = true;
    // Runs in place of the finished video. At that moment the garden must be the registered
    // listener, and the locked item must not be on the wall yet.
    options.earnReward = [g] {
        EXPECT_EQ(velmoraRewardListener, static_cast<VelmoraRewardListener*>(g));
        EXPECT_EQ(g->wallChosen, 0);
        g->onUserEarnedReward();
    };
    const GardenPlay play = playGardenWith(*this, options, [this] { return screenName() == "loading_screen_complete"; });
    ASSERT_EQ(play.stuck, "");
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_1"));
    EXPECT_EQ(LEVELNO, 4);
}

TEST_F(GardenDecorTest, ARewardFromAJavaThreadAfterTheGardenWasLeftReachesNoScreen) {
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
    LockManage = true;
    G* g = openStrip(1);
    ASSERT_NE(g, nullptr);
    tapItem(g, 1, 3);
    ASSERT_TRUE(waitFor([g] { return idle(g->gardenBg) && idle(g->unlockPopup); }, "the pop-up", 3));
    tapAt(centreOf(g->unlockWatchButton));
    ASSERT_EQ(velmoraRewardListener, static_cast<VelmoraRewardListener*>(g));
    // Leaves the garden while the video is still outstanding, so the reward below arrives with no
    // listener.
    LEVELNO = 1;
    ASSERT_TRUE(OpenLevel());
    step(2);
    ASSERT_EQ(screenName(), "bath_view");
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the destroyed garden took back its registration";
    ASSERT_EQ(testsupport::JavaHalf::fireRewards({"E"}), "");
    // A reward from Java takes effect on a later frame, so frames have to run before its absence
    // means anything.
    step(2);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_1"));
    EXPECT_TRUE(testsupport::JavaHalf::noPendingException());
}

TEST_F(GardenDecorTest, ARewardFromAJavaThreadTakesEffectAtTheNextFrame) {
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
    LockManage = true;
    G* g = openStrip(2);
    ASSERT_NE(g, nullptr);
    // Registers the garden directly, without going through the pop-up, because only the way from
    // the Java thread to the garden matters here.
    Velmora::setVelmoraRewardListener(g);
    ASSERT_EQ(testsupport::JavaHalf::fireRewards({"E"}), "");
    // The reward has been fired but no frame has run, so nothing may be stored yet; the step below
    // carries it out on the game's side.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_2")) << "not on the Java thread";
    step();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_2"));
    EXPECT_FALSE(g->lockBadge[2][5]->isVisible());
    EXPECT_EQ(velmoraRewardListener, nullptr);
}
