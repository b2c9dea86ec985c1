// The automated player: the whole bath as a child plays it, for each puppy, from the tap on its
// icon in the activity list to the Next button and the between-activities screen.
#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/banner_squeeze.h"
#include "tests/support/player_walk.h"

using namespace engine;
using testsupport::PlayerWalk;

namespace {

class BathPlayerTest : public BathTest, public ::testing::WithParamInterface<PlayerWalk> {};

}  // namespace

TEST_P(BathPlayerTest, PlaysTheWholeBathToTheNextActivity) {
    const PlayerWalk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner));
    }
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    ASSERT_NE(screen<LevelScreenScroll>(), nullptr);
    if (walk.banner) {
        // The squeeze is on as soon as the bath runs, so window and layer differ from its first touch.
        director()->addFrameEndHook([this] {
            if (bath()) {
                EXPECT_LT(bath()->getScaleY(), 1.f) << "the banner squeeze";
            }
        });
    }

    const BathPlay play = playBath(*this);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(play.comb, 235);
    EXPECT_EQ(play.trimmer, 235);
    EXPECT_GE(play.brushing, 60);
    EXPECT_LE(play.brushing, 60 * 14);
    EXPECT_GE(play.shower, 35);
    EXPECT_LE(play.shower, 35 * 14);
    EXPECT_EQ(play.towel, 123);
    EXPECT_EQ(play.soap, 123);
    EXPECT_EQ(play.rinse, 103);
    EXPECT_EQ(play.dryer, 80);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, BathPlayerTest,
                         testsupport::everyPuppyWalk(3), testsupport::playerWalkName);
