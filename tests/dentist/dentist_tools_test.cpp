// The tools' own rules beyond their counts: which food bit the tweezers take and where it lands,
// the dog's sound at the second pick, a drill move over two cavities, the hammer's loop and
// knock-outs, the new teeth and their shadows.
#include "tests/dentist/dentist_fixture.h"

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// Drives single tools by hand to pin down rules that a full play would pass over. All but one of
// the tests start from waitingAt, which brings the treatment to a waiting step; a touch then takes
// the tool, moves work it and the lift lets it go. Because picks are refused while the screen is
// locked, the tests wait for the step and the lock together before taking a tool again. This
// helper adds up the five dog sounds in the audio log, so a test need not know which one was
// played, but it has to clear the log before the moment it counts.
int dogSounds() {
    int n = 0;
    for (int k = 1; k <= 5; ++k) n += ActivityTest::plays("Dog_Animation_Sound_" + std::to_string(k) + ".mp3");
    return n;
}

}  // namespace

TEST_F(DentistTest, TheTweezersTakeTheLowerNumberedBitAndLandEachOnThePile) {
    Dentist_dorvel* d = waitingAt(1);
    // Between bits 1 and 4 the open tweezers overlap both pick zones.
    const Vec2 between = (centreOf(d->foodHitBoxes[1]) + centreOf(d->foodHitBoxes[4])) * 0.5f;
    down(centreOf(d->tweezersOpen));
    move(between);
    up(between);
    EXPECT_EQ(d->hitIndex, 1);
    // Full opacity on the other box is the sign that bit 4 was left alone.
    EXPECT_EQ(d->foodHitBoxes[4]->getOpacity(), 255) << "one bit a grip";
    for (int n = 1; n <= 4; ++n) {
        if (n > 1) {
            ASSERT_TRUE(waitFor([d] { return d->step == 1 && d->touchLock == 0 && idle(d->tweezersOpen); }, "the tweezers"));
            // Cleared after the wait, so that only sounds of the coming pick are counted.
            AudioLog::clear();
            gripBit(d);
            // Only the pick with exactly one bit gripped sounds: n = 2 gives 1, while n = 3 and n
            // = 4 give 0.
            EXPECT_EQ(dogSounds(), n == 2 ? 1 : 0) << "the dog's sound at the pick with " << n - 1 << " bit(s) gripped";
        } else {
            // The first bit was already gripped above, so this pass only waits at step 3, where a
            // gripped bit is ready to be carried.
            waitFor([d] { return d->step == 3 && d->touchLock == 0 && idle(d->tweezersOpen); }, "the gripped bit");
        }
        const int bit = d->hitIndex;
        down(centreOf(d->tweezersOpen));
        move(centreOf(d->toolTip));
        up(centreOf(d->toolTip));
        advance(0.5);
        // Each bit lies 15 higher than the one before, in order of landing and not of number: y
        // 327, 342, 357, 372.
        EXPECT_EQ(d->foodBits[bit]->getPosition(), (Vec2{49, 327.f + 15.f * static_cast<float>(n - 1)})) << "bit " << bit;
    }
    EXPECT_EQ(d->step, 5);
}

TEST_F(DentistTest, TweezersTakenBeforeTheTrayLandsGetNoHintOverThem) {
    Dentist_dorvel* d = openDentist();
    ASSERT_TRUE(player.tapPuppy());
    // If the tray had already landed, the pick would come too late to test anything.
    ASSERT_GT(d->trayLayerA->getPositionX(), 0.f) << "the tray is still on its way";
    down(centreOf(d->tweezersOpen));
    ASSERT_EQ(d->step, 2);
    waitFor([d] { return idle(d->trayLayerA); }, "the tray");
    // One frame more, so that a hint started by the landing would have shown itself.
    step();
    EXPECT_TRUE(idle(d->sceneHintHand)) << "no hint glides over tweezers in hand";
    EXPECT_FALSE(d->sceneHintHand->isVisible());
}

