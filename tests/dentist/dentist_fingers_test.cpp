// More than one finger, and touches the engine cancels: a second finger drives the held tool and
// its lift sends the tool home; a cancelled touch (a pushed screen, the app in the background)
// lets go of the tool as a lifted finger does, so no tool is ever left in a hand that is gone.
#include "tests/dentist/dentist_fixture.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

using namespace engine;

TEST_F(DentistTest, ASecondFingersMovesDriveTheHeldToolAndCount) {
    Dentist_dorvel* d = waitingAt(5);
    down(centreOf(d->freshenerThumb), 0);
    ASSERT_EQ(d->step, 6);
    const Vec2 at = fingerFor(d->greenBreath, {40, 25});
    down(at, 1);
    EXPECT_EQ(d->step, 6) << "refused while locked, but claimed";
    move(at, 1);
    move(at + Vec2{1, 0}, 1);
    EXPECT_EQ(d->greenBreath->getOpacity(), 253);
    EXPECT_EQ(d->freshenerTool->getPosition(), d->touchPoint) << "the tool follows the second finger";
}

TEST_F(DentistTest, ASecondFingersLiftSendsTheToolHomeAndTheFirstFingerThenDoesNothing) {
    Dentist_dorvel* d = waitingAt(9);
    const Vec2 thumb = centreOf(d->drillThumb);
    down(thumb, 0);
    ASSERT_EQ(d->step, 10);
    const Vec2 hole = fingerFor(d->cavities[1], {-30, 60});
    move(hole, 0);
    down(hole, 1);
    up(hole, 1);
    EXPECT_EQ(d->step, 9) << "the second finger's lift lets go of the drill";
    EXPECT_EQ(AudioEngine::getState(d->toolSoundId), AudioState::None) << "its loop stops";
    const std::uint8_t reached = d->cavities[1]->getOpacity();
    for (int n = 0; n < 5; ++n) move(hole + Vec2{n % 2 ? 1.f : -1.f, 0}, 0);
    EXPECT_EQ(d->cavities[1]->getOpacity(), reached) << "the first finger drives nothing";
    up(hole, 0);
    EXPECT_EQ(d->step, 9);
    advance(0.7);
    EXPECT_EQ(d->touchLock, 0);
    EXPECT_FALSE(d->drillTool->isVisible());
}

TEST_F(DentistTest, TheTopBarsPushCancelsTheTouchAndTheHeldToolGoesHome) {
    Dentist_dorvel* d = waitingAt(13);
    down(centreOf(d->toothbrushThumb), 0);
    ASSERT_EQ(d->step, 14);
    down(centreOf(coin_Dentist->levelButton), 1);
    up(centreOf(coin_Dentist->levelButton), 1);
    ASSERT_TRUE(waitFor([this] { return screenName() == "Exit_PopUp_Ad_View"; }, "the exit pop-up", 2));
    EXPECT_EQ(d->step, 13) << "the cancelled touch let go of the toothbrush";
    EXPECT_FALSE(touching());
    // The pop-up's No brings the dentist back, where the lock has let go in the meantime.
    tapAt({396.147f, 304.123f});
    ASSERT_TRUE(waitFor([this] { return dentist() != nullptr; }, "the dentist again"));
    ASSERT_TRUE(waitFor([d] { return d->touchLock == 0 && idle(d->toothbrushThumb); }, "the unlock"));
    EXPECT_FALSE(d->toothbrushTool->isVisible());
    EXPECT_TRUE(d->toothbrushThumb->isVisible());
}

TEST_F(DentistTest, GoingToTheBackgroundLetsGoOfARinsePipe) {
    Dentist_dorvel* d = waitingAt(100, 1);
    down(centreOf(d->waterPipe), 0);
    ASSERT_EQ(d->rinseSubState, 2);
    move(fingerFor(d->toothbrushDirt, {60, 120}), 0);
    const int shower = d->toolSoundId;
    director()->stopAnimation();
    director()->startAnimation();
    step();
    EXPECT_EQ(d->rinseSubState, 1) << "the pipe is let go";
    EXPECT_EQ(AudioEngine::getState(shower), AudioState::None);
    advance(0.7);
    EXPECT_EQ(d->touchLock, 0);
    EXPECT_EQ(d->waterPipe->getPosition(), (Vec2{77, 271}));
    EXPECT_TRUE(player.playRinsePipe()) << "and taken up again, the filling goes on from where it was";
}
