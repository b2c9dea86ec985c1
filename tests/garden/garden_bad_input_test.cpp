// Bad input as one table: gestures a child makes at the wrong moment or in the wrong place, at
// several stages. Afterwards the tool is home or nothing changed, the step is at its pick value,
// the lock lets go, and the stored keys are untouched.
#include "tests/garden/garden_fixture.h"
#include "tests/garden/garden_player.h"

#include "engine/storage.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

using G = PuppyMessyGardenView;

// The switch in the test plays a gesture from the touch down to the last lift or cancel.
// TapsDuringTheLock first puts the drill on hole 1, so its step moves on; the other four must
// leave the step where it was.
enum class Gesture { DragOffWindowAndLift, SecondFingerLifts, Cancel, TapsDuringTheLock, BurstOfMovesOffTarget };

struct BadCase {
    const char* name;
    // The step at which the tool can be picked. Holding the tool raises it by one, so the broom's
    // 8 reads 9 while it is in the hand.
    int stage;
    // Finds the tool in the open garden; null stands for garbage piece 1.
    Node* (*tool)(G*);
    Gesture gesture;
};

const BadCase kCases[] = {
    {"garbageOffWindow", 1, nullptr, Gesture::DragOffWindowAndLift},
    {"garbageSecondFinger", 1, nullptr, Gesture::SecondFingerLifts},
    {"broomOffWindow", 8, [](G* g) -> Node* { return g->broom; }, Gesture::DragOffWindowAndLift},
    {"broomCancel", 8, [](G* g) -> Node* { return g->broom; }, Gesture::Cancel},
    {"shovelBurst", 27, [](G* g) -> Node* { return g->shovel; }, Gesture::BurstOfMovesOffTarget},
    {"webBroomSecondFinger", 38, [](G* g) -> Node* { return g->webBroomThumb; }, Gesture::SecondFingerLifts},
    {"drillCancel", 50, [](G* g) -> Node* { return g->drillThumb; }, Gesture::Cancel},
    {"drillTapsDuringTheBlows", 50, [](G* g) -> Node* { return g->drillThumb; }, Gesture::TapsDuringTheLock},
};

class GardenBadInputTest : public GardenAtStepTest, public ::testing::WithParamInterface<BadCase> {};

}  // namespace

TEST_P(GardenBadInputTest, TheGardenShrugsItOffAndCanStillBeFinished) {
    const BadCase& c = GetParam();
    G* g = playTo(c.stage, c.tool);
    ASSERT_NE(g, nullptr);
    Node* tool = c.tool ? c.tool(g) : g->garbage[1];
    // Read before the first touch, because the gesture may carry the tool away and it has to
    // return to exactly this place.
    const Vec2 home = tool->getPosition();
    const Vec2 at = centreOf(tool);
    switch (c.gesture) {
        case Gesture::DragOffWindowAndLift:
            down(at);
            // The offsets run from (-200, 300) to (-1000, 1500), which is also where the finger
            // then lifts.
            for (int i = 1; i <= 5; ++i) move(at + Vec2{-200.f * i, 300.f * i});
            EXPECT_EQ(g->step, c.stage + 1) << "still held off the window";
            up(at + Vec2{-1000, 1500});
            break;
        case Gesture::SecondFingerLifts:
            down(at, 0);
            down({700, 900}, 1);
            up({700, 900}, 1);
            up(at, 0);
            break;
        case Gesture::Cancel:
            down(at);
            move(at + Vec2{5, 5});
            touchCancel(at.x, at.y);
            break;
        case Gesture::TapsDuringTheLock:
            down(at);
            move(centreOf(g->hole[1]));
            up(centreOf(g->hole[1]));
            for (int i = 0; i < 20; ++i) {
                // Twenty pauses of 0.3 s make 6 s, so the taps fall within the drill's 8 s.
                tapAt({100.f + 30 * i, 500});
                advance(0.3);
            }
            EXPECT_EQ(g->step, 52) << "the drill's 8 s ignore every tap";
            break;
        case Gesture::BurstOfMovesOffTarget:
            down(at);
            // The x offset cycles through 0 to 6 while y stays 200 away from the pick point.
            for (int i = 0; i < 60; ++i) move(at + Vec2{static_cast<float>(i % 7), 200});
            up(at + Vec2{0, 200});
            break;
    }
    advance(0.7);
    // The drill has done its work and gone from 50 to 52, so the pick value and the home place are
    // not expected of it.
    if (c.gesture != Gesture::TapsDuringTheLock) {
        EXPECT_EQ(g->step, c.stage) << "back at its pick value";
        EXPECT_EQ(g->touchLock, 0);
        EXPECT_EQ(tool->getPosition(), home) << "home again";
    }
    for (int k = 1; k <= 6; ++k)
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Item_Unlock_" + std::to_string(k))) << k;
    // Playing on to the end from here shows that the gesture left no lock or half-held tool
    // behind; an empty stuck means the player got through.
    EXPECT_EQ(playGarden(*this).stuck, "");
    EXPECT_EQ(LEVELNO, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, GardenBadInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
