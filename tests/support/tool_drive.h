// The tool drive: one tool of an activity's chain as the facts a finger needs (the flag that
// lets it be picked and says it is in hand, where to pick it, where to work it), and the
// ordered walk of an activity's steps. Each activity's steps file fills these tables.
#pragma once

#include "tests/support/activity_fixture.h"

#include <functional>
#include <string>
#include <vector>

// The screen's TouchLock as the drive reads it: the `touchLock` field. A screen whose lock has
// another name specialises this in its steps file.
template <class Screen>
int touchLockOf(const Screen* screen) {
    return screen->touchLock;
}

template <class Screen, class Step>
struct ToolDrive {
    std::string name;
    Step step;
    int& (*flag)(Screen*);
    int pickValue;  // the flag's value while the tool can be picked
    int holdValue;  // the flag's value while it is in hand
    engine::Node* (*pickNode)(Screen*);
    engine::Vec2 (*pickAt)(const ActivityTest&, Screen*);  // window point of the pick
    engine::Vec2 (*workAt)(const ActivityTest&, Screen*);  // window point where moves count
};

// Waits until the tool can be picked: the flag at its pick value, the lock off and the node it
// is picked from at rest. False (and a failure) when that never comes or no such screen runs.
template <class Screen, class Step>
bool waitForTool(ActivityTest& t, const ToolDrive<Screen, Step>& tool) {
    return t.waitFor(
        [&] {
            Screen* s = t.screen<Screen>();
            return s && tool.flag(s) == tool.pickValue && touchLockOf(s) == 0 && ActivityTest::idle(tool.pickNode(s));
        },
        tool.name);
}

// Waits for the tool, then puts a finger down on it; expects it in hand.
template <class Screen, class Step>
void pickTool(ActivityTest& t, const ToolDrive<Screen, Step>& tool) {
    if (!waitForTool(t, tool)) return;
    Screen* s = t.screen<Screen>();
    t.down(tool.pickAt(t, s));
    EXPECT_EQ(tool.flag(s), tool.holdValue) << tool.name << " picked";
}

// Picks the tool, rubs where it works until its flag leaves the hold value, and lifts the
// finger: the counted moves it took, -1 when it was not picked or the step never ended.
template <class Screen, class Step>
int playTool(ActivityTest& t, const ToolDrive<Screen, Step>& tool) {
    pickTool(t, tool);
    Screen* s = t.screen<Screen>();
    if (!s || tool.flag(s) != tool.holdValue) return -1;
    const engine::Vec2 at = tool.workAt(t, s);
    const int moves = t.rubUntil(at, [&] { return tool.flag(s) != tool.holdValue; });
    t.up(at);
    return moves;
}

// The tool of a step in a table, null when the step has none.
template <class Screen, class Step>
const ToolDrive<Screen, Step>* toolFor(const std::vector<ToolDrive<Screen, Step>>& tools, Step step) {
    for (const auto& tool : tools)
        if (tool.step == step) return &tool;
    return nullptr;
}

// An activity's steps in their order, each played from waiting for it to its end.
template <class Step>
struct WalkStep {
    Step step;
    std::function<void()> play;
};

// Plays the walk's steps from `from` up to, not including, `to`; stops at the first failure.
template <class Step>
void walkSteps(const std::vector<WalkStep<Step>>& walk, Step from, Step to) {
    for (const WalkStep<Step>& s : walk) {
        if (s.step < from) continue;
        if (s.step == to || ::testing::Test::HasFailure()) return;
        s.play();
    }
}
