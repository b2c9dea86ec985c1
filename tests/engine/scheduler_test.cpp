// Timers in whole frames: due frames, repeat counts, re-scheduling, order and freezing.
#include "tests/engine/timing_test.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Fixture that measures timers in frame numbers. The expected values follow from 60 frames a
// second, so 0.1 s is 6 frames and 0.5 s is 30.
class SchedulerTest : public TimingTest {
protected:
    // Records the frame of every run of the timer it makes.
    Node::TimerCallback recorder(std::vector<int>& runs) {
        // Reads the frame counter when the timer fires, not when the callback is made. It holds
        // the vector by reference, so the vector has to outlive the timer.
        return [this, &runs](float) { runs.push_back(frame); };
    }
};

// Both ends are inclusive when the steps meet them, and n has to be positive or the loop would not
// end.
std::vector<int> everyNthFrame(int n, int first, int last) {
    std::vector<int> out;
    for (int f = first; f <= last; f += n) out.push_back(f);
    return out;
}

TEST_F(SchedulerTest, TenthOfASecondTimerFiresEverySixFramesForAMinute) {
    auto node = runningNode();
    std::vector<int> runs;
    node->schedule(recorder(runs), "tick", 0.1f);
    step(3600);
    // 600 runs. 0.1f is not exactly a tenth, so a timer that kept adding up rounded intervals
    // could slip to a neighbouring frame over a minute.
    EXPECT_EQ(runs, everyNthFrame(6, 6, 3600));
}

TEST_F(SchedulerTest, DelayOfPointSevenPlusTenthsLandsOnItsFrame) {
    auto node = runningNode();
    std::vector<std::vector<int>> runs(60);
    for (int k = 0; k < 60; ++k)
        node->scheduleOnce(recorder(runs[k]), "once" + std::to_string(k), 0.7f + 0.1f * static_cast<float>(k));
    // Delay k is due on frame 42 + 6 * k, so the last, k = 59, falls on frame 396, inside the 402
    // frames stepped.
    step(42 + 6 * 60);
    for (int k = 0; k < 60; ++k) EXPECT_EQ(runs[k], std::vector<int>{42 + 6 * k}) << "k = " << k;
}

TEST_F(SchedulerTest, KindsOfScheduleRunOnTheirFrames) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;  // within the first 120 frames
    };
    // The repeat count is the number of runs after the first. In the last case the first run is
    // due at frame 0 but can happen in frame 1 at the earliest. The later ones are counted from
    // when it was due, giving 6, 12 and 18, not 7, 13 and 19.
    const Case cases[] = {
        {"once, delay 0: the next frame", 0.f, 0, 0.f, {1}},
        {"once after 0.5 s", 0.f, 0, 0.5f, {30}},
        {"every frame", 0.f, kRepeatForever, 0.f, everyNthFrame(1, 1, 120)},
        {"every 0.5 s, first one interval later", 0.5f, kRepeatForever, 0.5f, {30, 60, 90, 120}},
        {"repeat 2 gives 3 runs, the first after the delay", 0.25f, 2, 1.f, {60, 75, 90}},
        {"repeat 3 with no delay: due one interval after the last was due", 0.1f, 3, 0.f, {1, 6, 12, 18}},
    };
    for (const Case& c : cases) {
        // Each case has to count from frame 0 again. A repeating timer left from the case before
        // would also write into a vector that no longer exists.
        Director::getInstance()->resetForTests();
        frame = 0;
        auto node = runningNode();
        std::vector<int> runs;
        node->schedule(recorder(runs), "t", c.interval, c.repeat, c.delay);
        step(120);
        EXPECT_EQ(runs, c.frames) << c.name;
    }
}

TEST_F(SchedulerTest, RepeatCountOfFifteenGivesSixteenRuns) {
    auto node = runningNode();
    std::vector<int> runs;
    node->schedule(recorder(runs), "drop", 1.f, 15, 1.f);
    // The sixteenth run falls on frame 960, so the remaining 240 frames show that the timer has
    // really stopped.
    step(60 * 20);
    EXPECT_EQ(runs, everyNthFrame(60, 60, 960));
    EXPECT_FALSE(node->isScheduled("drop"));
}

