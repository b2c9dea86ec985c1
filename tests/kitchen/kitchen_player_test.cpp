// The automated player: the kitchen as a child plays it, for each puppy, from the tap on its
// icon in the activity list through its dishes to Next.
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/ActivitySwitch.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/banner_squeeze.h"
#include "tests/support/java_half.h"
#include "tests/support/player_walk.h"

#include <algorithm>
#include <vector>

using namespace engine;
using testsupport::PlayerWalk;

namespace {

class KitchenPlayerTest : public KitchenTest, public ::testing::WithParamInterface<PlayerWalk> {};

}  // namespace

TEST_P(KitchenPlayerTest, ServesThePastriesAndTheCookiesFromTheActivityList) {
    const PlayerWalk walk = GetParam();
    // The banner height is set before the list is built, so it is in force when the kitchen opens.
    if (walk.banner) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner));
    }
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    auto* list = dynamic_cast<LevelScreenScroll*>(screenLayerOf(scene()));
    ASSERT_NE(list, nullptr);
    ui::ScrollView* scroll = list->levelScroll;
    // The tap below uses a fixed point, so the list must have stopped scrolling or the icon would
    // not be under the finger.
    waitFor([scroll] { return scroll->getNumberOfRunningActions() == 0 && !scroll->isAutoScrolling(); },
            "the list to scroll to its top");
    tap(503, 561.5f);
    EXPECT_EQ(LEVELNO, 2);
    ASSERT_TRUE(waitFor([this] { return screenName() == "Eating_View"; }, "the kitchen"));
    // A redraw between the two dishes.
    scriptDraws({3, 3, 1});
    Eating_View* k = kitchen();
    if (walk.banner) {
        // The squeeze arrives some time after the kitchen does. Waiting for it means the dishes
        // are played on the scaled layer.
        ASSERT_TRUE(waitFor([k] { return k->getScaleY() < 1.f; }, "the banner squeeze", 2));
    }

    ASSERT_TRUE(tapAskedDish());
    EXPECT_EQ(k->currentDish, 3);
    ASSERT_TRUE(playPlatePieces(true));
    ASSERT_TRUE(tapAskedDish());
    EXPECT_EQ(k->currentDish, 1);
    EXPECT_EQ(k->dishesStarted, 2);
    ASSERT_TRUE(playPlatePieces(false));
    // Read right after the last lift, which is the starting point for the timing below.
    const double plateLeft = director()->getTotalTime();
    ASSERT_TRUE(waitFor([k] { return k->dishesStarted == 3; }, "the third draw", 3));
    // 2.3 - 1/60 is about 2.283 s. The tolerance of a millionth of a second means that a single
    // frame more or less fails the test.
    EXPECT_NEAR(director()->getTotalTime() - plateLeft, 2.3 - 1.0 / 60, 1e-6)
        << "2.3 s after the cookies' ToolOut step 1, which ran in the fifth cookie's drop, a frame before the lift";
    EXPECT_EQ(k->touchState, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, KitchenPlayerTest,
                         ::testing::Values(PlayerWalk{1, nullptr}, PlayerWalk{2, "96"}, PlayerWalk{3, nullptr},
                                           PlayerWalk{4, nullptr}),
                         testsupport::playerWalkName);

namespace {

// One complete walk through six dishes. Either the draws are scripted or the seed decides the
// order, and the expected checks differ accordingly.
struct FullWalk {
    const char* name;
    int puppy;
    const char* banner;             // the banner height the ad SDK answers; null: none
    std::vector<int> draws;         // scripted draws over 1..6; empty: the seed's order
    unsigned seed;
    bool lockedFlavour;             // a video loaded before the kitchen: flavour 2 is unlocked by Watch
    friend void PrintTo(const FullWalk& w, std::ostream* os) { *os << w.name; }
};

class KitchenWalkTest : public KitchenTest, public ::testing::WithParamInterface<FullWalk> {};

}  // namespace

TEST_P(KitchenWalkTest, PlaysEverySixDishesToTheNextActivity) {
    const FullWalk walk = GetParam();
    const bool java = walk.banner || walk.lockedFlavour;
    if (java) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner ? walk.banner : "0"));
    }
    Random::seed(walk.seed);
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    if (walk.lockedFlavour) {
        // After this reward and one frame LockManage is on, before the kitchen is opened. The lock
        // badge on flavour 2 is checked further down.
        ASSERT_EQ(testsupport::JavaHalf::fireRewards({"L"}), "");
        step();
        ASSERT_TRUE(LockManage);
    }
    KitchenPlayer player(*this);
    ASSERT_TRUE(player.tapKitchenIcon());
    if (!walk.draws.empty()) scriptDraws(walk.draws);
    if (walk.banner) {
        // Checks the squeeze at the end of each frame, not just once, so a layer that springs back
        // to full height during a dish is noticed. The kitchen is tested for null because the hook
        // keeps running after the screen has changed.
        director()->addFrameEndHook([this] {
            if (kitchen()) {
                EXPECT_LT(kitchen()->getScaleY(), 1.f) << "the banner squeeze";
            }
        });
        step();
    }
    KitchenChoices choices;
    if (walk.lockedFlavour) {
        ASSERT_TRUE(kitchen()->flavourLocks[2]->isVisible());
        choices.flavour = 2;
        // Called by the player after it taps Watch; the reward makes the badges disappear, which
        // the player is waiting for.
        choices.afterWatch = [] { EXPECT_EQ(testsupport::JavaHalf::fireRewards({"E"}), ""); };
    }

    // The kitchen is already open here, so the player goes straight to the dishes.
    const KitchenPlay play = playKitchen(*this, choices);
    ASSERT_FALSE(HasFailure());
    if (!walk.draws.empty()) {
        // The script 3, 3, 1, 6, 6, 2, 5, 4 has eight draws for six dishes: the second 3 and the
        // second 6 are drawn again, leaving 3, 1, 6, 2, 5, 4.
        EXPECT_EQ(play.dishes, (std::vector<int>{3, 1, 6, 2, 5, 4}));
    }
    std::vector<int> sorted = play.dishes;
    std::sort(sorted.begin(), sorted.end());
    // For seeded walks the order is free, but each of the six dishes must come exactly once.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The same exact counts hold for all four walks, with and without the banner, so a change in
    // the rubbing distance or in the finger's path shows up here.
    EXPECT_EQ(play.stirMoves, 98);
    EXPECT_EQ(play.grateMoves, 125);
    if (walk.lockedFlavour) {
        // The unlock must also be stored, not merely shown on the screen.
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("item_0"), 1);
    }
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 3);
}

// Between them the rows cover four puppies, a scripted order, two squeezed layouts and the flavour
// unlocked by a video.
INSTANTIATE_TEST_SUITE_P(
    EveryPuppy, KitchenWalkTest,
    ::testing::Values(FullWalk{"puppy1_scripted", 1, nullptr, {3, 3, 1, 6, 6, 2, 5, 4}, 1, false},
                      FullWalk{"puppy2_seed_banner", 2, "96", {}, 7, false},
                      FullWalk{"puppy3_lockedFlavour", 3, nullptr, {}, 3, true},
                      FullWalk{"puppy4_seed_banner", 4, "96", {}, 11, false}),
    [](const ::testing::TestParamInfo<FullWalk>& info) { return std::string(info.param.name); });
