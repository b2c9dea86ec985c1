// The test driver's own promises, on a screen of plain flags: the flag watch lets a step move
// forward or fall back only as its table says, the lock watch trips at its bound, and a tool
// drive picks, works and lets go of a tool by its flag.
#include "activities/common/box_hit.h"
#include "activities/common/screen_scene.h"
#include "activities/common/touch_wiring.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "tests/support/activity_fixture.h"
#include "tests/support/child_monkey.h"
#include "tests/support/tool_drive.h"

#include <gtest/gtest-spi.h>

#include <vector>

using namespace engine;

namespace {

// A minimal screen for the flag watch, which reads numbered step flags through a rule table and
// reports a move the table does not allow. The value 50 means not yet available, so 50 to 0 is a
// move forward although the number falls. Further down, LockWatch is tested on bare booleans, and
// OneToolScreen gives the tool drive something real to pick up, work with and let go of.
struct Flags {
    int a = 50;
    int b = 0;
};

// Each pair lists a fall that is allowed, from and to: flag a may go from 1 back to 0 and from 3
// back to 2. The optional last function can still refuse a listed fall, as it does for b, where 3
// to 2 is in the table but the guard rejects a target of 2.
const std::vector<FlagRule<Flags>>& rules() {
    // The table is handed out by reference, so it is static to outlive the call.
    static const std::vector<FlagRule<Flags>> all = {
        {"a", [](Flags* f) -> int& { return f->a; }, {{1, 0}, {3, 2}}},
        {"b", [](Flags* f) -> int& { return f->b; }, {{3, 2}}, [](const Flags*, int, int to) { return to != 2; }},
    };
    return all;
}

// One row holds the values of both flags before and after a move. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct Change {
    const char* name;
    int a0, a1, b0, b1;
    bool allowed;
};

class FlagWatchTest : public ::testing::TestWithParam<Change> {};

