// Letting go of a held tool before its work is done (ToolReturn), row by row: where it glides,
// whether its sound and the sound's cooldown stop, which hint comes back, when the touch is
// free again and which waiting value the step (or rinse sub-state) falls back to.
#include "tests/dentist/dentist_fixture.h"

#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

#include <cmath>

using namespace engine;

namespace {

using D = Dentist_dorvel;
using NodeOf = Node* (*)(D*);

struct Release {
    const char* name;
    int step;  // the waiting step to reach
    int sub;   // and rinse sub-state (-1 any)
    NodeOf pick;
    NodeOf tool;          // what glides
    NodeOf home;          // where it glides to (null: a rest point)
    Vec2 rest;            // the rest point when home is null
    bool hidden;          // hidden at the end of the glide
    bool soundStopped;    // the looping or cooled-down tool sound stops
    bool cooldownStopped; // toolTip's actions stop
    NodeOf hintStart;     // null: no hint comes back
    NodeOf hintTarget;
    float unlock;
    int newStep;
    int newSub;
    friend void PrintTo(const Release& r, std::ostream* os) { *os << r.name; }
};

const Release kReleases[] = {
    {"tweezers looking for a bit", 1, -1, [](D* d) -> Node* { return d->tweezersOpen; },
     [](D* d) -> Node* { return d->tweezersOpen; }, [](D* d) -> Node* { return d->tweezersThumb; }, {}, true, false,
     false, [](D* d) -> Node* { return d->tweezersThumb; }, [](D* d) -> Node* { return d->foodBits[1]; }, 0.8f, 1, 0},
    {"freshener", 5, -1, [](D* d) -> Node* { return d->freshenerThumb; }, [](D* d) -> Node* { return d->freshenerTool; },
     [](D* d) -> Node* { return d->freshenerThumb; }, {}, true, true, true,
     [](D* d) -> Node* { return d->freshenerThumb; }, [](D* d) -> Node* { return d->greenBreath; }, 0.7f, 5, 0},
    {"tongue cleaner", 7, -1, [](D* d) -> Node* { return d->tongueCleanerThumb; },
     [](D* d) -> Node* { return d->tongueCleanerTool; }, [](D* d) -> Node* { return d->tongueCleanerThumb; }, {}, true,
     true, true, [](D* d) -> Node* { return d->tongueCleanerThumb; }, [](D* d) -> Node* { return d->tongueDirt; }, 0.7f,
     7, 0},
    {"drill", 9, -1, [](D* d) -> Node* { return d->drillThumb; }, [](D* d) -> Node* { return d->drillTool; },
     [](D* d) -> Node* { return d->drillThumb; }, {}, true, true, false, nullptr, nullptr, 0.7f, 9, 0},
    {"first rinse pipe", 100, 1, [](D* d) -> Node* { return d->waterPipe; }, [](D* d) -> Node* { return d->waterPipe; },
     nullptr, {77, 271}, false, true, false, [](D* d) -> Node* { return d->waterPipe; },
     [](D* d) -> Node* { return d->mouthWater; }, 0.7f, 100, 1},
    {"scaler", 11, -1, [](D* d) -> Node* { return d->scalerThumb; }, [](D* d) -> Node* { return d->scalerTool; },
     [](D* d) -> Node* { return d->scalerThumb; }, {}, true, true, true, nullptr, nullptr, 0.7f, 11, 5},
    {"toothbrush", 13, -1, [](D* d) -> Node* { return d->toothbrushThumb; },
     [](D* d) -> Node* { return d->toothbrushTool; }, [](D* d) -> Node* { return d->toothbrushThumb; }, {}, true, true,
     true, [](D* d) -> Node* { return d->toothbrushThumb; }, [](D* d) -> Node* { return d->toothbrushDirt; }, 0.7f, 13,
     5},
    {"pipe", 15, -1, [](D* d) -> Node* { return d->waterPipe; }, [](D* d) -> Node* { return d->waterPipe; }, nullptr,
     {77, 271}, false, true, false, [](D* d) -> Node* { return d->waterPipe; },
     [](D* d) -> Node* { return d->mouthWater; }, 0.7f, 15, 5},
    {"sucker", 17, -1, [](D* d) -> Node* { return d->waterSucker; }, [](D* d) -> Node* { return d->waterSucker; },
     nullptr, {715, 311}, false, true, true, [](D* d) -> Node* { return d->waterSucker; },
     [](D* d) -> Node* { return d->mouthWater; }, 0.7f, 17, 5},
    {"hammer", 19, -1, [](D* d) -> Node* { return d->hammerThumb; }, [](D* d) -> Node* { return d->hammerTool; },
     [](D* d) -> Node* { return d->hammerThumb; }, {}, true, true, true, nullptr, nullptr, 0.7f, 19, 5},
    {"new tooth", 21, -1, [](D* d) -> Node* { return d->newToothThumbs[1]; }, [](D* d) -> Node* { return d->newTeeth[1]; },
     [](D* d) -> Node* { return d->newToothThumbs[1]; }, {}, true, false, false, nullptr, nullptr, 0.7f, 21, 5},
    {"roller", 23, -1, [](D* d) -> Node* { return d->rollerThumb; }, [](D* d) -> Node* { return d->rollerTool; },
     [](D* d) -> Node* { return d->rollerThumb; }, {}, true, true, true, nullptr, nullptr, 0.7f, 23, 5},
    {"second rinse sucker", 25, 3, [](D* d) -> Node* { return d->waterSucker; },
     [](D* d) -> Node* { return d->waterSucker; }, nullptr, {715, 311}, false, true, true,
     [](D* d) -> Node* { return d->waterSucker; }, [](D* d) -> Node* { return d->mouthWater; }, 0.7f, 25, 3},
};

class DentistReleaseTest : public DentistTest, public ::testing::WithParamInterface<Release> {};

// A finger far from every target: the tool follows it there and works on nothing.
constexpr Vec2 kAway{650, 850};

}  // namespace

