// Touches a child makes that the steps do not ask for: taps during the locks, a second finger,
// a cancelled drag, the back key. The bath must ignore them or send the tool home, and can
// always still be finished.
#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// One flag can serve several tools in turn: odd values mean a tool is in hand, even ones that it
// waits or is done. combTrimmerFlag runs 0 comb waiting, 1 comb held, 2 trimmer waiting, 3 trimmer
// held. A held value left out here would let the lock tests below pass over a wrong pick.
bool anyToolInHand(const bath_view* b) {
    return b->toysFlag == 1 || b->combTrimmerFlag == 1 || b->combTrimmerFlag == 3 || b->shampooFlag == 1 ||
           b->shampooFlag == 3 || b->shampooFlag == 5 || b->pipeFlag == 1 || b->showerFlag == 1 ||
           b->towelFlag == 1 || b->soapFlag == 1 || b->soapFlag == 3 || b->dryerFlag == 1;
}

}  // namespace

TEST_F(BathTest, TapsOnTheNextToolWhileTheLockHoldsPickNothingAtAnyStep) {
    openBath();
    int tapsWhileLocked = 0;
    for (const Tool& t : tools()) {
        // The puzzle is played here, just before the shower's turn. For the other tools the range
        // starts and ends at the same step and plays nothing.
        playSteps(t.step == Step::Shower ? Step::Puzzle : t.step, t.step);
        ASSERT_FALSE(HasFailure()) << t.name;
        bath_view* b = bath();
        // Hammer the tool's place until the lock lets go; no tap may pick it meanwhile.
        while (b->touchLock != 0 || t.flag(b) != t.pickValue || !idle(t.pickNode(b))) {
            // Asked for anew on each turn, as the tool may still be moving to its place.
            const Vec2 p = t.pickAt(*this, bath());
            if (b->touchLock != 0) ++tapsWhileLocked;
            down(p);
            ASSERT_FALSE(anyToolInHand(b)) << t.name << " was picked through the lock";
            up(p);
        }
        switch (t.step) {
            case Step::Toys: playToys(); break;
            case Step::Brushing: playBrushing(); break;
            case Step::Pipe: playPipeFirstUse(); break;
            case Step::Shower: playShower(); break;
            default: EXPECT_GT(playTool(t), 0) << t.name; break;
        }
    }
    // Without this count the test would also pass if the lock were never on and no tap had met it.
    EXPECT_GT(tapsWhileLocked, 200);
    waitForClothes();
    EXPECT_EQ(screenName(), "bath_view_cloth");
}

TEST_F(BathTest, AfterTheDryerNothingIsPickedAndTheFadeComesTwoAndAHalfSecondsLater) {
    openBath();
    playUpTo(Step::Dryer);
    playDryer();
    const double end = director()->getTotalTime();
    bath_view* b = bath();
    ASSERT_EQ(b->dryerFlag, 2);
    std::vector<Vec2> places;
    for (const Tool& t : tools()) places.push_back(t.pickAt(*this, bath()));
    while (screenName() == "bath_view") {
        for (Vec2 p : places) {
            down(p);
            ASSERT_FALSE(anyToolInHand(b));
            up(p);
            // Stops at once when the screen changes: the touches are what moves time on in this
            // loop, so tapping the remaining places would push the measured 2.5 s past its
            // tolerance of two frames.
            if (screenName() != "bath_view") break;
        }
    }
    EXPECT_NEAR(director()->getTotalTime() - end, 2.5, 2.0 / 60);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(screenName(), "bath_view_cloth") << "the clothes screen runs from the start of the fade";
    advance(1.9);
    EXPECT_TRUE(director()->isInTransition());
    advance(0.1);
    EXPECT_FALSE(director()->isInTransition()) << "the fade lasts 2 s";
}

TEST_F(BathTest, ASecondFingerDrivesTheHeldToolAndItsReleaseSendsItHome) {
    openBath();
    playUpTo(Step::Comb);
    bath_view* b = bath();
    const Tool& comb = tool(Step::Comb);
    pick(comb);
    rubTimes(comb.workAt(*this, bath()), 10, 0);
    EXPECT_EQ(b->combHair->getOpacity(), 245);

    down({100, 100}, 1);
    EXPECT_EQ(b->combTrimmerFlag, 1) << "the second finger picks nothing";
    rubTimes(comb.workAt(*this, bath()), 10, 1);
    EXPECT_EQ(b->combHair->getOpacity(), 235) << "its moves drive the comb";
    up(comb.workAt(*this, bath()), 1);
    EXPECT_EQ(b->combTrimmerFlag, 0) << "its release sends the comb home";
    EXPECT_EQ(plays("return_tool.mp3"), 1);

    // Finger 0 has been down all along, but the comb left with finger 1. Its moves must not count,
    // and its lift must not play the return sound a second time.
    rubTimes(comb.workAt(*this, bath()), 10, 0);
    up(comb.workAt(*this, bath()), 0);
    EXPECT_EQ(b->combHair->getOpacity(), 235) << "the first finger drives nothing any more";
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    // Twenty moves counted before, each taking 1 off the opacity, and 215 more finish the step:
    // 235 in all.
    EXPECT_EQ(playComb(), 215);
    EXPECT_EQ(b->combTrimmerFlag, 2);
}

TEST_F(BathTest, ACancelledDragSendsTheToolHomeLikeALiftedFinger) {
    openBath();
    playUpTo(Step::Trimmer);
    bath_view* b = bath();
    const Tool& trimmer = tool(Step::Trimmer);
    pick(trimmer);
    rubTimes(trimmer.workAt(*this, bath()), 20);
    const Vec2 at = trimmer.workAt(*this, bath());
    touchCancel(at.x, at.y);
    EXPECT_EQ(b->combTrimmerFlag, 2);
    EXPECT_FALSE(b->hairParticle->isVisible());
    advance(0.6);
    EXPECT_EQ(b->trimmer->getPosition(), b->trimmerPanel->getPosition());
    // The 20 moves before the cancel still count: with these 215 they make 235, as for the comb.
    EXPECT_EQ(playTrimmer(), 215);
}

TEST_F(BathTest, AFingerLiftedAfterTheStepEndedChangesNothing) {
    openBath();
    playUpTo(Step::BrushToHead);
    bath_view* b = bath();
    const Tool& brush = tool(Step::BrushToHead);
    pick(brush);
    move(brush.workAt(*this, bath()));
    ASSERT_EQ(b->shampooFlag, 2);
    const Vec2 placed = b->shampooDropBrush->getPosition();
    // The step ended on the move itself, with the finger still down, so these twenty moves and the
    // lift come from a finger that no longer holds the brush.
    rubTimes({600, 900}, 20);
    up({600, 900});
    EXPECT_EQ(b->shampooDropBrush->getPosition(), placed) << "the placed brush stays on the head";
    EXPECT_EQ(plays("return_tool.mp3"), 0);
    EXPECT_EQ(b->shampooFlag, 2);
}

TEST_F(BathTest, TheBackKeyDoesNothing) {
    openBath();
    playUpTo(Step::Comb);
    bath_view* b = bath();
    const int comb = b->combTrimmerFlag;
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, true, scene());
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, false, scene());
    // One frame is run so that a scene change asked for by the key would show in the checks below.
    step();
    EXPECT_EQ(screenName(), "bath_view");
    EXPECT_EQ(b->combTrimmerFlag, comb);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}
