// The automated player: the whole nail salon as a child plays it, for each puppy and once under
// the banner squeeze, from the tap on its icon in the activity list to the next activity.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/random.h"
#include "engine/sprite.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"

using namespace engine;

using testsupport::PlayerWalk;

class NailSalonPlayerTest : public NailSalonTest, public ::testing::WithParamInterface<PlayerWalk> {};

TEST_P(NailSalonPlayerTest, PlaysTheWholeNailSalonToTheNextActivity) {
    const PlayerWalk walk = GetParam();
    Random::seed(static_cast<std::uint32_t>(11 + walk.puppy));
    ASSERT_TRUE(testsupport::openActivityList(*this, walk));
    ASSERT_TRUE(waitFor([this] { return screenName() == "LevelScreenScroll"; }, "the activity list"));
    ASSERT_TRUE(playNailSalonUpTo(*this, 8));
    Nail_Salon* s = n();
    ASSERT_NE(s, nullptr);
    if (walk.banner) {
        ASSERT_LT(s->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }
    ASSERT_TRUE(playNailSalonUpTo(*this, 9));
    // Every nail was painted with polish 1, nails 1 and 2 then with polish 2 (the bottle's way
    // up to them may brush nail 3); the outlines show the last polish of each.
    EXPECT_EQ(s->nailColour[1], 2);
    EXPECT_EQ(s->nailColour[2], 2);
    EXPECT_EQ(s->nailColour[4], 1);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(s->nailOutline[k]->isVisible()) << "nail " << k;
    EXPECT_TRUE(playNailSalon(*this));
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 9);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, NailSalonPlayerTest, testsupport::everyPuppyWalk(3), testsupport::playerWalkName);
