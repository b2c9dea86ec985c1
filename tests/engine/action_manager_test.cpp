// When actions step and how they are counted, ordered, stopped and frozen.
#include "tests/engine/timing_test.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using ActionManagerTest = TimingTest;

// runAction() only queues an action, and the update in the next step() runs it, so the callback
// sees the value 2 that was set after the call. The other tests build on this: they start actions,
// step whole frames of 1/60 s, and check the order in which callbacks fire, the number of running
// actions, and what stopping, pausing or releasing a node does to them.
TEST_F(ActionManagerTest, CallActionRunAtOnceFiresOnTheNextUpdateAndReadsStateThen) {
    auto node = runningNode();
    int value = 1;
    int seen = 0;
    node->runAction(CallFunc::create([&] { seen = value; }));
    value = 2;
    EXPECT_EQ(seen, 0);
    step();
    EXPECT_EQ(seen, 2);
}

// The inner action is started while frame 1 is being updated and waits for frame 2. Otherwise a
// callback that keeps starting new ones could hold up a single update without end.
TEST_F(ActionManagerTest, ActionStartedDuringAnUpdateFirstStepsInTheNext) {
    auto node = runningNode();
    std::vector<int> fired;
    node->runAction(CallFunc::create([&] {
        fired.push_back(frame);
        node->runAction(CallFunc::create([&] { fired.push_back(frame); }));
    }));
    step(3);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(ActionManagerTest, ActionCountsAsRunningFromTheCallUntilTheStepInWhichItEnds) {
    auto node = runningNode();
    node->runAction(DelayTime::create(0.1f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 0.1 s is 6 frames, so the action still counts after five steps and is gone after the sixth.
    step(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    RefPtr<Node> idle(Node::create());  // not running: the action waits, and counts
    idle->runAction(DelayTime::create(0.1f));
    step(20);
    EXPECT_EQ(idle->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, StoppingAllActionsAlsoRemovesTheOnesNotYetStepped) {
    auto node = runningNode();
    bool fired = false;
    node->runAction(CallFunc::create([&] { fired = true; }));
    node->runAction(DelayTime::create(1.f));
    // No step has run yet, so both actions are still waiting for their first one and have to be
    // removed from there.
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(2);
    EXPECT_FALSE(fired);
}

// The order is that of the runAction() calls over all nodes. Handling one node after another would
// give b1 b3 a2 and leave the colour at 2.
TEST_F(ActionManagerTest, CallActionsDueInOneFrameRunInStartOrder) {
    auto a = runningNode();
    auto b = runningNode();
    int colour = 0;
    std::string order;
    auto setLater = [&](Node* n, int value, const char* name) {
        // The value and the name are copied into the callback because they are parameters of
        // setLater(), which has returned long before frame 18. The colour and the order live in
        // the test and can be referred to.
        n->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&, value, name] {
                                          colour = value;
                                          order += name;
                                      })));
    };
    setLater(b.get(), 1, "b1 ");
    setLater(a.get(), 2, "a2 ");
    setLater(b.get(), 3, "b3 ");
    step(18);
    EXPECT_EQ(order, "b1 a2 b3 ");
    EXPECT_EQ(colour, 3);
}

TEST_F(ActionManagerTest, StopByTagAndLookupByTag) {
    auto node = runningNode();
    Action* first = node->runAction(DelayTime::create(1.f));
    first->setTag(7);
    node->runAction(DelayTime::create(1.f))->setTag(7);
    node->runAction(DelayTime::create(1.f))->setTag(8);
    // Two actions carry tag 7, and the lookup gives the one started first.
    EXPECT_EQ(node->getActionByTag(7), first);
    // Stopping by tag takes one action and leaves the other with the same tag, so the count goes
    // from 3 to 2. The call for all of them then removes the second.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(node->getActionByTag(8));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The answer depends on the step a sequence has reached, not on what it contains. The delay ends
// on frame 6 and the move on frame 12, while the scaling runs throughout and does not count as
// moving.
TEST_F(ActionManagerTest, IsMovingOnlyWhileAPositionActionRuns) {
    auto node = runningNode();
    node->runAction(ScaleTo::create(1.f, 2.f));
    node->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.1f, {10, 0})));
    step(5);
    EXPECT_FALSE(node->isMoving()) << "still in the delay";
    step();
    EXPECT_TRUE(node->isMoving());
    step(6);
    EXPECT_FALSE(node->isMoving());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ActionsFreezeWhileTheNodeIsNotRunningOrItsSceneIsCovered) {
    RefPtr<Scene> scene(Scene::create());
    RefPtr<Node> node(Node::create());
    // The move covers 60 units in 60 frames, one per frame, so the position tells how many frames
    // have counted: none before the node enters, 10 after, still 10 after 50 paused frames, and 60
    // once 50 more have run.
    node->runAction(MoveBy::create(1.f, {60, 0}));
    step(30);
    EXPECT_EQ(node->getPositionX(), 0.f) << "waits until it enters the running scene";
    scene->addChild(node.get());
    scene->onEnter();
    step(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
    scene->setPaused(true);
    step(50);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
    scene->setPaused(false);
    step(49);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The 49 steps before this bring the move to 59 of its 60 frames, so this one must end it,
    // exactly on 60.
    step();
    EXPECT_EQ(node->getPositionX(), 60.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbackMayStopItsOwnActionAndStartOthers) {
    auto node = runningNode();
    std::vector<int> fired;
    // The callback stops the very sequence it is running in. The manager has to cope with that in
    // the middle of a step: the second call must not run, and the new action waits for frame 2,
    // which gives -2.
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         fired.push_back(frame);
                                         node->stopAllActions();
                                         node->runAction(CallFunc::create([&] { fired.push_back(-frame); }));
                                     }),
                                     CallFunc::create([&] { fired.push_back(100); })));
    step(3);
    EXPECT_EQ(fired, (std::vector<int>{1, -2})) << "nothing after the stop runs";
}

