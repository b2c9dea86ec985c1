/*
 * Builds button animations as sequences of timed scale steps, returned for the caller to run.
 */
#include "services/ButtonJelly.h"

#include "engine/action_composite.h"
#include "engine/action_interval.h"

#include <initializer_list>
#include <utility>
#include <vector>

using namespace engine;

namespace {

FiniteTimeAction* scaleSteps(float seconds, std::initializer_list<std::pair<float, float>> scales) {
    std::vector<FiniteTimeAction*> steps;
    // ScaleTo aims at absolute scales, so a button of any starting scale ends at the last pair,
    // (1, 1) in all three sequences.
    for (const auto& [x, y] : scales) steps.push_back(ScaleTo::create(seconds, x, y));
    return Sequence::create(steps);
}

}  // namespace

FiniteTimeAction* jellyScaleSequence() {
    // Six steps of 0.1 s take 0.6 s.
    return scaleSteps(0.1f, {{0.8f, 1.f}, {1.f, 0.8f}, {1.f, 1.f}, {1.1f, 0.9f}, {0.9f, 1.f}, {1.f, 1.f}});
}

FiniteTimeAction* tapJellySequence() {
    return scaleSteps(0.1f, {{0.8f, 1.f}, {1.f, 0.8f}, {1.f, 1.f}, {1.2f, 0.8f}, {0.8f, 1.f}, {1.f, 1.f}});
}

FiniteTimeAction* pulseScaleSequence() {
    return scaleSteps(0.25f, {{0.9f, 0.9f}, {1.f, 1.f}, {0.9f, 0.9f}, {1.f, 1.f}});
}
