// Each tool's arrival on its own, timed from the call: when the touch is free again, when the
// arrival sound plays, and where the hint hand starts and glides to. Numbers outside 1..14 do
// nothing at all.
#include "tests/dentist/dentist_fixture.h"

#include "engine/audio.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

#include <cmath>

using namespace engine;

namespace {

using D = Dentist_dorvel;
using NodeOf = Node* (*)(D*);

// One row of the schedule that tool_come must keep for arrival number k. A negative time means the
// event must not happen at all during the three seconds watched.
struct Arrival {
    int k;
    float unlock;  // seconds after the call; negative: the arrival leaves the lock alone
    float sound;   // "tool_comes in-1.mp3"; negative: none
    float hint;    // negative: no hint
    // The test calls start and target only after it has seen the hint hand move, so a row may
    // leave them null only when its hint is negative, as rows 2 and 14 do.
    NodeOf start;
    NodeOf target;
    const char* extra;  // a sound that plays with the hint, or null
    friend void PrintTo(const Arrival& a, std::ostream* os) { *os << "arrival " << a.k; }
};

// Row 6, for example, expects the sound at 2.3 s, which is frame 138, and both the unlock and the
// hint at 2.5 s, which is frame 150.
const Arrival kArrivals[] = {
    {1, -1, 0.8f, 1.0f, [](D* d) -> Node* { return d->tweezersThumb; }, [](D* d) -> Node* { return d->foodBits[1]; },
     nullptr},
    {2, 0.8f, -1, -1, nullptr, nullptr, nullptr},
    {3, 1.3f, -1, 1.2f, [](D* d) -> Node* { return d->freshenerThumb; }, [](D* d) -> Node* { return d->greenBreath; },
     nullptr},
    {4, 1.3f, -1, 1.2f, [](D* d) -> Node* { return d->tongueCleanerThumb; },
     [](D* d) -> Node* { return d->tongueDirt; }, "cat_organ_E1.mp3"},
    {5, 1.3f, -1, 1.2f, [](D* d) -> Node* { return d->drillThumb; }, [](D* d) -> Node* { return d->cavities[2]; },
     nullptr},
    {6, 2.5f, 2.3f, 2.5f, [](D* d) -> Node* { return d->waterPipe; }, [](D* d) -> Node* { return d->mouthWater; },
     nullptr},
    {7, 1.3f, -1, 1.0f, [](D* d) -> Node* { return d->toothbrushThumb; },
     [](D* d) -> Node* { return d->toothbrushDirt; }, "Dog_Animation_Sound_1.mp3"},
    {8, 1.5f, 1.3f, 1.5f, [](D* d) -> Node* { return d->waterPipe; }, [](D* d) -> Node* { return d->mouthWater; },
     nullptr},
    {9, 0.8f, 0.5f, 0.7f, [](D* d) -> Node* { return d->waterSucker; }, [](D* d) -> Node* { return d->mouthWater; },
     nullptr},
    {10, 1.6f, 0.5f, 1.6f, [](D* d) -> Node* { return d->hammerThumb; }, [](D* d) -> Node* { return d->badTeeth[1]; },
     "Dog_Animation_Sound_1.mp3"},
    {11, 2.3f, 2.1f, 2.3f, [](D* d) -> Node* { return d->newToothThumbs[1]; },
     [](D* d) -> Node* { return d->badToothMarks[1]; }, nullptr},
    {12, 1.8f, 1.5f, 1.7f, [](D* d) -> Node* { return d->rollerThumb; }, [](D* d) -> Node* { return d->badTeeth[1]; },
     nullptr},
    {13, 1.8f, 1.3f, 1.5f, [](D* d) -> Node* { return d->waterPipe; }, [](D* d) -> Node* { return d->mouthWater; },
     nullptr},
    {14, -1, 1.8f, -1, nullptr, nullptr, nullptr},
};

class DentistArrivalTest : public DentistTest, public ::testing::WithParamInterface<Arrival> {};

// Rounds instead of truncating, so a float product a hair below a whole number does not lose a
// frame: 1.3 s gives 78.
int frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

}  // namespace

// Steps one frame at a time after the call and notes the first frame at which each event shows,
// then compares those frames exactly with the row.
TEST_P(DentistArrivalTest, UnlocksSoundsAndHintsOnItsOwnSchedule) {
    const Arrival a = GetParam();
    Dentist_dorvel* d = waitingAt(1);
    ASSERT_FALSE(HasFailure());
    step(120);  // the first tray's own arrival has played out
    // The hint is recognised by the hand no longer being idle, so a hand still moving from step 1
    // would be taken for this arrival's hint at frame 1.
    d->Hand_Stop();
    // Set by hand so that the unlock can be seen as a change; rows with a negative unlock must
    // leave it at 1.
    d->touchLock = 1;
    AudioLog::clear();
    d->tool_come(a.k);
    // 180 frames, 30 more than the latest event in the table at frame 150, so a late one still
    // shows up as a wrong number.
    const int last = frames(3);
    // -1 stands for not seen, the same value the expectations below use for a negative time.
    int unlockedAt = -1, soundAt = -1, hintAt = -1;
    for (int f = 1; f <= last; ++f) {
        step();
        if (unlockedAt < 0 && d->touchLock == 0) unlockedAt = f;
        if (soundAt < 0 && plays("tool_comes in-1.mp3") > 0) soundAt = f;
        if (hintAt < 0 && !idle(d->sceneHintHand)) {
            hintAt = f;
            EXPECT_EQ(d->sceneHintHand->getPosition(), a.start(d)->getPosition()) << "the hint starts at its tool";
            if (a.extra) {
                EXPECT_EQ(plays(a.extra), 1) << a.extra;
            }
        }
        // A hint first seen at frame 60 is checked at frame 114, 54 frames later.
        if (hintAt > 0 && f == hintAt + frames(0.9f)) {
            EXPECT_EQ(d->sceneHintHand->getPosition(), a.target(d)->getPosition()) << "the hint glides to its target";
        }
    }
    EXPECT_EQ(unlockedAt, a.unlock < 0 ? -1 : frames(a.unlock));
    EXPECT_EQ(soundAt, a.sound < 0 ? -1 : frames(a.sound));
    EXPECT_EQ(hintAt, a.hint < 0 ? -1 : frames(a.hint));
}

INSTANTIATE_TEST_SUITE_P(EveryArrival, DentistArrivalTest, ::testing::ValuesIn(kArrivals),
                         [](const ::testing::TestParamInfo<Arrival>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // row becomes k1 to k14.
                             std::string name = "k";
                             name += std::to_string(info.param.k);
                             return name;
                         });

TEST_F(DentistTest, ArrivalNumbersOutsideOneToFourteenDoNothing) {
    Dentist_dorvel* d = waitingAt(5);
    step(120);
    AudioLog::clear();
    // The lock is on beforehand, so an unlock by any of the four calls would show in the check
    // after the wait.
    d->touchLock = 1;
    for (int k : {0, 15, -1, 100}) d->tool_come(k);
    EXPECT_TRUE(idle(d->zoomEyeBall));
    // The casts give the braced list one element type, without which it could not be deduced.
    for (Node* n : {static_cast<Node*>(d->trayLayerA), static_cast<Node*>(d->trayLayerB), static_cast<Node*>(d->waterPipe),
                    static_cast<Node*>(d->freshenerThumb), static_cast<Node*>(d->wasteTray)})
        EXPECT_TRUE(idle(n));
    // Longer than the latest event of any real arrival, 2.5 s, so a delayed effect would have
    // shown by then.
    advance(3);
    EXPECT_EQ(d->touchLock, 1);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(d->step, 5);
}
