// Sequences, spawns and repeats: leftover time carried on, exact counts, instant seams.
#include "tests/engine/timing_test.h"

#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using ActionCompositeTest = TimingTest;

// Time left over when one step of a chain ends has to pass to the next, or small errors add up.
// Here 600 steps of 0.1 s, which a float cannot hold exactly, must end on frame 3600 both as one
// long sequence and as a repeat. The tests after it use the same frame counter to pin down instant
// steps, pass seams, spawns and null entries.
TEST_F(ActionCompositeTest, LongChainsOfTenthsEndOnTheirExactFrame) {
    auto node = runningNode();
    std::vector<FiniteTimeAction*> chain;
    for (int i = 0; i < 599; ++i) chain.push_back(DelayTime::create(0.1f));
    chain.push_back(MoveBy::create(0.1f, {1, 0}));
    int endFrame = 0;
    chain.push_back(CallFunc::create([&] { endFrame = frame; }));
    node->runAction(Sequence::create(chain));

    std::vector<int> ticks;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                        ticks.push_back(frame);
                                                    })),
                                   600));
    // The extra 100 frames let a late chain still finish, so that the check reports the wrong
    // frame and not a missing one.
    step(3700);
    EXPECT_EQ(endFrame, 3600);
    ASSERT_EQ(ticks.size(), 600u);
    // A pass takes 6 frames, so the ticks fall on 6, 12 and so on up to 3600.
    for (int k = 0; k < 600; ++k) ASSERT_EQ(ticks[k], 6 * (k + 1)) << "tick " << k;
}

TEST_F(ActionCompositeTest, InstantStepsRunWhenReachedAndSeveralCanShareAFrame) {
    auto node = runningNode();
    std::vector<std::string> log;
    auto mark = [&](const char* what) {
        // The log is captured by reference, but the label by value, since the parameter is gone by
        // the time the action runs.
        return CallFunc::create([&log, this, what] { log.push_back(std::string(what) + "@" + std::to_string(frame)); });
    };
    // The fade and the move have no length, so everything up to the hide happens on frame 1. The
    // delay also uses that frame's time, so its 0.1 s ends on frame 6 and not on frame 7.
    node->runAction(Sequence::create(FadeTo::create(0.f, 255), MoveTo::create(0.f, {5, 5}), mark("a"), Hide::create(),
                                     DelayTime::create(0.1f), mark("b"), Show::create(), mark("c")));
    step();
    EXPECT_EQ(log, std::vector<std::string>{"a@1"});
    EXPECT_EQ(node->getPosition(), (Vec2{5, 5})) << "zero-length steps happen on the first step";
    EXPECT_FALSE(node->isVisible());
    step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@6", "c@6"}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionCompositeTest, RepeatRunsExactlyItsCountWithPassSeamsInOneFrame) {
    auto node = runningNode();
    std::vector<std::string> log;
    auto mark = [&](const char* what) {
        return CallFunc::create([&log, this, what] { log.push_back(std::string(what) + std::to_string(frame)); });
    };
    // One pass is 6 frames, so three end on frame 18. The end of a pass and the start of the next
    // share a frame, which is why b6 is followed by a6.
    node->runAction(Repeat::create(Sequence::create(mark("a"), DelayTime::create(0.1f), mark("b")), 3));
    step(17);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Running on for 20 frames would expose a fourth pass.
    step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b6", "a6", "b12", "a12", "b18"}));
}

