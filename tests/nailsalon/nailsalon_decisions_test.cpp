// The faults the salon mends, each with the fixture that shows it: the file picked too early
// after the last clip, the spray's piling animations, a refilled gem slot, a tool picked during
// its own flight home; and the panels' paging and done taps.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/sprite.h"

using namespace engine;
using S = Nail_Salon;

namespace {


void clip(NailSalonTest& t, S* s, int b) {
    const Vec2 at = t.fingerFor(s->nailHitBoxes[b], {-85, -40});
    t.move(at);
    t.up(at);
}

}  // namespace

// N4: the lock stays on until the file is armed, so no pick lands in hand while it is reset.
TEST_F(NailSalonTest, AfterTheLastClipTheFileCanOnlyBePickedOnceItIsArmed) {
    S* s = openSalon();
    playUpTo(6);
    for (int b = 1; b <= 4; ++b) {
        ASSERT_TRUE(waitFor([s] { return s->StepState == 9 && s->TouchLock == 0 && idle(s->cutterTool); }, "cutter"));
        down(centreOf(s->cutterThumb));
        clip(*this, s, b);
    }
    EXPECT_EQ(s->StepState, 101);
    step(78);  // 1.3 s: between the old unlock at 1.2 s and ToolCome(101) at 1.5 s
    tapAt(centreOf(s->shaperThumb));
    EXPECT_EQ(s->StepState, 101) << "the pick is refused";
    EXPECT_EQ(s->TouchLock, 1);
    ASSERT_TRUE(waitFor([s] { return s->TouchLock == 0; }, "the file armed", 0.4));
    down(centreOf(s->shaperThumb));
    EXPECT_EQ(s->StepState, 102);
    const int moves = rubUntil(fingerFor(s->nailRoughEdges[1], {-70, 20}), [s] { return s->StepState != 102; });
    EXPECT_EQ(moves, 53) << "the file works";
}

// N5: one spray animation at a time, and none once the spray is home.
TEST_F(NailSalonTest, TheSprayRunsOneAnimationAndStopsItAtHome) {
    S* s = openSalon();
    playUpTo(3);
    ASSERT_TRUE(pickThumb(5, s->sprayThumb));
    rubTimes(onWindow({392, 660}), 100);
    EXPECT_LE(s->sprayTool->getNumberOfRunningActions(), 1u);
    up(onWindow({392, 660}));
    EXPECT_EQ(s->sprayTool->getNumberOfRunningActions(), 1u) << "only the flight home";
    ASSERT_TRUE(waitFor([s] { return idle(s->sprayTool) && s->StepState == 5; }, "the spray home", 1));
}

// N6: the gem that pops out is the slot's previous copy; the slot itself (tag 10) never does.
TEST_F(NailSalonTest, ARefilledSlotPopsItsOldGemOutAndKeepsItsOwn) {
    S* s = openSalon();
    playUpTo(10);
    ASSERT_EQ(s->chosenBracelet, 1);
    for (int setting = 1; setting <= 12; ++setting) {
        const int gem = 1 + setting % 5;
        ASSERT_TRUE(pickThumb(17, s->gemThumbs[gem])) << "setting " << setting;
        Sprite* previous = s->gemCopies[1];
        move(centreOf(s->gemSlots[1]));
        up(centreOf(s->gemSlots[1]));
        EXPECT_EQ(s->gemsPlaced, 1) << "setting " << setting;
        EXPECT_EQ(s->slotTag[1], setting);
        if (previous) {
            EXPECT_TRUE(previous->isVisible() && previous->isMoving()) << "setting " << setting << " pops the old gem";
        }
        step(40);
        EXPECT_EQ(s->gemSlots[1]->getPosition(), (Vec2{388, 899})) << "setting " << setting << ": the slot stays";
        EXPECT_TRUE(s->doneButton->isVisible());
    }
}

// N12: a cutter picked while it still flies home stays in the hand.
TEST_F(NailSalonTest, ACutterPickedDuringItsFlightHomeStaysInTheHand) {
    S* s = openSalon();
    playUpTo(6);
    ASSERT_TRUE(pickThumb(9, s->cutterThumb));
    clip(*this, s, 1);
    ASSERT_TRUE(waitFor([s] { return s->TouchLock == 0 && s->StepState == 9; }, "the lock free", 0.6));
    EXPECT_TRUE(s->cutterTool->isMoving()) << "still on its way home";
    down(centreOf(s->cutterThumb));
    EXPECT_EQ(s->StepState, 10);
    step(60);
    EXPECT_TRUE(s->cutterTool->isVisible());
    EXPECT_EQ(s->cutterTool->getTexture()->getName(), "Nail_Cuttar_Use1_mirsa.png");
    clip(*this, s, 2);
    EXPECT_EQ(s->nailHitBoxes[2]->getOpacity(), 254) << "and clips";
}

TEST_F(NailSalonTest, ThePolishPagesAndTheirThumbsComeAfterTheSlide) {
    S* s = openSalon();
    playUpTo(8);
    ASSERT_TRUE(waitFor([s] { return s->TouchLock == 0 && s->polishNext->isVisible() && idle(s->polishNext); }, "Next"));
    tapAt(centreOf(s->polishNext));
    EXPECT_EQ(s->polishPage, 1);
    EXPECT_EQ(s->TouchLock, 1);
    step(24);  // the press, 0.4 s; then the paging starts
    step(60);  // 1 s in: thumb 6 still fading in
    EXPECT_NE(s->polishThumbs[6]->getOpacity(), 255);
    ASSERT_TRUE(waitFor([s] { return s->polishThumbs[6]->getOpacity() == 255; }, "thumb 6", 0.2));
    EXPECT_FALSE(s->polishNext->isVisible());
    EXPECT_TRUE(s->polishPrev->isVisible());
    EXPECT_EQ(s->TouchLock, 0);
    down(centreOf(s->polishThumbs[6]));
    EXPECT_EQ(s->StepState, 12) << "polish 6 (free without locks) picked";
}

TEST_F(NailSalonTest, TheBraceletPagesShowTheirButtons) {
    S* s = openSalon();
    playUpTo(9);
    ASSERT_TRUE(waitFor([s] { return s->StepState == 14 && s->TouchLock == 0 && s->braceletNext->isVisible(); }, "Next"));
    for (int page = 1; page <= 4; ++page) {
        ASSERT_TRUE(waitFor([s] { return s->TouchLock == 0 && idle(s->braceletNext); }, "the page"));
        tapAt(centreOf(s->braceletNext));
        ASSERT_TRUE(waitFor([s] { return s->TouchLock == 0 && idle(s->braceletNext) && idle(s->braceletPrev); }, "the page"));
        EXPECT_EQ(s->braceletPage, page);
        EXPECT_EQ(s->braceletNext->isVisible(), page < 4) << "page " << page;
        EXPECT_TRUE(s->braceletPrev->isVisible()) << "page " << page;
    }
    ASSERT_TRUE(waitFor([s] { return idle(s->braceletThumbs[9]) && idle(s->braceletThumbs[10]); }, "the last page"));
    EXPECT_EQ(s->braceletThumbs[9]->getPosition(), (Vec2{259, 98}));
    EXPECT_EQ(s->braceletThumbs[10]->getPosition(), (Vec2{490, 98}));
}

TEST_F(NailSalonTest, ADoneTapOutOfItsStageDoesNothing) {
    S* s = openSalon();
    playUpTo(8);
    tapAt(onWindow({710, 233}));
    EXPECT_EQ(s->doneStage, 0);
    EXPECT_EQ(s->StepState, 11);
    EXPECT_FALSE(s->doneButton->isVisible());
}