TEST_F(SchedulerTest, SchedulingAPendingOneShotAgainKeepsOneScheduleAndItsDueTime) {
    auto node = runningNode();
    std::vector<int> runs;
    node->scheduleOnce(recorder(runs), "popup", 0.5f);
    step(10);
    // The second call comes at frame 10. If it restarted the delay, the run would move to frame
    // 40, but the first due time, frame 30, stands.
    node->scheduleOnce(recorder(runs), "popup", 0.5f);
    EXPECT_EQ(timers()->timerCount(), 1u);
    step(100);
    EXPECT_EQ(runs, std::vector<int>{30});
}

TEST_F(SchedulerTest, SchedulingARepeatingTimerAgainTakesTheNewInterval) {
    auto node = runningNode();
    std::vector<int> runs;
    node->schedule(recorder(runs), "gen", 0.5f);
    step(30);
    // Unlike a pending one-shot, a repeating timer takes the new timing, counted from now: 30 + 60
    // = 90, then 150. With the old interval kept there would have been a run at frame 60.
    node->schedule(recorder(runs), "gen", 1.f);
    EXPECT_EQ(timers()->timerCount(), 1u);
    step(120);
    EXPECT_EQ(runs, (std::vector<int>{30, 90, 150}));
}

TEST_F(SchedulerTest, OneShotReschedulingItselfFromItsOwnCallRunsAgain) {
    auto node = runningNode();
    std::vector<int> runs;
    // Captures itself by reference so that it can pass itself on again, which needs the named
    // std::function to stay alive while the timers run.
    std::function<void(float)> redraw = [&](float) {
        runs.push_back(frame);
        // The call in progress must not count as a pending one-shot here, or this request would be
        // merged into it and lost. Each new delay of 0.2 s runs from the current frame: 6, 18, 30.
        if (runs.size() < 3) node->scheduleOnce(redraw, "redraw", 0.2f);
    };
    node->scheduleOnce(redraw, "redraw", 0.1f);
    step(100);
    EXPECT_EQ(runs, (std::vector<int>{6, 18, 30}));
    EXPECT_FALSE(node->isScheduled("redraw"));
}

TEST_F(SchedulerTest, UnscheduleFromInsideItselfAndOfWhatIsNotScheduled) {
    auto node = runningNode();
    node->unschedule("never");  // nothing happens
    std::vector<int> runs;
    node->schedule(
        [&](float) {
            runs.push_back(frame);
            if (runs.size() == 2) node->unschedule("progress");
        },
        "progress", 0.1f);
    step(60);
    EXPECT_EQ(runs, (std::vector<int>{6, 12}));
    // Removing a timer that has already removed itself has to do nothing.
    node->unschedule("progress");
    EXPECT_EQ(timers()->timerCount(), 0u);
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInSchedulingOrder) {
    auto node = runningNode();
    auto other = runningNode();
    std::string order;
    node->scheduleOnce([&](float) { order += "touch_manage "; }, "touch_manage", 0.7f);
    other->scheduleOnce([&](float) { order += "other "; }, "x", 0.7f);
    // This timer runs at frames 21 and 42, so it meets the three one-shots of 0.7 s on its second
    // run. It still takes its place by when it was scheduled, not by its shorter interval.
    node->schedule([&](float) { order += "tick "; }, "tick", 0.35f);
    node->scheduleOnce([&](float) { order += "toy_panel_go "; }, "toy_panel_go", 0.7f);
    step(41);
    // Drops what the tick wrote at frame 21, so that the string holds frame 42 alone.
    order.clear();
    step();
    EXPECT_EQ(order, "touch_manage other tick toy_panel_go ");
}

