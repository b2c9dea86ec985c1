// A child's bad input at each kind of step: tools dragged off the screen, touches during locks,
// the zoom and a knock-out, a cancelled touch, a touch on the hidden tools' corner. Each row
// checks the state right after, that no tool sound outlives it, and that the treatment can still
// be finished from there.
#include "tests/dentist/dentist_fixture.h"

#include "engine/audio.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// One row: the state to start from, the gesture, and the state expected immediately after it, with
// no time allowed for a tool to glide home.
struct BadInput {
    const char* name;
    int step;  // where the row starts (rinse sub-state -1: any)
    int sub;
    // A plain function pointer, so the gestures capture nothing and get the fixture and the screen
    // as arguments.
    void (*gesture)(ActivityTest&, Dentist_dorvel*);
    int stepAfter;
    int subAfter;  // -1: as it was
    friend void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }
};

// Where a tool is taken and let go, the step returns from its held value to its waiting one: the
// drill goes from 9 to 10 and back to 9.
const BadInput kBadInputs[] = {
    {"drill dragged off the screen and lifted there", 9, -1,
     [](ActivityTest& t, Dentist_dorvel* d) {
         t.down(ActivityTest::centreOf(d->drillThumb));
         for (float x : {100.f, -200.f, -600.f}) t.move({x, 1500});
         t.up({-600, 1500});
     },
     9, -1},
    {"taps and moves all over during the zoom", 0, -1,
     [](ActivityTest& t, Dentist_dorvel* d) {
         // The first tap on the puppy moves the treatment from step 0 to 1; the touches after it
         // must not carry it further.
         const Rect box = d->normalPuppy->getBoundingBox();
         t.tapAt(t.onWindow({box.getMidX(), box.getMidY()}));
         t.tapAt(t.onWindow({267, 132}));
         t.down(t.onWindow({267, 132}));
         for (int n = 0; n < 10; ++n) t.move(t.onWindow({400.f + 10.f * static_cast<float>(n), 450}));
         t.up(t.onWindow({400, 450}));
     },
     1, -1},
    {"moves and taps during a knock-out", 19, -1,
     [](ActivityTest& t, Dentist_dorvel* d) {
         t.down(ActivityTest::centreOf(d->hammerThumb));
         t.move(t.fingerFor(d->badTeeth[2], {-32, 10}));
         // Shifts one unit left and right so that each move differs from the last. The second
         // tooth is already being knocked out, so reaching the third must not count as another
         // strike, and the step stays at 21.
         for (int n = 0; n < 30; ++n) t.move(t.fingerFor(d->badTeeth[3], {-32, 10}) + Vec2{n % 2 ? 1.f : -1.f, 0});
         t.up({700, 100});
         t.tapAt(ActivityTest::centreOf(d->hammerThumb));
     },
     21, -1},
    {"a touch during the lock after an arrival", 5, -1,
     [](ActivityTest& t, Dentist_dorvel* d) {
         // waitingAt returns with the lock off, so the row puts it on itself, and takes it off
         // again to let the treatment go on.
         d->touchLock = 1;
         t.tapAt(ActivityTest::centreOf(d->freshenerThumb));
         t.down(ActivityTest::centreOf(d->freshenerThumb));
         t.move(t.fingerFor(d->greenBreath, {40, 25}));
         t.up(t.fingerFor(d->greenBreath, {40, 25}));
         d->touchLock = 0;
     },
     5, -1},
    {"the held sucker's touch cancelled", 17, -1,
     [](ActivityTest& t, Dentist_dorvel* d) {
         t.down(ActivityTest::centreOf(d->waterSucker));
         t.move(t.fingerFor(d->mouthWater, {-80, 100}));
         t.touchCancel(300, 300);
     },
     17, -1},
    {"a touch on the hidden tools' corner", 9, -1,
     [](ActivityTest& t, Dentist_dorvel*) {
         t.down(t.onWindow({232, 178}));
         t.move(t.onWindow({431.6f + 30, 605.7f - 60}));
         t.up(t.onWindow({431.6f + 30, 605.7f - 60}));
     },
     9, -1},
    {"a second rinse pipe dragged off the screen", 25, 1,
     [](ActivityTest& t, Dentist_dorvel* d) {
         t.down(ActivityTest::centreOf(d->waterPipe));
         t.move(t.fingerFor(d->toothbrushDirt, {60, 120}));
         t.move({900, -300});
         t.up({900, -300});
     },
     25, 1},
};

class DentistBadInputTest : public DentistTest, public ::testing::WithParamInterface<BadInput> {};

}  // namespace

TEST_P(DentistBadInputTest, TheToolGoesHomeOrTheTouchIsIgnoredAndTheTreatmentStillEnds) {
    const BadInput b = GetParam();
    Dentist_dorvel* d = waitingAt(b.step, b.sub);
    ASSERT_FALSE(HasFailure());
    // Kept from before the gesture, since a row with subAfter -1 expects this value unchanged.
    const int sub = d->rinseSubState;
    b.gesture(*this, d);
    EXPECT_EQ(d->step, b.stepAfter);
    EXPECT_EQ(d->rinseSubState, b.subAfter < 0 ? sub : b.subAfter);
    EXPECT_FALSE(touching());
    for (const LiveSound& s : AudioEngine::sounds()) {
        // The knock-out row ends while the strike is still running at step 21, so the hammer's
        // loop is allowed there; besides it only the background music may loop.
        const bool hammerKnockingOut = s.file == "hammer 5.mp3" && d->step == 21;
        EXPECT_FALSE(s.loop && s.file != "new_bg_sound.mp3" && !hammerKnockingOut) << s.file << " outlived its step";
    }
    EXPECT_TRUE(player.playToTheEnd());
    EXPECT_EQ(screenName(), "loading_screen_complete");
    // openDentist set the level to 5, so 6 shows that the treatment was finished and the round
    // moved on by one.
    EXPECT_EQ(LEVELNO, 6);
}

// The row names contain spaces, which a test name cannot, hence caseName.
INSTANTIATE_TEST_SUITE_P(EveryGesture, DentistBadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return caseName(info.param.name); });
