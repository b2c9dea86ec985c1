// The automated player: the whole washroom as a child plays it, for each puppy (and for two
// puppy numbers whose files are missing) and once under the banner squeeze, from the tap on its
// icon in the activity list to the next activity, with no looping effect left behind.
#include "tests/washroom/washroom_fixture.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/banner_squeeze.h"
#include "tests/support/player_walk.h"

using namespace engine;
using testsupport::PlayerWalk;

namespace {

class WashroomPlayerTest : public WashroomTest, public ::testing::WithParamInterface<PlayerWalk> {};

}  // namespace

TEST_P(WashroomPlayerTest, PlaysTheWholeWashroomToTheNextActivity) {
    const PlayerWalk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner));
    }
    Random::seed(static_cast<std::uint32_t>(11 + walk.puppy));
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    ASSERT_TRUE(waitFor([this] { return screenName() == "LevelScreenScroll"; }, "the activity list"));
    ASSERT_TRUE(playWashroomUpTo(*this, 1));
    if (walk.banner) {
        ASSERT_LT(w()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }
    EXPECT_TRUE(playWashroom(*this));
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 10);
    EXPECT_FALSE(anyEffectLooping()) << "a washroom loop outlived the washroom";
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, WashroomPlayerTest,
                         ::testing::Values(PlayerWalk{1, nullptr}, PlayerWalk{2, nullptr}, PlayerWalk{3, nullptr},
                                           PlayerWalk{4, nullptr}, PlayerWalk{0, nullptr}, PlayerWalk{5, nullptr},
                                           PlayerWalk{3, "96"}),
                         testsupport::playerWalkName);
