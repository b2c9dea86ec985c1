// The scale sequences that draw a child's eye to a button, and the attention loop's draw:
// every few seconds one button of a screen, chosen at random, plays its sequence.
#pragma once

#include <initializer_list>

namespace engine {
class Node;
class Sequence;
}  // namespace engine

// Six 0.1 s scale-to steps: (0.8, 1), (1, 0.8), (1, 1), (1.1, 0.9), (0.9, 1), (1, 1).
engine::Sequence* jellyScaleSequence();
// The feedback of a tapped button: the jelly with (1.2, 0.8) and (0.8, 1) as its 4th and 5th steps.
engine::Sequence* tapJellySequence();
// Four 0.25 s steps to the uniform scales 0.9, 1, 0.9, 1; for an icon-ad frame.
engine::Sequence* pulseScaleSequence();

struct AttentionCandidate {
    engine::Node* node = nullptr;
    bool pulse = false;  // the icon-ad frame pulses, every other candidate plays the jelly
};

// Draws one candidate uniformly with the engine's random generator (1..count, both ends
// included) and starts its sequence on it. The screen schedules the next draw itself.
void playRandomAttention(std::initializer_list<AttentionCandidate> candidates);