TEST_F(SchedulerTest, CallbacksAddingAndRemovingTimersAreSafe) {
    auto node = runningNode();
    std::vector<int> a, b, c;
    node->scheduleOnce(
        [&](float) {
            a.push_back(frame);
            // Both timers are due in frame 6 and this one runs first, so the other must be skipped
            // although it was already due. The scheduler's set of timers thus changes while it is
            // being worked through.
            node->unschedule("b");
            node->scheduleOnce(recorder(c), "c", 0.f);
        },
        "a", 0.1f);
    node->scheduleOnce(recorder(b), "b", 0.1f);
    step(20);
    EXPECT_EQ(a, std::vector<int>{6});
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(c, std::vector<int>{7});  // made during frame 6, so it first counts in frame 7
}

TEST_F(SchedulerTest, TargetReleasedByItsOwnCallbackGoesAfterTheCall) {
    RefPtr<Node> holder = runningNode();
    // The callback clears the RefPtr, so the node has to be reached through a plain pointer. That
    // works because the node is kept alive until the callback returns.
    Node* node = holder.get();
    const std::size_t live = Ref::liveCount();
    bool ran = false;
    node->schedule(
        [&](float) {
            holder.reset();
            ran = node->isRunning();  // still alive during its own call
        },
        "t", 0.f);
    step();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Ref::liveCount(), live - 1);
    EXPECT_EQ(timers()->timerCount(), 0u);
    // One more frame after the target is gone, which would reach any entry still pointing at it.
    step();
}

TEST_F(SchedulerTest, TimersFreezeWhileTheNodeIsNotRunningOrItsSceneIsCovered) {
    RefPtr<Scene> scene(Scene::create());
    RefPtr<Node> node(Node::create());
    std::vector<int> runs;
    node->schedule(recorder(runs), "t", 0.1f);
    step(30);
    EXPECT_TRUE(runs.empty()) << "not in a running scene yet";
    scene->addChild(node.get());
    scene->onEnter();
    // Half of the 6-frame interval. These three frames must be kept through the pause, so the
    // first run comes three frames after the scene resumes, and the second six after that.
    step(3);
    scene->setPaused(true);
    step(100);
    scene->setPaused(false);
    step(9);
    EXPECT_EQ(runs, (std::vector<int>{30 + 3 + 100 + 3, 30 + 3 + 100 + 9}));
}

// An action of duration d and a timer of delay d started together fall due in one frame, the
// action first, whether they are started between frames, by an action or by a timer.
TEST_F(SchedulerTest, ActionAndTimerOfOneLengthStartedTogetherFallDueTogether) {
    for (const char* startedBy : {"between frames", "an action", "a timer"}) {
        Director::getInstance()->resetForTests();
        frame = 0;
        auto node = runningNode();
        std::vector<std::string> log;
        int startFrame = 0;
        // Notes the frame it is called on and starts both halves together, so the expected frame
        // can be worked out for each way of starting.
        auto start = [&] {
            startFrame = frame;
            node->runAction(Sequence::create(DelayTime::create(0.5f),
                                             CallFunc::create([&] { log.push_back("action " + std::to_string(frame)); })));
            node->scheduleOnce([&](float) { log.push_back("timer " + std::to_string(frame)); }, "t", 0.5f);
        };
        // Made a std::string so that the comparisons below look at the text and not at pointers.
        const std::string startedAs = startedBy;
        if (startedAs == "between frames") start();
        else if (startedAs == "an action") node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(start)));
        else node->scheduleOnce([&](float) { start(); }, "starter", 0.1f);
        step(80);
        // Started between frames both are due on frame 30. Started by the 0.1 s action or timer
        // they begin in frame 6 and are due on frame 36, so the rest of the starting frame must
        // not count as elapsed time for either of them.
        const std::string due = std::to_string(startFrame + 30);
        EXPECT_EQ(log, (std::vector<std::string>{"action " + due, "timer " + due})) << startedBy;
    }
}

}  // namespace