TEST_P(DentistReleaseTest, ALetGoToolGlidesHomeAndItsStepWaitsAgain) {
    const Release r = GetParam();
    if (r.sub == 3) {
        waitingAt(r.step, 1);
        player.playRinsePipe();
    }
    Dentist_dorvel* d = waitingAt(r.step, r.sub);
    ASSERT_FALSE(HasFailure());
    down(centreOf(r.pick(d)));
    move(onWindow(kAway));
    ASSERT_NE(d->step * 10 + d->rinseSubState, r.step * 10 + (r.sub < 0 ? d->rinseSubState : r.sub)) << "held";
    // A looping or cooled-down sound of the tool, and a cooldown running on toolTip.
    const int sound = AudioEngine::play2d("dentistDrill1.mp3", true, 1);
    d->toolSoundId = sound;
    d->toolTip->runAction(DelayTime::create(10));
    AudioLog::clear();

    up(onWindow(kAway));
    EXPECT_EQ(d->step, r.newStep);
    EXPECT_EQ(d->rinseSubState, r.newSub);
    EXPECT_EQ(d->touchLock, 1) << "the release itself never unlocks";
    EXPECT_EQ(AudioEngine::getState(sound) == AudioState::None, r.soundStopped);
    EXPECT_EQ(idle(d->toolTip), r.cooldownStopped);

    advance(0.5);
    EXPECT_EQ(plays("tool_comes in-1.mp3"), 1) << "the return sound 0.5 s after the release";
    int frames = 30;
    for (; d->touchLock != 0 && frames < 120; ++frames) step();
    // The frame of the release counts as the first of the wait.
    EXPECT_EQ(frames + 1, static_cast<int>(std::lround(r.unlock * 60))) << "frames to the unlock";
    step();
    const Vec2 home = r.home ? r.home(d)->getPosition() : r.rest;
    EXPECT_NEAR(r.tool(d)->getPositionX(), home.x, 0.01f);
    EXPECT_NEAR(r.tool(d)->getPositionY(), home.y, 0.01f);
    EXPECT_EQ(r.tool(d)->isVisible(), !r.hidden);
    if (r.home) {
        EXPECT_TRUE(r.home(d)->isVisible()) << "the thumbnail is back on its tray";
    }
    if (r.hintStart) {
        EXPECT_FALSE(idle(d->sceneHintHand)) << "the hint comes back";
        EXPECT_EQ(d->sceneHintHand->getScale(), 0.7f);
        // The glide reaches its target 0.9 s after the hint starts, 0.7 s after the release.
        waitFor([d, r] { return d->sceneHintHand->getPosition() == r.hintTarget(d)->getPosition(); }, "the hint's glide",
                1.2);
    } else {
        EXPECT_TRUE(idle(d->sceneHintHand)) << "no hint after this release";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHeldTool, DentistReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const ::testing::TestParamInfo<Release>& info) { return caseName(info.param.name); });

TEST_F(DentistTest, ALetGoBitGoesBackWithTheTweezersToWhereTheyWereTaken) {
    Dentist_dorvel* d = waitingAt(1);
    gripBit(d);
    const Vec2 taken = d->tweezersOpen->getPosition();
    down(centreOf(d->tweezersOpen));
    EXPECT_EQ(d->tweezersPickPoint, taken);
    move(onWindow(kAway));
    up(onWindow(kAway));
    EXPECT_EQ(d->step, 3);
    advance(0.8);
    EXPECT_EQ(d->touchLock, 0);
    EXPECT_EQ(d->tweezersOpen->getPosition(), taken);
    EXPECT_EQ(d->foodBits[1]->getPosition(), taken);
    EXPECT_TRUE(d->tweezersOpen->isVisible() && d->foodBits[1]->isVisible()) << "nothing is hidden";
}

TEST_F(DentistTest, TheTweezersComeBackWithoutAHintOnceABitIsGripped) {
    Dentist_dorvel* d = waitingAt(1);
    gripBit(d);
    down(centreOf(d->tweezersOpen));
    move(centreOf(d->toolTip));
    up(centreOf(d->toolTip));
    waitFor([d] { return d->step == 1 && d->touchLock == 0 && idle(d->tweezersOpen); }, "the tweezers on the tray");
    down(centreOf(d->tweezersOpen));
    move(onWindow(kAway));
    up(onWindow(kAway));
    advance(0.8);
    EXPECT_EQ(d->touchLock, 0);
    EXPECT_TRUE(idle(d->sceneHintHand)) << "one bit gripped: no hint";
}

// A release at a value where nothing is held changes nothing, and no return sound plays.
TEST_F(DentistTest, ALiftWithNothingInHandChangesNothing) {
    struct Case {
        int step;
        int sub;
    };
    for (const Case c : {Case{0, -1}, Case{1, -1}, Case{5, -1}, Case{100, 1}, Case{100, 3}, Case{26, -1}}) {
        Dentist_dorvel* d = waitingAt(c.step, c.sub);
        const int sub = d->rinseSubState;
        AudioLog::clear();
        down(onWindow(kAway));
        up(onWindow(kAway));
        advance(0.6);
        EXPECT_EQ(d->step, c.step) << "step " << c.step;
        EXPECT_EQ(d->rinseSubState, sub) << "step " << c.step;
        EXPECT_EQ(plays("tool_comes in-1.mp3"), 0) << "step " << c.step;
    }
}