TEST_F(DentistTest, ADrillMoveOverTwoCavitiesWorksBoth) {
    Dentist_dorvel* d = waitingAt(9);
    // Only 20 apart, so one touch of the drill reaches both cavities.
    d->cavities[2]->setPosition(d->cavities[1]->getPosition() + Vec2{20, 0});
    down(centreOf(d->drillThumb));
    move(fingerFor(d->cavities[1], {-20, 60}));
    EXPECT_EQ(d->cavities[1]->getOpacity(), 252);
    EXPECT_EQ(d->cavities[2]->getOpacity(), 252);
    EXPECT_EQ(plays("pain_sound_1.mp3") + plays("pain_sound_2.mp3") + plays("pain_sound_3.mp3") +
                  plays("pain_sound_4.mp3") + plays("pain_sound_5.mp3") + plays("pain_sound_6.mp3"),
              2)
        << "each cavity's first drilling move hurts";
    // Each cavity worked adds 0.2, so two in one move give 0.4. A full drilling of 6 * 82 moves
    // comes to 98.4 the same way.
    EXPECT_NEAR(d->progressTimer->getPercentage(), 0.4f, 1e-5f);
}

TEST_F(DentistTest, TheHammerLoopIsPausedAtThePickAndPlaysFromJustAfterTheStrikeUntilTheToothIsGone) {
    Dentist_dorvel* d = waitingAt(19);
    down(centreOf(d->hammerThumb));
    // The id is kept from the pick, so the same sound can be followed after the tooth is gone.
    const int loop = d->toolSoundId;
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::Paused);
    EXPECT_TRUE(AudioEngine::isLoop(loop));
    move(fingerFor(d->badTeeth[1], {-32, 10}));
    // The strike happens on the move, before the finger lifts, so the lift below finds no held
    // hammer to send home.
    ASSERT_EQ(d->step, 21);
    up(centreOf(d->badTeeth[1]));
    EXPECT_EQ(d->hammerTool->getPosition(), (Vec2{638, 420})) << "the hammer stands at its strike point";
    // Within a frame either side: the strike's frame and the lift's count into the waits.
    advance(1.1);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::Paused);
    advance(0.15);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::Playing);
    // Counted from the strike, the readings fall at 1.1 s (paused), 1.25 s and 4.85 s (playing)
    // and 4.95 s (stopped).
    advance(4.85 - 1.25);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::Playing);
    advance(0.1);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::None);
    EXPECT_FALSE(d->badTeeth[1]->isVisible());
}

TEST_F(DentistTest, TheThirdKnockOutLeavesTheHammerAtItsStrikePoint) {
    Dentist_dorvel* d = waitingAt(19);
    for (int tooth = 1; tooth <= 3; ++tooth) {
        // After the first two knock-outs the step falls back to 19 and the hammer returns, which
        // can take several seconds, hence the longer limit.
        ASSERT_TRUE(waitFor([d] { return d->step == 19 && d->touchLock == 0 && idle(d->hammerThumb); }, "the hammer", 8));
        down(centreOf(d->hammerThumb));
        move(fingerFor(d->badTeeth[tooth], {-32, 10}));
        up(centreOf(d->badTeeth[tooth]));
    }
    AudioLog::clear();
    advance(4.4);
    // With no tooth left the step stays at 21, where the new teeth wait, and doneCount reads 0 and
    // not 3.
    EXPECT_EQ(d->step, 21);
    EXPECT_EQ(d->doneCount, 0);
    EXPECT_EQ(started("pain_sound_").size(), 0u) << "the third knock-out hurts no more";
    EXPECT_EQ(d->hammerTool->getPosition(), (Vec2{567, 260}));
    EXPECT_FALSE(d->hammerThumb->isVisible());
}

TEST_F(DentistTest, OneHammerMoveOverTwoTeethStrikesBothAndTheTreatmentStillEnds) {
    Dentist_dorvel* d = waitingAt(19);
    // Tooth 2 is put 30 below tooth 1, within reach of the same hammer move.
    d->badTeeth[2]->setPosition(d->badTeeth[1]->getPosition() + Vec2{0, -30});
    down(centreOf(d->hammerThumb));
    move(fingerFor(d->badTeeth[1], {-32, 10}));
    EXPECT_EQ(d->hitIndex, 2) << "the tooth struck last";
    up(centreOf(d->badTeeth[1]));
    // Playing on to the end shows that two strikes from one pick do not leave the treatment
    // waiting for a tooth already gone.
    EXPECT_TRUE(player.playToTheEnd());
    EXPECT_EQ(LEVELNO, 6);
}