TEST_F(ActionManagerTest, CallbackMayRemoveAndReleaseItsTarget) {
    RefPtr<Scene> scene(Scene::create());
    scene->onEnter();
    RefPtr<Node> holder(Node::create());
    Node* node = holder.get();
    scene->addChild(node);
    // After this reset and the drain the scene alone owns the node, so removing it in the callback
    // drops the last reference while its action is still being stepped.
    holder.reset();
    AutoreleasePool::instance().drain();
    // Counted with the node alive but before its actions are made, so one less at the end means
    // that the node and both actions have gone.
    const std::size_t live = Ref::liveCount();
    // The callback holds a plain pointer, because a counted one would keep the node alive through
    // its own action.
    node->runAction(Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                     MoveBy::create(1.f, {10, 10})));
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    step(3);
    EXPECT_EQ(Ref::liveCount(), live - 1) << "the node and every action of it are gone";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

namespace {

TEST_F(ActionManagerTest, CountsEveryRunningActionOverAllTargetsUntilEachEnds) {
    ActionManager* actions = Director::getInstance()->getActionManager();
    // The manager is shared, so the test compares with the number it finds and does not assume 0.
    const std::size_t before = actions->getNumberOfRunningActions();
    auto a = runningNode();
    auto b = runningNode();
    a->runAction(DelayTime::create(1.0f / 60));
    a->runAction(RepeatForever::create(DelayTime::create(1)));
    b->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(actions->getNumberOfRunningActions(), before + 3) << "counted from the call, before any step";
    // The first delay lasts exactly one frame and ends here, leaving the loop on one node and the
    // longer delay on the other. Stopping each node in turn then takes away one more.
    step();
    EXPECT_EQ(actions->getNumberOfRunningActions(), before + 2) << "the one-frame delay ended";
    b->stopAllActions();
    EXPECT_EQ(actions->getNumberOfRunningActions(), before + 1);
    a->stopAllActions();
    EXPECT_EQ(actions->getNumberOfRunningActions(), before);
}

}  // namespace
