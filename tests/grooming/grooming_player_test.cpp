// The automated player: the whole grooming as a child plays it, for each puppy and once under
// the banner squeeze, from the tap on its icon in the activity list to the next activity.
#include "tests/grooming/grooming_fixture.h"

#include "engine/director.h"
#include "engine/random.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/banner_squeeze.h"
#include "tests/support/player_walk.h"

using namespace engine;
using testsupport::PlayerWalk;

namespace {

class GroomingPlayerTest : public GroomingTest, public ::testing::WithParamInterface<PlayerWalk> {};

}  // namespace

TEST_P(GroomingPlayerTest, PlaysTheWholeGroomingToTheNextActivity) {
    const PlayerWalk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner));
    }
    Random::seed(static_cast<std::uint32_t>(7 + walk.puppy));
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    ASSERT_TRUE(waitFor([this] { return screenName() == "LevelScreenScroll"; }, "the activity list"));
    ASSERT_TRUE(playGroomingUpTo(*this, 1));
    if (walk.banner) {
        ASSERT_LT(g()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }
    EXPECT_TRUE(playGrooming(*this));
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 8);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, GroomingPlayerTest,
                         testsupport::everyPuppyWalk(2), testsupport::playerWalkName);
