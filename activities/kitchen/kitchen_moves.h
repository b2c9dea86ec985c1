// The kitchen's timed moves: slides of 1000 units that add up when two run on one node, the
// wobble after them, jumps and flights home.
#pragma once

#include "activities/common/action_shorthands.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_interval.h"
#include "shell/ButtonAttention.h"

namespace kitchen {

inline constexpr engine::Vec2 kLeft{-1000, 0};
inline constexpr engine::Vec2 kRight{1000, 0};
inline constexpr engine::Vec2 kUp{0, 1000};
inline constexpr engine::Vec2 kDown{0, -1000};

// A relative move so that a slide started while another still runs carries the node on by
// the sum of both.
inline engine::ActionInterval* slide(engine::Vec2 by) {
    return engine::EaseBackInOut::create(engine::MoveBy::create(1, by));
}

inline engine::FiniteTimeAction* slideWobble(engine::Vec2 by) { return engine::Sequence::create(slide(by), jellyScaleSequence()); }

using kit::call;
using kit::pause;
using kit::play;

// The drop of an item on its target: one jump of height 100.
inline engine::FiniteTimeAction* hop(float seconds, engine::Vec2 to) { return engine::JumpTo::create(seconds, to, 100, 1); }

inline engine::ActionInterval* flight(engine::Vec2 home) {
    return engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home));
}

// The hint gestures repeat "−1 times": the count read as unsigned, in effect for ever.
inline constexpr unsigned kForever = static_cast<unsigned>(-1);

}  // namespace kitchen