TEST_F(ActionCompositeTest, RepeatMinusOneRunsOnAndIsNeverExpanded) {
    auto node = runningNode();
    int passes = 0;
    // The cast gives 4294967295 passes, so building them one by one would be hopeless; the action
    // has to count them instead.
    auto* repeat = Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++passes; })), static_cast<unsigned>(-1));
    EXPECT_GT(repeat->getDuration(), 4e8f) << "4294967295 passes of 0.1 s";
    node->runAction(repeat);
    // This loop takes no time at all, so it must give the frame back after a pass, or the first
    // step would not return.
    node->runAction(RepeatForever::create(Sequence::create(Hide::create(), Show::create())));
    // 3600 frames at 6 frames a pass make the 600 passes expected below.
    step(3600);
    EXPECT_EQ(passes, 600);
    EXPECT_EQ(repeat->passesDone(), 600u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

// With no duration to limit them, passes are held to one a frame: one call after the first step
// and three after the third. The remaining steps show that the count stops there.
TEST_F(ActionCompositeTest, PassesThatTakeNoTimeRunOnePerFrame) {
    auto node = runningNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    step();
    EXPECT_EQ(calls, 1);
    step(5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, SpawnLastsAsLongAsItsLongestAction) {
    auto node = runningNode();
    int doneAt = 0;
    // The parts last 0.5 s, 1 s and nothing, so the spawn ends with the scaling on frame 60. The
    // call after it must wait for that and not for the move, which is over at frame 30.
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.5f, {30, 0}), ScaleTo::create(1.f, 2.f),
                                                   CallFunc::create([] {})),
                                     CallFunc::create([&] { doneAt = frame; })));
    step(30);
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_FALSE(node->isMoving()) << "the move part has ended";
    step(40);
    EXPECT_EQ(doneAt, 60);
    EXPECT_EQ(node->getScale(), 2.f);
}

// A null entry is skipped and the actions around it still run, and a spawn holding nothing but
// null ends at once. A repeat has nothing to repeat without its action, so its create() answers
// null.
TEST_F(ActionCompositeTest, NullActionsArePassedOver) {
    auto node = runningNode();
    bool called = false;
    node->runAction(Sequence::create(nullptr, CallFunc::create([&] { called = true; }), nullptr));
    node->runAction(Spawn::create({nullptr}));
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    step();
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The action manager, sequences, spawns and repeats learn that a child has ended from what its
// step answers alone, so an answer that disagrees with isDone() would end or hang a chain.
TEST_F(ActionCompositeTest, EveryStepAnswersWhatIsDoneSaysAfterIt) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    // The cases cover the ways an action can end: after some time, at once, through its last
    // child, after a number of passes, or with nothing to do at all.
    const std::vector<Case> cases = {
        {"tween", [] { return MoveBy::create(0.25f, {10, 0}); }},
        {"zero-length tween", [] { return ScaleTo::create(0.f, 2.f); }},
        {"eased tween", [] { return EaseElasticOut::create(ScaleTo::create(0.3f, 2.f)); }},
        {"instant", [] { return Place::create({5, 5}); }},
        {"sequence", [] { return Sequence::create(DelayTime::create(0.1f), Show::create(), MoveBy::create(0.2f, {1, 1})); }},
        {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }},
        {"spawn", [] { return Spawn::create(DelayTime::create(0.1f), MoveBy::create(0.3f, {1, 1})); }},
        {"repeat", [] { return Repeat::create(Sequence::create(DelayTime::create(0.05f), Hide::create()), 3); }},
        {"repeat of instants", [] { return Repeat::create(Show::create(), 4); }},
        {"repeat none", [] { return Repeat::create(DelayTime::create(0.1f), 0); }},
        {"repeat of an eased sequence", [] {
             return Repeat::create(Sequence::create(EaseBackOut::create(MoveBy::create(0.1f, {20, 0})),
                                                    EaseBounceOut::create(MoveBy::create(0.15f, {-20, 0}))),
                                   2);
         }},
    };
    for (const Case& c : cases) {
        auto node = runningNode();
        // The action is stepped by hand and not handed to the node's action manager, so this
        // reference is what keeps it alive.
        RefPtr<FiniteTimeAction> action(c.make());
        action->startWithTarget(node.get());
        int frames = 0;
        bool done = false;
        // The limit is 120 frames, or 2 s, while the longest case lasts 0.5 s, so reaching it
        // means the action does not end.
        while (!done && frames < 120) {
            done = action->step(kDt);
            ++frames;
            ASSERT_EQ(done, action->isDone()) << c.name << ", frame " << frames;
        }
        EXPECT_TRUE(done) << c.name << " never ended";
    }
    // This one is kept out of the table because the loop above demands an end. Its 60 frames cross
    // ten passes of 0.1 s, and the end of a pass must not be reported as the end of the action.
    RefPtr<FiniteTimeAction> forever(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    auto node = runningNode();
    forever->startWithTarget(node.get());
    for (int f = 1; f <= 60; ++f) ASSERT_FALSE(forever->step(kDt)) << "repeat-forever, frame " << f;
    EXPECT_FALSE(forever->isDone());
}

}  // namespace
