// The squash-and-stretch and pulse sequences that buttons play for attention and on a tap.
#pragma once

#include "engine/action.h"

// Six 0.1 s scale steps to (0.8, 1), (1, 0.8), (1, 1), (1.1, 0.9), (0.9, 1), (1, 1).
engine::FiniteTimeAction* jellyScaleSequence();
// The tap feedback: as the jelly, with (1.2, 0.8) and (0.8, 1) as its fourth and fifth steps.
engine::FiniteTimeAction* tapJellySequence();
// Four 0.25 s scale steps to 0.9, 1, 0.9, 1.
engine::FiniteTimeAction* pulseScaleSequence();