TEST_P(FlagWatchTest, AFlagMovesForwardOrFallsBackAsItsTableAllows) {
    const Change c = GetParam();
    Flags f{c.a0, c.b0};
    StepFlagWatch<Flags> watch(rules());
    EXPECT_EQ(watch.check(&f), "") << "the first look only learns";
    // The same object is changed in place, because a different one would be learnt afresh and its
    // values not compared.
    f = {c.a1, c.b1};
    EXPECT_EQ(watch.check(&f).empty(), c.allowed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Changes, FlagWatchTest,
                         ::testing::Values(Change{"not_yet_to_pickable", 50, 0, 0, 0, true},
                                           Change{"forward", 0, 4, 0, 0, true},
                                           Change{"in_hand_back_to_pick", 1, 0, 0, 0, true},
                                           Change{"second_tool_back", 3, 2, 0, 0, true},
                                           Change{"done_back_to_pick", 4, 0, 0, 0, false},
                                           Change{"back_to_not_yet", 0, 50, 0, 0, false},
                                           Change{"fall_the_guard_refuses", 0, 0, 3, 2, false}),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// Going from 4 to 0 would be refused within one screen, but here the 0 belongs to another object
// and is taken as a new start. The next report then counts from that screen's own 0.
TEST(FlagWatch, ANewScreenIsLearntNotCompared) {
    Flags first{4, 0}, second{0, 0};
    StepFlagWatch<Flags> watch(rules());
    watch.check(&first);
    EXPECT_EQ(watch.check(&second), "");
    second.a = 50;
    EXPECT_EQ(watch.check(&second), "a went from 0 to 50");
}

// With a bound of 3 the count runs 1, 2, 0, 1, 2, 3 and trips at the last tick. Without the reset
// at the release, the fourth tick would already trip.
TEST(LockWatch, ALockTripsAtItsBoundAndAReleaseStartsTheCountAgain) {
    LockWatch locks(3);
    EXPECT_TRUE(locks.tick(true));
    EXPECT_TRUE(locks.tick(true));
    EXPECT_TRUE(locks.tick(false));
    EXPECT_TRUE(locks.tick(true));
    EXPECT_TRUE(locks.tick(true));
    EXPECT_FALSE(locks.tick(true));
}

// A one-tool screen: a touch on the tool picks it (flag 1), five moves finish it (flag 2), a
// release before that puts it back (flag 0).
class OneToolScreen : public Layer {
public:
    static OneToolScreen* create() { return createAutoreleased<OneToolScreen>(); }
    bool init() override {
        if (!Layer::init()) return false;
        tool = Sprite::create("comb_panel.png");
        tool->setPosition(600, 400);
        addChild(tool);
        kit::listenForTouches(this, true, false);
        return true;
    }
    // Returns true even when nothing was picked. The other two handlers look at the flag
    // themselves, so a touch that missed the tool changes nothing.
    bool onTouchBegan(Touch* t, Event*) {
        if (touchLock == 0 && flag == 0 && kit::boxContains(tool, convertTouchToNodeSpace(t))) flag = 1;
        return true;
    }
    // The flag is tested first, so moves made without the tool in hand are not counted. The fifth
    // counted move sets the flag to 2, which also ends the counting.
    void onTouchMoved(Touch*, Event*) {
        if (flag == 1 && ++moves == 5) flag = 2;
    }
    // A finished tool has flag 2 and keeps it; only a tool still in hand goes back to 0.
    void onTouchEnded(Touch*, Event*) {
        if (flag == 1) flag = 0;
    }
    const char* typeName() const override { return "OneToolScreen"; }

    Sprite* tool = nullptr;
    int flag = 0;
    int moves = 0;
    int touchLock = 0;
};

enum class OneStep { Tool, End };

using OneTool = ToolDrive<OneToolScreen, OneStep>;

// The 0 and 1 are the flag values between which onTouchBegan() picks the tool. The last point,
// (200, 200), lies away from the tool at (600, 400), which is enough because this screen counts
// moves wherever they happen.
const OneTool kTool{"tool",
                    OneStep::Tool,
                    [](OneToolScreen* s) -> int& { return s->flag; },
                    0,
                    1,
                    [](OneToolScreen* s) -> Node* { return s->tool; },
                    [](const ActivityTest&, OneToolScreen* s) { return ActivityTest::centreOf(s->tool); },
                    [](const ActivityTest&, OneToolScreen*) { return Vec2{200, 200}; }};

class ToolDriveTest : public ActivityTest {
protected:
    // The base fixture is set up first, and the step lets the new scene become the running one
    // before a test asks for its screen.
    void SetUp() override {
        ActivityTest::SetUp();
        runScene(kit::sceneHolding(OneToolScreen::create()));
        step();
    }
};

TEST_F(ToolDriveTest, PlaysAToolByItsFlagAndCountsTheMovesItTook) {
    OneToolScreen* s = screen<OneToolScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(screenName(), "OneToolScreen");
    EXPECT_EQ(playTool(*this, kTool), 5);
    EXPECT_EQ(s->flag, 2);
    EXPECT_FALSE(touching()) << "the finger is lifted";
}

TEST_F(ToolDriveTest, AToolThatIsNeverFreeIsAFailureThatNamesIt) {
    screen<OneToolScreen>()->touchLock = 1;
    // The macro wants exactly one non-fatal failure containing the given text. Should
    // waitForTool() succeed against the lock, the failure added here says "picked" instead, and
    // the test fails.
    EXPECT_NONFATAL_FAILURE(
        {
            if (waitForTool(*this, kTool)) ADD_FAILURE() << "picked";
        },
        "for tool");
}

TEST_F(ToolDriveTest, AWalkStopsBeforeItsEndStep) {
    std::vector<OneStep> played;
    // Both steps record themselves, so playing the end step would show up as a second entry.
    const std::vector<WalkStep<OneStep>> walk = {{OneStep::Tool, [&] { played.push_back(OneStep::Tool); }},
                                                 {OneStep::End, [&] { played.push_back(OneStep::End); }}};
    walkSteps(walk, OneStep::Tool, OneStep::End);
    EXPECT_EQ(played, std::vector<OneStep>{OneStep::Tool});
}

}  // namespace
