// The time rules shared by actions and timers: whole frames, compared within a microsecond.
#pragma once

#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

// A duration d falls due on the first frame whose elapsed time reaches d; the tolerance
// absorbs the rounding of sums of 1/60 s steps, so 0.1 s is exactly 6 frames.
inline constexpr double kTimeTolerance = 1e-6;

inline bool reaches(double elapsed, double due) { return elapsed + kTimeTolerance >= due; }

// Actions and timers of a node wait while it is outside the running scene or its scene is covered.
// Asked for every action and timer each frame, so it reads the entered scene here rather than
// calling isPausedInTree(), which gives the same answer for a running node.
inline bool timeFlowsFor(const Node& n) {
    if (!n.isRunning()) return false;
    const Scene* s = n.getEnteredScene();
    return !s || !s->isPaused();
}
inline bool timeFlowsFor(const Node* n) { return !n || timeFlowsFor(*n); }

}  // namespace engine