TEST_F(DentistTest, ANewToothFitsOnlyItsOwnShadowAndGlidesBackWhenLetGo) {
    Dentist_dorvel* d = waitingAt(21);
    down(centreOf(d->newToothThumbs[1]));
    move(centreOf(d->toothShadows[2]));
    EXPECT_EQ(d->step, 22) << "tooth 1 does not fit shadow 2";
    EXPECT_TRUE(d->toothShadows[2]->isVisible());
    up(centreOf(d->toothShadows[2]));
    EXPECT_EQ(d->step, 21);
    advance(0.7);
    EXPECT_EQ(d->newTeeth[1]->getPosition(), d->newToothThumbs[1]->getPosition());
    EXPECT_FALSE(d->newTeeth[1]->isVisible());
    EXPECT_TRUE(d->newToothThumbs[1]->isVisible());
    down(centreOf(d->newToothThumbs[1]));
    // The tooth is set by the move alone; the finger is still down when the checks below run.
    move(centreOf(d->toothShadows[1]));
    EXPECT_EQ(d->step, 21) << "set in its own place";
    EXPECT_EQ(d->touchLock, 0) << "the next tooth can be taken at once";
    EXPECT_TRUE(d->badToothMarks[1]->isVisible());
    EXPECT_EQ(d->shinyTeeth[1]->getOpacity(), 255);
}

TEST_F(DentistTest, TheCloseUpsEyeTurnsAFiftiethOfTheWayToTheFingerAndBackAtTheNextArrival) {
    Dentist_dorvel* d = waitingAt(5);
    down(centreOf(d->freshenerThumb));
    move(onWindow(d->zoomEyeRest + Vec2{500, 0}));
    // The turn is measured from the rest point: 500 / 50 = 10 to the right, and further down 250 /
    // 50 = 5 downwards, whatever the eye did before.
    EXPECT_NEAR(d->zoomEyeBall->getPositionX(), d->zoomEyeRest.x + 10, 1e-3);
    EXPECT_NEAR(d->zoomEyeBall->getPositionY(), d->zoomEyeRest.y, 1e-3);
    move(onWindow(d->zoomEyeRest + Vec2{0, -250}));
    EXPECT_NEAR(d->zoomEyeBall->getPositionY(), d->zoomEyeRest.y - 5, 1e-3);
    // Called directly, so the arrival comes without finishing the freshener first.
    d->tool_come(4);
    advance(0.5);
    EXPECT_EQ(d->zoomEyeBall->getPosition(), d->zoomEyeRest);
}

TEST_F(DentistTest, TheBarSlidesInWithItsToolKeepsItsFillAcrossALetGoAndLeavesAfterTheStep) {
    Dentist_dorvel* d = waitingAt(5);
    down(centreOf(d->freshenerThumb));
    advance(0.5);
    EXPECT_EQ(d->progressBack->getPosition(), (Vec2{392, 964}));
    EXPECT_EQ(d->progressTimer->getPosition(), (Vec2{392, 964}));
    EXPECT_EQ(d->progressFrame->getPosition(), (Vec2{205, 964}));
    EXPECT_EQ(d->progressFrame->getPictureName(), "Mouth_freshner_bar_Zub.png");
    const Vec2 at = fingerFor(d->greenBreath, {40, 25});
    // The finger swings one unit to either side, so each of the ten moves really changes its
    // place. Each adds 0.4018, which makes 4.018.
    for (int n = 0; n < 10; ++n) move(at + Vec2{n % 2 ? 1.f : -1.f, 0});
    const float reached = d->progressTimer->getPercentage();
    EXPECT_NEAR(reached, 4.018f, 1e-4f);
    up(at);
    ASSERT_TRUE(waitFor([d] { return d->step == 5 && d->touchLock == 0; }, "the freshener back"));
    down(centreOf(d->freshenerThumb));
    EXPECT_EQ(d->progressTimer->getPercentage(), reached) << "taken again, the bar goes on from there";
    // Step 6 is the freshener in hand; leaving it means the work is done and the bar has jumped to
    // 100.
    rubUntil(at, [d] { return d->step != 6; });
    EXPECT_EQ(d->progressTimer->getPercentage(), 100.f);
    advance(0.6);
    EXPECT_EQ(d->progressBack->getPosition(), (Vec2{392, 1464}));
    EXPECT_EQ(d->progressFrame->getPosition(), (Vec2{205, 1464}));
    ASSERT_TRUE(waitFor([d] { return d->step == 7 && d->touchLock == 0; }, "the tongue cleaner"));
    down(centreOf(d->tongueCleanerThumb));
    EXPECT_EQ(d->progressTimer->getPercentage(), 0.f) << "a new tool's bar starts empty";
    EXPECT_EQ(d->progressFrame->getPictureName(), "Tongue_cleaner_bar_Zub.png");
}
