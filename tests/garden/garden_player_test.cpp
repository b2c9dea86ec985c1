// The automated player: the whole garden as a child plays it, for each puppy and once under the
// banner squeeze, from the tap on activity 3 in the activity list to the next activity.
#include "tests/garden/garden_fixture.h"
#include "tests/garden/garden_player.h"

#include "engine/log.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/player_walk.h"

using namespace engine;
using testsupport::PlayerWalk;

namespace {

class GardenPlayerTest : public GardenTest, public ::testing::WithParamInterface<PlayerWalk> {};

}  // namespace

TEST_P(GardenPlayerTest, PlaysTheWholeGardenToTheNextActivity) {
    const PlayerWalk walk = GetParam();
    if (walk.banner) squeezeBanner(walk.banner);
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    ASSERT_EQ(playGardenUntil(*this, [this] { return garden() != nullptr; }).stuck, "");
    EXPECT_EQ(LEVELNO, 3);
    ASSERT_NE(garden(), nullptr);
    EXPECT_EQ(WhichCharacter, walk.puppy);
    if (walk.banner) {
        advance(1.5);
        ASSERT_LT(garden()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }
    PuppyMessyGardenView* g = garden();
    const GardenPlay stats = playGardenUntil(*this, [g] { return g->puppy->isVisible(); });
    ASSERT_EQ(stats.stuck, "");
    // The decorated house on the overview, with the wall strip paged to 2 and back to 1.
    EXPECT_EQ(g->overviewWall->getPictureName(), "wall5xwtusexwt.png");
    EXPECT_EQ(g->overviewRoof->getPictureName(), "Roof_Use1xwt.png");
    EXPECT_EQ(g->overviewMainDoor->getPictureName(), "Door_Use1xwt.png");
    EXPECT_EQ(g->overviewFlower->getPictureName(), "Flower_Use1xwt.png");
    EXPECT_EQ(g->overviewPot->getPictureName(), "051_01usexwt.png");
    EXPECT_EQ(g->boxDecoOverview->getPictureName(), "1_newboxusedecoxwt.png");
    EXPECT_TRUE(g->overviewWall->isVisible());
    const auto& lines = Log::instance().lines();
    std::vector<std::string> pages;
    for (const LogLine& l : lines)
        if (l.text.rfind("item_count_no", 0) == 0) pages.push_back(l.text);
    EXPECT_EQ(pages, (std::vector<std::string>{"item_count_no 1", "item_count_no 2", "item_count_no 1"}));
    ASSERT_EQ(playGarden(*this).stuck, "");
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 4);
    // 48 moves a cobweb and 12 a bubble. The hose aimed at each centre washes bubbles 10 and 11
    // together with the dust patches 16 and 26 units from them, and dust 2 with dust 3, 47 units
    // apart: 20 bubbles, then 50 moves on dust 1 and 49 on dust 2 (the one-target-a-move count
    // of 20 + 150 is the thresholds test's).
    EXPECT_EQ(stats.cobwebMoves, 192);
    EXPECT_EQ(stats.bubbleMoves, 240);
    EXPECT_EQ(stats.showerMoves, 119);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, GardenPlayerTest,
                         // Puppy 7 has no skeleton files: the garden still plays to its end.
                         ::testing::Values(PlayerWalk{1, nullptr}, PlayerWalk{2, nullptr}, PlayerWalk{3, nullptr},
                                           PlayerWalk{4, nullptr}, PlayerWalk{2, "96"}, PlayerWalk{7, nullptr}),
                         testsupport::playerWalkName);
