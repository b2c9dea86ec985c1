// Bad input: a puppy number with no pictures, touches while the lock holds, a second finger,
// and a reward that comes with no pop-up opened.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"

using namespace engine;

namespace {

class NailSalonPuppyTest : public NailSalonTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(NailSalonPuppyTest, APuppyWithNoPawPicturesStillPlaysToTheEnd) {
    Nail_Salon* s = openSalon(GetParam());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->puppyNumber, GetParam());
    EXPECT_TRUE(playNailSalon(*this));
}

INSTANTIATE_TEST_SUITE_P(Missing, NailSalonPuppyTest, ::testing::Values(0, 5));

TEST_F(NailSalonTest, ATouchWhileTheLockHoldsIsClaimedAndChangesNothing) {
    Nail_Salon* s = openSalon();
    ASSERT_TRUE(pickThumb(1, s->tweezerThumb));
    // A second finger on the cotton's thumb while the tweezers are in hand.
    down(centreOf(s->cottonThumb), 1);
    EXPECT_EQ(s->StepState, 2);
    EXPECT_FALSE(s->cottonTool->isVisible());
    // Its moves act on the tool in hand, as every claimed touch's do.
    move(fingerFor(s->shardHitBoxes[1], {-85, 10}), 1);
    EXPECT_EQ(s->shardHitBoxes[1]->getOpacity(), 254);
    up(fingerFor(s->shardHitBoxes[1], {-85, 10}), 1);
    up(centreOf(s->tweezerThumb));
    EXPECT_TRUE(waitFor([s] { return s->StepState == 1 && s->TouchLock == 0; }, "the tweezers home", 2.1));
}

TEST_F(NailSalonTest, ARewardWithNoPopUpOpenedReachesNothing) {
    Nail_Salon* s = openSalon();
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the salon registers only from its watch button";
    playUpTo(8);
    EXPECT_FALSE(s->polishBadges[3]->isVisible()) << "no video loaded: no locks";
    tapAt(centreOf(s->polishThumbs[3]));
    EXPECT_EQ(s->unlockDim->getPosition(), (Vec2{3840, 5120})) << "a free polish opens no pop-up";
}
