// What a touch takes at each waiting step: the tool the step names, and nothing for a touch
// beside it. A table of the treatment's waiting values, one row a pick.
#include "tests/dentist/dentist_fixture.h"

#include "engine/skeleton.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

struct Pick {
    const char* name;
    int step;
    int sub;                              // rinseSubState to wait at, -1 for any
    Node* (*touch)(Dentist_dorvel*);      // the node whose centre the finger touches
    int heldStep;
    int heldSub;
    Node* (*shows)(Dentist_dorvel*);      // shown by the pick, null: nothing to check
    Node* (*hides)(Dentist_dorvel*);      // hidden by the pick
    friend void PrintTo(const Pick& p, std::ostream* os) { *os << p.name; }
};

using D = Dentist_dorvel;
const Pick kPicks[] = {
    {"puppy", 0, -1, [](D* d) -> Node* { return d->normalPuppy; }, 1, 0, [](D* d) -> Node* { return d->zoomLayer; },
     [](D* d) -> Node* { return d->normalPuppy; }},
    // The open tweezers wait hidden over the tray's place from the start, before the tray is in.
    {"tweezers", 1, -1, [](D* d) -> Node* { return d->tweezersOpen; }, 2, 0,
     [](D* d) -> Node* { return d->tweezersOpen; }, [](D* d) -> Node* { return d->tweezersThumb; }},
    // The freshener is taken through its hidden tool, whose box holds its thumbnail's centre.
    {"freshener", 5, -1, [](D* d) -> Node* { return d->freshenerThumb; }, 6, 0,
     [](D* d) -> Node* { return d->freshenerTool; }, [](D* d) -> Node* { return d->freshenerThumb; }},
    {"tongue cleaner", 7, -1, [](D* d) -> Node* { return d->tongueCleanerThumb; }, 8, 0,
     [](D* d) -> Node* { return d->tongueCleanerTool; }, [](D* d) -> Node* { return d->tongueCleanerThumb; }},
    {"drill", 9, -1, [](D* d) -> Node* { return d->drillThumb; }, 10, 0, [](D* d) -> Node* { return d->drillTool; },
     [](D* d) -> Node* { return d->drillThumb; }},
    {"first rinse pipe", 100, 1, [](D* d) -> Node* { return d->waterPipe; }, 100, 2, nullptr, nullptr},
    {"first rinse sucker", 100, 3, [](D* d) -> Node* { return d->waterSucker; }, 100, 4, nullptr, nullptr},
    {"scaler", 11, -1, [](D* d) -> Node* { return d->scalerThumb; }, 12, 5, [](D* d) -> Node* { return d->scalerTool; },
     [](D* d) -> Node* { return d->scalerThumb; }},
    {"toothbrush", 13, -1, [](D* d) -> Node* { return d->toothbrushThumb; }, 14, 5,
     [](D* d) -> Node* { return d->toothbrushTool; }, [](D* d) -> Node* { return d->toothbrushThumb; }},
    {"pipe", 15, -1, [](D* d) -> Node* { return d->waterPipe; }, 16, 5, nullptr, nullptr},
    {"sucker", 17, -1, [](D* d) -> Node* { return d->waterSucker; }, 18, 5, nullptr, nullptr},
    {"hammer", 19, -1, [](D* d) -> Node* { return d->hammerThumb; }, 20, 5, [](D* d) -> Node* { return d->hammerTool; },
     [](D* d) -> Node* { return d->hammerThumb; }},
    {"new tooth 2", 21, -1, [](D* d) -> Node* { return d->newToothThumbs[2]; }, 22, 5,
     [](D* d) -> Node* { return d->newTeeth[2]; }, [](D* d) -> Node* { return d->newToothThumbs[2]; }},
    {"roller", 23, -1, [](D* d) -> Node* { return d->rollerThumb; }, 24, 5, [](D* d) -> Node* { return d->rollerTool; },
     [](D* d) -> Node* { return d->rollerThumb; }},
    {"second rinse pipe", 25, 1, [](D* d) -> Node* { return d->waterPipe; }, 25, 2, nullptr, nullptr},
    {"second rinse sucker", 25, 3, [](D* d) -> Node* { return d->waterSucker; }, 25, 4, nullptr, nullptr},
};

class DentistPickTest : public DentistTest, public ::testing::WithParamInterface<Pick> {
protected:
    // The rinse sub-state 3 comes after the pipe's half of a pass; the table waits there by
    // playing that half.
    Dentist_dorvel* reach(const Pick& p) {
        if (p.sub == 3) {
            waitingAt(p.step, 1);
            player.playRinsePipe();
        }
        return waitingAt(p.step, p.sub);
    }
};

}  // namespace

TEST_P(DentistPickTest, ATouchOnTheToolTakesItAndATouchBesideItNothing) {
    const Pick p = GetParam();
    Dentist_dorvel* d = reach(p);
    ASSERT_FALSE(HasFailure());
    const int sub = d->rinseSubState;

    tapAt(kNowhere);
    EXPECT_EQ(d->step, p.step) << "a touch beside the tool";
    EXPECT_EQ(d->rinseSubState, sub);
    EXPECT_EQ(d->touchLock, 0);

    down(centreOf(p.touch(d)));
    EXPECT_EQ(d->step, p.heldStep);
    EXPECT_EQ(d->rinseSubState, p.heldSub);
    EXPECT_EQ(d->touchLock, 1);
    EXPECT_FALSE(d->sceneHintHand->isVisible()) << "the hint hand goes with the pick";
    if (p.shows) {
        EXPECT_TRUE(p.shows(d)->isVisible());
    }
    if (p.hides) {
        EXPECT_FALSE(p.hides(d)->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWaitingStep, DentistPickTest, ::testing::ValuesIn(kPicks),
                         [](const ::testing::TestParamInfo<Pick>& info) { return caseName(info.param.name); });

TEST_F(DentistTest, APlacedToothsEmptySlotOffersNothing) {
    Dentist_dorvel* d = waitingAt(21);
    const Vec2 slot = centreOf(d->newToothThumbs[1]);
    down(slot);
    move(centreOf(d->toothShadows[1]));
    up(centreOf(d->toothShadows[1]));
    ASSERT_EQ(d->step, 21);
    ASSERT_FALSE(d->newToothThumbs[1]->isVisible());
    tapAt(slot);
    EXPECT_EQ(d->step, 21) << "the hidden thumbnail of a placed tooth picks nothing";
    EXPECT_EQ(d->touchLock, 0);
    EXPECT_FALSE(d->newTeeth[1]->isVisible());
}

TEST_F(DentistTest, TheHiddenToolsWaitingAtTheirCornerAreTakenOnlyAtTheirOwnStep) {
    Dentist_dorvel* d = waitingAt(7);
    // The freshener, tongue cleaner and drill all wait hidden at (232, 178); at step 7 only the
    // tongue cleaner's thumbnail answers.
    tapAt(onWindow({232, 178}));
    EXPECT_EQ(d->step, 7);
    EXPECT_FALSE(d->freshenerTool->isVisible());
    EXPECT_EQ(d->touchLock, 0);
}
